// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace kviz {

struct Profile;

// Colours as 0xRRGGBB, named as the window designer names them.
namespace colour {
inline constexpr quint32 black = 0x000000;
inline constexpr quint32 maroon = 0x800000;
inline constexpr quint32 green = 0x008000;
inline constexpr quint32 navy = 0x000080;
inline constexpr quint32 purple = 0x800080;
inline constexpr quint32 teal = 0x008080;
inline constexpr quint32 silver = 0xC0C0C0;
inline constexpr quint32 red = 0xFF0000;
inline constexpr quint32 lime = 0x00FF00;
inline constexpr quint32 yellow = 0xFFFF00;
inline constexpr quint32 blue = 0x0000FF;
inline constexpr quint32 fuchsia = 0xFF00FF;
inline constexpr quint32 aqua = 0x00FFFF;
inline constexpr quint32 white = 0xFFFFFF;
} // namespace colour

// A font as the window was designed with it: the family named there ("MS Sans Serif", "Arial"),
// the size in points at 96 pixels per inch, and whether it asks for the Central European set.
struct FontLook {
    QString family;
    int pointSize = 10;
    bool bold = false;
    quint32 colour = colour::black;
    bool centralEuropean = false;

    // The character height in pixels at 96 pixels per inch (10 pt: 13, 11 pt: 15, 14 pt: 19).
    int pixelHeight() const;
    // The free font that stands in for the designed family on this system.
    QString screenFamily() const;
};

// How a label sizes itself to its text: not at all, growing to the right, or to the left.
enum class AutoSize { None, GrowRight, GrowLeft };

struct ControlLook {
    QString name;
    QRect rect; // relative to the client area, at 96 pixels per inch
    FontLook font;
    std::optional<quint32> background; // none: the toolkit's own face colour (buttons)
    AutoSize autoSize = AutoSize::None;
};

// One program's window: its place and outer size on the screen, its colour and font, and every
// control's place and look. Nothing here changes while the program runs.
struct WindowLooks {
    QPoint place;    // top-left corner of the frame on the screen
    QSize outerSize; // frame and caption bar included
    quint32 background = colour::silver;
    FontLook font; // used by every control that sets none of its own
    std::vector<ControlLook> controls;

    // The look of a control by name, or nullptr (the timer has none).
    const ControlLook* find(const QString& name) const;
    // The client area when the frame is a classic sizeable one (4-pixel border, 19-pixel caption
    // bar), used until the window manager tells the real frame.
    QSize clientSizeForClassicFrame() const;
};

const WindowLooks& looksFor(const Profile& profile);

// The family a designed one is drawn with. On Windows the designed family itself; elsewhere a free
// stand-in: "MS Sans Serif" and "System" -> "Tahoma", "Arial" -> "Liberation Sans", "Verdana" ->
// "DejaVu Sans", others as they are.
QString screenFamilyFor(const QString& designedFamily);

} // namespace kviz
