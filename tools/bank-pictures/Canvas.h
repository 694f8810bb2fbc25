// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

// Every bank picture is drawn on a 320×200 canvas with crisp (not antialiased) lines and text
// in a small fixed palette, so that it can be stored as an 8-bit indexed BMP of about 65 KB
// that the picture views show without loss.
namespace canvas {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 200;

namespace colour {
inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
inline const QColor dark{64, 64, 64};
inline const QColor grey{128, 128, 128};
inline const QColor silver{192, 192, 192};
inline const QColor face{224, 224, 224};
inline const QColor paper{244, 244, 244};
inline const QColor red{220, 30, 30};
inline const QColor darkRed{128, 0, 0};
inline const QColor green{30, 160, 50};
inline const QColor darkGreen{0, 100, 0};
inline const QColor blue{30, 90, 220};
inline const QColor navy{0, 0, 128};
inline const QColor sky{170, 210, 250};
inline const QColor title{0, 84, 166};
inline const QColor yellow{250, 220, 40};
inline const QColor cream{255, 250, 200};
inline const QColor orange{245, 140, 20};
inline const QColor purple{128, 0, 128};
inline const QColor pink{250, 170, 190};
inline const QColor brown{140, 80, 30};
inline const QColor teal{0, 128, 128};
} // namespace colour

// The palette the pictures are stored with; more than 16 entries so that the BMP is 8-bit.
QList<QRgb> palette();

// A white canvas and a painter set up for crisp drawing.
QImage blank();
QFont font(int pixelSize, bool bold = false, bool italic = false, bool underline = false);

// Small shapes that many pictures share.
void numberBadge(QPainter& p, QPointF centre, int number);
void text(QPainter& p, const QRectF& box, const QString& s, int pixelSize, bool bold = false,
          Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QColor& c = colour::black);
void bevelBox(QPainter& p, const QRectF& box, const QColor& fill, bool raised = true);
void folderIcon(QPainter& p, QPointF topLeft);
void fileIcon(QPainter& p, QPointF topLeft);
// A window frame with a blue title bar; returns the client area below the title.
QRectF windowFrame(QPainter& p, const QRectF& outer, const QString& caption);

// Converts the drawing to the stored palette (exact for colours of the palette).
QImage toIndexed(const QImage& drawing);

} // namespace canvas
