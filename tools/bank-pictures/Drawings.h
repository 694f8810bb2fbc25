// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPainter>
#include <QPair>
#include <QString>

#include <functional>

// The kinds of picture the banks use. Each draws on a fresh 320×200 white canvas.
namespace drawings {

// Computer devices with yellow number badges.
enum class Device { Monitor, Tower, Keyboard, Mouse, Printer, Speaker };
void devices(QPainter& p, const QList<QPair<Device, int>>& numbered);
// Part of a Hungarian keyboard with one key highlighted (by its label).
void keyboard(QPainter& p, const QString& highlighted);
// The top-right corner of a window: minimise, maximise and close numbered 1, 2, 3.
void windowButtons(QPainter& p);

// The path a Logo turtle draws, with the turtle at its end.
void turtle(QPainter& p, const QString& program);

// A desktop calculator showing `display`; `highlighted` names a key to mark ("" for none).
void calculator(QPainter& p, const QString& display, const QString& highlighted = {},
                bool memory = false);

// A paint program: its tool box with numbered tools, and a window with a drawing on its canvas.
void paintTools(QPainter& p);
void paintWindow(QPainter& p, const std::function<void(QPainter&, const QRectF&)>& drawing);
void paintPixels(QPainter& p);

// Files and folders: a folder tree (depth, is folder, name) and a detailed file list.
struct TreeEntry {
    int depth;
    bool folder;
    QString name;
};
void folderTree(QPainter& p, const QString& drive, const QList<TreeEntry>& entries);
void fileList(QPainter& p, const QList<QStringList>& rows);

// Word processing.
void alignedParagraphs(QPainter& p);
void formattedWords(QPainter& p);
void bulletList(QPainter& p);
void pageOrientations(QPainter& p);
void spellingMistake(QPainter& p);

// The internet.
void browser(QPainter& p, const QString& url, bool secure,
             const std::function<void(QPainter&, const QRectF&)>& page);
void schoolPage(QPainter& p, const QRectF& area);
void prizePopup(QPainter& p, const QRectF& area);
void email(QPainter& p);

// A spreadsheet: cells as "A1" → text, the selected cell, and the formula bar's text.
struct Cell {
    QString address;
    QString text;
};
void spreadsheet(QPainter& p, const QList<Cell>& cells, const QString& selected,
                 const QString& formula, bool showName = true);

} // namespace drawings
