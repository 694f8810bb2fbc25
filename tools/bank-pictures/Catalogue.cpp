// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

#include "Canvas.h"
#include "Drawings.h"

#include <QPolygonF>
#include <QRandomGenerator>

using namespace canvas;
using namespace drawings;

namespace {

using Scene = std::function<void(QPainter&, const QRectF&)>;

// Adapts a scene, which needs a target rectangle, to the painter-only signature that
// BankPicture::draw has. Nothing is drawn here: the returned function calls paintWindow when a
// picture is rendered, and the scene gets its rectangle through that call.
std::function<void(QPainter&)> inPaint(Scene scene) {
    // The scene must be captured by value. The closure is stored in the static list of
    // bankPictures and runs long after this parameter is gone, so a reference would dangle.
    return [scene](QPainter& p) { paintWindow(p, scene); };
}

// Sets the pen and clears the brush without saving the old ones, so both stay in force for
// whatever the caller draws next.
void outline(QPainter& p, const QColor& c, int width = 3) {
    p.setPen(QPen(c, width));
    p.setBrush(Qt::NoBrush);
}

// A rectangle whose top side has a gap: the fill would run out through it.
void gappedRectangle(QPainter& p, const QRectF& s) {
    // The frame is 140 by 80, centred across the area and starting 25 below its top.
    const QRectF r(s.center().x() - 70, s.top() + 25, 140, 80);
    outline(p, colour::black);
    // The top side is drawn in two pieces, 0 to 60 and 76 to 140, which leaves an opening of 16
    // before the pen's thickness narrows it. A single drawRect would close the shape and lose the
    // point of the picture.
    p.drawLine(r.topLeft(), QPointF(r.left() + 60, r.top()));
    p.drawLine(QPointF(r.left() + 76, r.top()), r.topRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomRight(), r.bottomLeft());
    p.drawLine(r.bottomLeft(), r.topLeft());
}

// Three ellipses (one a circle), two rectangles and a triangle.
void shapesWithEllipses(QPainter& p, const QRectF& s) {
    // Positions are offsets from the area's top-left corner, so the scene moves with the area but
    // does not scale. It reaches 280 across (170 + 110) and 120 down (74 + 46), and a smaller area
    // would not hold it.
    const QPointF o = s.topLeft();
    p.setPen(QPen(colour::black, 2));
    p.setBrush(colour::red);
    // Equal width and height make this the circle. The other two ellipses are 110 by 44 and 40 by
    // 46, so keep their sides unequal or the number of circles changes.
    p.drawEllipse(QRectF(o.x() + 12, o.y() + 12, 50, 50));
    p.setBrush(colour::sky);
    p.drawRect(QRectF(o.x() + 80, o.y() + 20, 70, 40));
    p.setBrush(colour::yellow);
    p.drawEllipse(QRectF(o.x() + 170, o.y() + 14, 110, 44));
    p.setBrush(colour::green);
    p.drawPolygon(QPolygonF({QPointF(o.x() + 20, o.y() + 118), QPointF(o.x() + 60, o.y() + 76),
                             QPointF(o.x() + 100, o.y() + 118)}));
    // Without clearing the brush, the next ellipse would be filled with the triangle's green.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(o.x() + 118, o.y() + 74, 40, 46));
    p.setBrush(colour::orange);
    p.drawRect(QRectF(o.x() + 180, o.y() + 78, 90, 36));
}

// Four rectangles (two of them squares), a circle and a triangle.
void shapesWithRectangles(QPainter& p, const QRectF& s) {
    const QPointF o = s.topLeft();
    p.setPen(QPen(colour::black, 2));
    p.setBrush(colour::blue);
    // This square and the 40 by 40 one at the end are the two squares. The other rectangles, 100
    // by 36 and 50 by 38, must keep unequal sides for the count to hold.
    p.drawRect(QRectF(o.x() + 14, o.y() + 14, 46, 46));
    p.setBrush(colour::yellow);
    p.drawRect(QRectF(o.x() + 80, o.y() + 24, 100, 36));
    p.setBrush(colour::pink);
    p.drawEllipse(QRectF(o.x() + 200, o.y() + 12, 52, 52));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(o.x() + 20, o.y() + 80, 50, 38));
    p.setBrush(colour::green);
    p.drawPolygon(QPolygonF({QPointF(o.x() + 100, o.y() + 118), QPointF(o.x() + 130, o.y() + 76),
                             QPointF(o.x() + 160, o.y() + 118)}));
    p.setBrush(colour::red);
    p.drawRect(QRectF(o.x() + 200, o.y() + 78, 40, 40));
}

// Scatters dots by rejection: 900 random points are tried in an 80 by 80 square, those outside a
// circle are dropped, and under half of the rest are drawn.
void sprayedSpot(QPainter& p, const QRectF& s) {
    QRandomGenerator dots(7); // fixed seed: the picture must not change between runs
    p.setPen(colour::blue);
    const QPointF c = s.center();
    for (int i = 0; i < 900; ++i) {
        // bounded(80.0) yields 0 up to but not including 80, so x and y each run from -40 to just
        // under 40 around the centre.
        const double x = dots.bounded(80.0) - 40.0, y = dots.bounded(80.0) - 40.0;
        // 1600 is the radius 40 squared. The circle covers about 79% of the square and 45% of
        // those points pass, so roughly 320 of the 900 are drawn. The second random number is
        // taken only for points inside the circle, so swapping the two tests would shift the
        // random sequence and change the picture.
        if (x * x + y * y < 1600 && dots.bounded(1.0) < 0.45)
            p.drawPoint(c + QPointF(x * 1.4, y));
    }
}

// The point o is level with the roof's tip and in line with the left wall. The roof overhangs by 6
// on both sides, so the house covers x from -6 to 76 and y from 0 to 90 relative to o.
void house(QPainter& p, const QPointF& o) {
    p.setPen(QPen(colour::black, 2));
    p.setBrush(colour::cream);
    p.drawRect(QRectF(o.x(), o.y() + 36, 70, 54));
    p.setBrush(colour::red);
    p.drawPolygon(QPolygonF({QPointF(o.x() - 6, o.y() + 36), QPointF(o.x() + 35, o.y()),
                             QPointF(o.x() + 76, o.y() + 36)}));
    p.setBrush(colour::brown);
    // The door ends at 60 + 30 = 90, the same as the wall's 36 + 54, so it stands on the ground
    // line.
    p.drawRect(QRectF(o.x() + 28, o.y() + 60, 16, 30));
}

void selectedHouse(QPainter& p, const QRectF& s) {
    // With this offset the house covers x 34 to 116 and y 20 to 110 of the area. The dashed frame
    // below depends on those numbers.
    house(p, s.topLeft() + QPointF(40, 20));
    p.setPen(QPen(colour::darkGreen, 3));
    p.setBrush(colour::green);
    p.drawEllipse(QRectF(s.left() + 190, s.top() + 20, 60, 60));
    p.setBrush(colour::brown);
    // The trunk is centred under the crown, as 214 + 6 equals 190 + 30, and starts at 80, where
    // the crown ends.
    p.drawRect(QRectF(s.left() + 214, s.top() + 80, 12, 30));
    p.setPen(QPen(colour::black, 1, Qt::DashLine));
    // The frame is drawn last and needs an empty brush, or the trunk's brown would cover the
    // house.
    p.setBrush(Qt::NoBrush);
    // The frame spans x 26 to 130 and y 12 to 120, which encloses the whole house and leaves out
    // the tree, whose crown begins at 190.
    p.drawRect(QRectF(s.left() + 26, s.top() + 12, 104, 108));
}

// Draws a pole and a triangular flag with its straight side on the pole. The same numbers serve
// both directions, so the two flags cannot drift apart in shape.
void flag(QPainter& p, qreal poleX, bool pointsRight, const QRectF& s) {
    p.setPen(QPen(colour::brown, 4));
    p.drawLine(QPointF(poleX, s.top() + 14), QPointF(poleX, s.bottom() - 8));
    // The sign flips only the horizontal reach: a pole at x = 40 has its tip at 110 when pointing
    // right and at -30 when pointing left.
    const qreal dir = pointsRight ? 1 : -1;
    p.setPen(QPen(colour::black, 1));
    p.setBrush(colour::red);
    p.drawPolygon(QPolygonF({QPointF(poleX, s.top() + 16), QPointF(poleX + dir * 70, s.top() + 36),
                             QPointF(poleX, s.top() + 56)}));
}

// Both poles stand 40 in from their own edge and the flags point inwards, so the dashed line
// through the centre is an exact mirror axis.
void mirroredFlags(QPainter& p, const QRectF& s) {
    flag(p, s.left() + 40, true, s);
    flag(p, s.right() - 40, false, s);
    p.setPen(QPen(colour::grey, 1, Qt::DashLine));
    p.drawLine(QPointF(s.center().x(), s.top() + 4), QPointF(s.center().x(), s.bottom() - 4));
}

} // namespace

// The list is built on the first call and then kept for the rest of the program, so the returned
// reference stays valid and later calls cost nothing. Building it paints nothing, since each entry
// just holds a function to be called with a painter.
const QList<BankPicture>& bankPictures() {
    using D = Device;
    static const QList<BankPicture> all = {
        // Grade 5: computer basics.
        {"gep1.bmp", 5,
         [](QPainter& p) {
             // The number is what the badge shows, while the place on the desk depends on the
             // device alone. Speaker is not listed, so it is not drawn at all.
             devices(p, {{D::Mouse, 1},
                         {D::Monitor, 2},
                         {D::Printer, 3},
                         {D::Keyboard, 4},
                         {D::Tower, 5}});
         }},
        {"gep2.bmp", 5,
         [](QPainter& p) {
             devices(p, {{D::Keyboard, 1},
                         {D::Printer, 2},
                         {D::Monitor, 3},
                         {D::Speaker, 4},
                         {D::Mouse, 5},
                         {D::Tower, 6}});
         }},
        {"bill_shift.bmp", 5, [](QPainter& p) { keyboard(p, QStringLiteral("Shift")); }},
        {"bill_backspace.bmp", 5, [](QPainter& p) { keyboard(p, QStringLiteral("←")); }},
        {"ablak.bmp", 5, windowButtons},
        // Grade 5: Logo.
        {"t_negyzet.bmp", 5, [](QPainter& p) { turtle(p, "ism 4 [e 60 j 90]"); }},
        {"t_negyzet2.bmp", 5, [](QPainter& p) { turtle(p, "j 90 ism 4 [e 70 b 90]"); }},
        {"t_haromszog.bmp", 5, [](QPainter& p) { turtle(p, "ism 3 [e 80 j 120]"); }},
        {"t_hatszog.bmp", 5, [](QPainter& p) { turtle(p, "ism 6 [e 50 j 60]"); }},
        {"t_lepcso.bmp", 5, [](QPainter& p) { turtle(p, "ism 3 [e 30 j 90 e 30 b 90]"); }},
        {"t_ketnegyzet.bmp", 5,
         [](QPainter& p) {
             turtle(p, "ism 4 [e 40 j 90] j 90 tf e 60 tl b 90 ism 4 [e 40 j 90]");
         }},
        {"t_csillag.bmp", 5, [](QPainter& p) { turtle(p, "ism 5 [e 100 j 144]"); }},
        {"t_kor.bmp", 5, [](QPainter& p) { turtle(p, "ism 36 [e 10 j 10]"); }},
        {"t_teglalap.bmp", 5, [](QPainter& p) { turtle(p, "ism 2 [e 80 j 90 e 40 j 90]"); }},
        {"t_haz.bmp", 5,
         [](QPainter& p) { turtle(p, "ism 4 [e 50 j 90] e 50 j 30 ism 3 [e 50 j 120]"); }},
        {"t_cikcakk.bmp", 5, [](QPainter& p) { turtle(p, "j 45 ism 4 [e 40 j 90 e 40 b 90]"); }},
        // Grade 5: the calculator.
        {"c_12.bmp", 5, [](QPainter& p) { calculator(p, "12"); }},
        {"c_1234.bmp", 5, [](QPainter& p) { calculator(p, "1234"); }},
        {"c_81.bmp", 5, [](QPainter& p) { calculator(p, "81"); }},
        {"c_5.bmp", 5, [](QPainter& p) { calculator(p, "5", {}, true); }},
        {"c_200.bmp", 5, [](QPainter& p) { calculator(p, "200"); }},
        {"c_minus15.bmp", 5, [](QPainter& p) { calculator(p, "-15"); }},
        {"c_15.bmp", 5, [](QPainter& p) { calculator(p, "15"); }},
        {"c_ce.bmp", 5, [](QPainter& p) { calculator(p, "0", "CE"); }},
        {"c_ms.bmp", 5, [](QPainter& p) { calculator(p, "0", "MS"); }},
        {"c_szor.bmp", 5, [](QPainter& p) { calculator(p, "0", "×"); }},
        // Grade 5: drawing.
        {"p_eszkoz.bmp", 5, paintTools},
        {"p_res.bmp", 5, inPaint(gappedRectangle)},
        {"p_alak1.bmp", 5, inPaint(shapesWithEllipses)},
        {"p_alak2.bmp", 5, inPaint(shapesWithRectangles)},
        {"p_pixel.bmp", 5, paintPixels},
        {"p_szoro.bmp", 5, inPaint(sprayedSpot)},
        {"p_kijelol.bmp", 5, inPaint(selectedHouse)},
        {"p_tukor.bmp", 5, inPaint(mirroredFlags)},

        // Grade 6: the computer, files and folders.
        {"k_mappa1.bmp", 6,
         [](QPainter& p) {
             // The nesting comes from order and depth alone: an entry hangs under the nearest
             // earlier row that is one level shallower. Here fogalmazas.docx at depth 3 belongs to
             // Magyar, and kutya.jpg at depth 2 belongs to Képek. Moving a row can therefore
             // change its parent.
             folderTree(p, "C:",
                        {{1, true, "Iskola"},
                         {2, true, "Magyar"},
                         {3, false, "fogalmazas.docx"},
                         {2, true, "Matek"},
                         {3, false, "dolgozat.xlsx"},
                         {1, true, "Képek"},
                         {2, false, "kutya.jpg"},
                         {2, false, "nyaralas.jpg"}});
         }},
        {"k_mappa2.bmp", 6,
         [](QPainter& p) {
             // Zene goes straight from depth 4 back to depth 1, so its connecting line has to run
             // up past the whole Fotók branch to the drive.
             folderTree(p, "D:",
                        {{1, true, "Fotók"},
                         {2, true, "2023"},
                         {2, true, "2024"},
                         {3, true, "Balaton"},
                         {4, false, "strand.jpg"},
                         {4, false, "naplemente.jpg"},
                         {1, true, "Zene"}});
         }},
        {"k_gep.bmp", 6,
         [](QPainter& p) {
             devices(p, {{D::Printer, 1},
                         {D::Mouse, 2},
                         {D::Speaker, 3},
                         {D::Keyboard, 4},
                         {D::Monitor, 5}});
         }},
        {"k_fajlok.bmp", 6,
         [](QPainter& p) {
             // Each row needs its three texts in the order name, size, type, because fileList
             // reads them by index.
             fileList(p, {{"film.mp4", "12 288 KB", "Videó"},
                          {"kep.jpg", "850 KB", "Kép"},
                          {"level.txt", "2 KB", "Szöveg"},
                          {"zene.mp3", "4 096 KB", "Hang"}});
         }},
        // Grade 6: word processing.
        {"s_igazit.bmp", 6, alignedParagraphs},
        {"s_format.bmp", 6, formattedWords},
        {"s_lista.bmp", 6, bulletList},
        {"s_tajolas.bmp", 6, pageOrientations},
        {"s_hiba.bmp", 6, spellingMistake},
        // Grade 6: the internet.
        {"i_iskola.bmp", 6,
         [](QPainter& p) { browser(p, "https://www.pelda.hu/orarend", true, schoolPage); }},
        {"i_nyeremeny.bmp", 6,
         [](QPainter& p) { browser(p, "http://nyeremeny-ingyen.xy/ajandek", false, prizePopup); }},
        {"i_level.bmp", 6, email},
        // Grade 6: algorithms, Logo, spreadsheets.
        {"a_tabla1.bmp", 6,
         [](QPainter& p) {
             // The result cell holds a question mark as plain text, separate from the formula
             // string, so the picture does not give away 5 * 7 = 35.
             spreadsheet(p, {{"A1", "5"}, {"B1", "7"}, {"C1", "?"}}, "C1", "=A1*B1");
         }},
        {"a_tabla2.bmp", 6,
         [](QPainter& p) {
             spreadsheet(p, {{"A1", "3"}, {"A2", "8"}, {"A3", "4"}, {"A4", "?"}}, "A4",
                         "=SZUM(A1:A3)");
         }},
        {"a_tabla3.bmp", 6,
         [](QPainter& p) {
             // The bar's text is the plain value 21 rather than a formula, and this is the one
             // sheet that passes false for showName.
             spreadsheet(p, {{"A1", "12"}, {"B1", "4"}, {"A2", "7"}, {"B2", "9"}, {"B3", "21"}},
                         "B3", "21", false);
         }},
        {"a_tabla4.bmp", 6,
         [](QPainter& p) {
             spreadsheet(p,
                         {{"A1", "Név"},
                          {"B1", "Pont"},
                          {"A2", "Anna"},
                          {"B2", "12"},
                          {"A3", "Bence"},
                          {"B3", "17"},
                          {"A4", "Csilla"},
                          {"B4", "9"},
                          {"A5", "Dávid"},
                          {"B5", "14"}},
                         {}, {});
         }},
        {"a_tabla5.bmp", 6,
         [](QPainter& p) {
             // The numbers tell the order of operations apart: multiplying first gives 10 - 8 = 2,
             // while working left to right would give 12. Keep that difference if the values
             // change.
             spreadsheet(p, {{"A1", "10"}, {"B1", "4"}, {"C1", "?"}}, "C1", "=A1-B1*2");
         }},
        {"a_logo1.bmp", 6, [](QPainter& p) { turtle(p, "ism 3 [e 60 j 120]"); }},
        {"a_logo2.bmp", 6, [](QPainter& p) { turtle(p, "ism 4 [ism 4 [e 20 j 90] j 90]"); }},
    };
    return all;
}
