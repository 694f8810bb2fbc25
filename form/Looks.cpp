// SPDX-License-Identifier: GPL-3.0-or-later
#include "Looks.h"

#include "ControlModel.h"
#include "ControlNames.h"
#include "Profile.h"

#include <cmath>

namespace kviz {

// Holds the fixed layouts of the quiz's three windows as plain data and answers lookups into them.
// looksFor builds all three on its first call: each grade function fills a Builder, whose drawing
// calls all end in add, and take hands over the finished WindowLooks. After that the layouts are
// only read, by find for one control or by clientSizeForClassicFrame for the room inside the
// frame. Control names are the keys, so a look is found only when its name matches exactly.
int FontLook::pixelHeight() const {
    // A point is 1/72 inch, so 96/72 turns points into pixels. The rounding matters: 11 pt gives
    // 14.67 and so 15, where integer arithmetic would cut it to 14.
    return int(std::lround(pointSize * 96.0 / 72.0));
}

// The answer depends on the platform, since each system has its own screenFamilyFor; family itself
// stays as designed.
QString FontLook::screenFamily() const {
    return screenFamilyFor(family);
}

// Scans in order and returns the first match, so of two entries with one name the second is never
// seen. The pointer leads into controls and holds only while this object lives and the vector is
// unchanged, as is the case for the layouts from looksFor.
const ControlLook* WindowLooks::find(const QString& name) const {
    for (const ControlLook& c : controls)
        if (c.name == name)
            return &c;
    return nullptr;
}

QSize WindowLooks::clientSizeForClassicFrame() const {
    constexpr int border = 4;
    constexpr int caption = 19;
    // The border counts on both sides, the caption once: grade 5's 768 by 492 leaves 760 by 465,
    // since 492 - 19 - 8 = 465.
    return {outerSize.width() - 2 * border, outerSize.height() - caption - 2 * border};
}

namespace {

// These strings are built during static initialisation, so looksFor should first be called once
// main has started; a static initialiser in another file might run before them.
const QString mss = QStringLiteral("MS Sans Serif");
const QString arial = QStringLiteral("Arial");
const QString verdana = QStringLiteral("Verdana");
const QString systemFont = QStringLiteral("System");

// Two separate enums, so that swapping weight and charset in a call to font does not compile.
enum Weight { Regular, Bold };
enum Charset { Western, EE };

// Fills FontLook by position, so the arguments in the braces must follow the order of its fields.
FontLook font(const QString& family, int points, Weight weight, quint32 colour,
              Charset charset = Western) {
    return {family, points, weight == Bold, colour, charset == EE};
}

// Collects one window's controls; labels are opaque in the window's colour.
class Builder {
public:
    // The three windows share this window font and differ only in place, size and background.
    // Controls without a font of their own get it through windowFont.
    Builder(QPoint place, QSize outer, quint32 background) {
        looks_.place = place;
        looks_.outerSize = outer;
        looks_.background = background;
        looks_.font = font(mss, 10, Bold, colour::purple);
    }

    const FontLook& windowFont() const { return looks_.font; }

    void bevel(const QString& name, QRect r) { add(name, r, looks_.font, std::nullopt); }
    void picture(const QString& name, QRect r) { add(name, r, looks_.font, std::nullopt); }
    void label(const QString& name, QRect r, const FontLook& f, AutoSize a = AutoSize::GrowRight) {
        add(name, r, f, looks_.background, a);
    }
    void button(const QString& name, QRect r, const FontLook& f) { add(name, r, f, std::nullopt); }
    // White unless the caller gives a colour, as grade 6 does with yellow for its answer box.
    void edit(const QString& name, QRect r, const FontLook& f, quint32 bg = colour::white) {
        add(name, r, f, bg);
    }
    // The name is fixed, so this is for one call a window; find would never reach a second entry.
    void memo(QRect r, const FontLook& f) { add(ctl::DBMemo1, r, f, colour::white); }
    // The letter buttons a, b, ... side by side, 32 pixels apart.
    void letters(const QStringList& names, QPoint first, const FontLook& f) {
        // The order of names is the order on the screen. Grade 6's five letters start at 558 and
        // end at 558 + 4 * 32 + 25 = 711, just short of javit at 718, where a sixth would land.
        for (qsizetype k = 0; k < names.size(); ++k)
            button(names[k], QRect(first.x() + 32 * int(k), first.y(), 25, 25), f);
    }

    // The pupil's name dialog, 320 by 150 pixels from `at`, framed, in the window's own colour
    // and font.
    void pupilDialog(QPoint at) {
        // Every rectangle below is an offset from this corner, so the dialog moves as a whole. The
        // caller picks a corner that keeps it inside the client area: grade 5's 220, 150 reaches
        // to 540, 300.
        const int x = at.x();
        const int y = at.y();
        // Light letters on the dark windows, dark ones on the grey.
        const quint32 ink = looks_.background == colour::silver ? colour::navy : colour::yellow;
        const FontLook caption{looks_.font.family, 10, false, ink, true};
        const FontLook box{looks_.font.family, 10, false, colour::black, true};
        // This label is the dialog's ground and spans all of it, with the other controls inside.
        // AutoSize::None keeps it at 320 by 150 whatever its text.
        label(ctl::tanuloAblak, {x, y, 320, 150}, caption, AutoSize::None);
        bevel(ctl::tanuloKeret, {x, y, 320, 150});
        label(ctl::tanuloCim, {x + 16, y + 12, 288, 20}, {looks_.font.family, 11, true, ink, true},
              AutoSize::None);
        label(ctl::tanuloNevFelirat, {x + 16, y + 48, 68, 20}, caption, AutoSize::None);
        // Both entry boxes start 88 pixels in, clear of their captions, which end at 16 + 68 = 84.
        // This one ends at 88 + 216 = 304, leaving the same 16-pixel margin as on the left.
        edit(ctl::tanulonev, {x + 88, y + 44, 216, 24}, box);
        label(ctl::osztalyFelirat, {x + 16, y + 80, 68, 20}, caption, AutoSize::None);
        edit(ctl::osztaly, {x + 88, y + 76, 80, 24}, box);
        button(ctl::tanuloOK, {x + 224, y + 108, 80, 30},
               {looks_.font.family, 10, true, colour::navy, true});
    }

    // Moves the layout out, since returning the member by name would copy it. Call it last: the
    // builder is spent afterwards.
    WindowLooks take() { return std::move(looks_); }

private:
    // The single way into controls, which keeps the order of the calls. Repeated names are not
    // caught here.
    void add(const QString& name, QRect r, const FontLook& f, std::optional<quint32> bg,
             AutoSize a = AutoSize::None) {
        looks_.controls.push_back({name, r, f, bg, a});
    }
    WindowLooks looks_;
};

WindowLooks grade5(const Profile& p) {
    Builder b({194, 136}, {768, 492}, colour::maroon);
    b.bevel(ctl::Bevel1, {496, 0, 65, 33});
    b.label(ctl::Label1, {504, 8, 52, 16}, font(mss, 10, Regular, colour::aqua));
    b.bevel(ctl::Bevel2, {8, 272, 281, 49});
    b.bevel(ctl::Bevel3, {16, 0, 129, 33});
    b.label(ctl::Label3, {48, 8, 47, 16}, font(mss, 10, Regular, colour::white));
    // Growing left keeps the right edge at 44 + 3 = 47, so a longer number spreads away from
    // Label3, which starts at 48.
    b.label(ctl::sor, {44, 8, 3, 16}, font(mss, 10, Regular, colour::white), AutoSize::GrowLeft);
    b.bevel(ctl::Bevel4, {152, 0, 73, 33});
    b.label(ctl::pont, {176, 8, 9, 16}, font(mss, 10, Bold, colour::yellow), AutoSize::GrowLeft);
    b.label(ctl::Label4, {184, 8, 29, 16}, font(mss, 10, Regular, colour::yellow));
    b.label(ctl::helyesen, {136, 376, 153, 25}, font(mss, 14, Regular, colour::red));
    b.picture(ctl::Image1, {384, 288, 105, 153});
    b.label(ctl::ido, {568, 8, 19, 16}, font(mss, 10, Regular, colour::lime));
    b.label(ctl::cim, {288, 8, 3, 16}, font(mss, 10, Regular, colour::red));
    b.bevel(ctl::Bevel5, {280, 0, 145, 33});
    b.memo({8, 40, 377, 217}, font(systemFont, 10, Bold, colour::black, EE));
    b.picture(ctl::DBImage1, {392, 40, 345, 217});
    // Lies within the memo's rectangle, which runs down to 40 + 217 = 257; moving the memo means
    // moving this box too. The other two windows do the same.
    b.edit(ctl::edit, {16, 200, 217, 24}, b.windowFont());
    b.button(ctl::javit, {216, 280, 65, 33}, font(mss, 10, Bold, colour::blue));
    b.letters(p.answerButtons, {24, 288}, font(mss, 10, Bold, colour::navy));
    b.button(ctl::teszt, {8, 336, 81, 33}, font(mss, 10, Bold, colour::navy));
    b.button(ctl::start, {104, 336, 73, 33}, font(mss, 10, Regular, colour::navy));
    b.button(ctl::jegy, {192, 336, 81, 33}, font(mss, 10, Regular, colour::maroon));
    b.edit(ctl::helyes, {8, 376, 121, 24}, font(mss, 10, Bold, colour::teal));
    b.button(ctl::menu, {648, 288, 73, 33}, font(mss, 10, Bold, colour::maroon));
    b.button(ctl::kilep, {656, 408, 81, 33}, b.windowFont());
    const FontLook topic = font(mss, 10, Bold, colour::green);
    // Gives tema1 to tema4 at 288, 320, 352 and 384. The names are put together as text and must
    // equal the ctl constants, or find would miss them. tema5 keeps the 32-pixel step at 416 but
    // stands apart for its colour.
    for (int i = 0; i < 4; ++i)
        b.button(QStringLiteral("tema%1").arg(i + 1), {496, 288 + 32 * i, 129, 25}, topic);
    b.button(ctl::tema5, {496, 416, 129, 25}, font(mss, 10, Bold, colour::teal));
    b.pupilDialog({220, 150});
    return b.take();
}

WindowLooks grade6(const Profile& p) {
    Builder b({1, 0}, {908, 738}, colour::purple);
    b.bevel(ctl::Bevel1, {496, 0, 65, 26});
    b.label(ctl::Label1, {504, 8, 52, 16}, font(mss, 10, Regular, colour::aqua));
    b.bevel(ctl::Bevel2, {547, 150, 244, 49});
    b.bevel(ctl::Bevel3, {16, 0, 129, 26});
    b.label(ctl::Label3, {48, 8, 46, 16}, font(arial, 10, Regular, colour::white, EE));
    b.label(ctl::sor, {44, 8, 3, 16}, font(mss, 10, Regular, colour::white), AutoSize::GrowLeft);
    b.bevel(ctl::Bevel4, {152, 0, 73, 26});
    b.label(ctl::pont, {178, 8, 7, 16}, font(arial, 10, Regular, colour::yellow, EE),
            AutoSize::GrowLeft);
    b.label(ctl::Label4, {184, 8, 29, 16}, font(arial, 10, Regular, colour::yellow, EE));
    b.label(ctl::helyesen, {651, 280, 153, 25}, font(arial, 14, Regular, colour::yellow, EE));
    b.picture(ctl::Image1, {621, 357, 105, 153});
    b.label(ctl::ido, {568, 8, 17, 16}, font(arial, 10, Regular, colour::lime, EE));
    b.label(ctl::cim, {288, 8, 3, 16}, font(mss, 10, Regular, colour::red));
    b.bevel(ctl::Bevel5, {280, 0, 145, 26});
    b.memo({8, 34, 529, 295}, font(arial, 10, Regular, colour::black, EE));
    b.picture(ctl::DBImage1, {6, 342, 531, 339});
    b.edit(ctl::edit, {10, 294, 216, 29}, font(arial, 11, Regular, colour::navy, EE),
           colour::yellow);
    b.button(ctl::javit, {718, 158, 65, 33}, font(mss, 10, Bold, colour::blue));
    b.letters(p.answerButtons, {558, 160}, font(arial, 10, Bold, colour::navy, EE));
    b.button(ctl::teszt, {549, 227, 81, 33}, font(arial, 11, Regular, colour::navy, EE));
    b.button(ctl::start, {653, 227, 73, 33}, font(arial, 11, Regular, colour::blue, EE));
    b.button(ctl::jegy, {757, 227, 92, 33}, font(arial, 11, Regular, colour::maroon, EE));
    b.edit(ctl::helyes, {549, 280, 101, 27}, font(arial, 10, Regular, colour::navy, EE));
    b.button(ctl::menu, {781, 403, 58, 33}, font(verdana, 11, Regular, colour::fuchsia, EE));
    b.button(ctl::kilep, {771, 459, 81, 33}, font(verdana, 10, Bold, colour::purple, EE));
    const FontLook topic = font(verdana, 11, Regular, colour::navy, EE);
    // Two rows rather than a column: tema1, tema2 and tema5 above, tema3 and tema4 below.
    b.button(ctl::tema1, {547, 45, 87, 25}, topic);
    b.button(ctl::tema2, {643, 45, 81, 25}, topic);
    b.button(ctl::tema3, {547, 83, 87, 25}, topic);
    b.button(ctl::tema4, {643, 83, 81, 25}, topic);
    b.button(ctl::tema5, {741, 45, 113, 25}, font(verdana, 11, Regular, colour::blue, EE));
    b.pupilDialog({290, 250});
    return b.take();
}

// This window has no DBImage1, cim or Bevel5, so find returns nullptr for them; kestraneProfile
// says the same with hasPicture and hasTitleLabel false.
WindowLooks grade7(const Profile& p) {
    Builder b({193, 112}, {718, 565}, colour::silver);
    b.bevel(ctl::Bevel1, {496, 0, 65, 33});
    b.label(ctl::Label1, {504, 8, 52, 16}, font(mss, 10, Regular, colour::green));
    b.bevel(ctl::Bevel2, {16, 264, 281, 49});
    b.bevel(ctl::Bevel3, {16, 0, 129, 33});
    b.label(ctl::Label3, {48, 8, 47, 16}, font(mss, 10, Regular, colour::purple));
    b.label(ctl::sor, {44, 8, 3, 16}, font(mss, 10, Regular, colour::purple), AutoSize::GrowLeft);
    b.bevel(ctl::Bevel4, {152, 0, 73, 33});
    b.label(ctl::pont, {176, 8, 9, 16}, font(mss, 10, Bold, colour::blue), AutoSize::GrowLeft);
    b.label(ctl::Label4, {184, 8, 29, 16}, font(mss, 10, Regular, colour::blue));
    b.label(ctl::helyesen, {144, 376, 153, 24}, font(mss, 14, Regular, colour::red));
    b.picture(ctl::Image1, {328, 224, 129, 169});
    b.label(ctl::ido, {568, 8, 19, 16}, font(mss, 10, Regular, colour::purple));
    b.memo({16, 40, 633, 177}, font(arial, 10, Bold, colour::black, EE));
    b.edit(ctl::edit, {16, 192, 217, 24}, b.windowFont());
    b.button(ctl::javit, {216, 272, 65, 33}, font(mss, 10, Bold, colour::blue));
    b.letters(p.answerButtons, {24, 280}, b.windowFont());
    b.button(ctl::teszt, {16, 328, 81, 33}, font(mss, 10, Bold, colour::green));
    b.button(ctl::start, {112, 328, 73, 33}, font(mss, 10, Regular, colour::fuchsia));
    b.button(ctl::jegy, {200, 328, 97, 33}, font(mss, 10, Bold, colour::maroon));
    b.edit(ctl::helyes, {16, 376, 121, 24}, font(mss, 10, Bold, colour::teal));
    b.button(ctl::menu, {528, 224, 73, 33}, font(mss, 10, Bold, colour::maroon));
    b.button(ctl::kilep, {352, 416, 81, 33}, b.windowFont());
    const FontLook topic = font(mss, 10, Regular, colour::teal);
    b.button(ctl::tema1, {472, 264, 177, 25}, topic);
    b.button(ctl::tema2, {496, 296, 129, 25}, topic);
    b.button(ctl::tema3, {496, 328, 129, 25}, topic);
    b.button(ctl::tema4, {496, 360, 129, 25}, topic);
    b.button(ctl::tema5, {496, 392, 129, 25}, topic);
    b.button(ctl::tema6, {496, 422, 129, 27}, topic);
    // Stands between tema6 and tema7 on the screen, although the profile lists it last, as topic
    // 8.
    b.button(ctl::BitBtn1, {496, 454, 129, 27}, topic);
    b.button(ctl::tema7, {496, 486, 129, 33}, font(mss, 10, Regular, colour::blue));
    b.pupilDialog({200, 180});
    return b.take();
}

} // namespace

// Only the grade of the given profile counts: the letters come from the three built-in profiles,
// so a changed copy of one still gets the standard layout. The references stay valid until the
// program ends.
const WindowLooks& looksFor(const Profile& profile) {
    static const WindowLooks g5 = grade5(olvenarProfile());
    static const WindowLooks g6 = grade6(kompetenciaProfile());
    static const WindowLooks g7 = grade7(kestraneProfile());
    switch (profile.grade) {
    case 5:
        return g5;
    case 6:
        return g6;
    // Any grade other than 5 or 6 ends up here, not just 7.
    default:
        return g7;
    }
}

} // namespace kviz
