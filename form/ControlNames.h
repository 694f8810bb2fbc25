// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The window's controls by name. The names are the form's own (`start`, `teszt`, `DBMemo1`, …),
// kept so that the handlers read like the form they mirror; code names a control through one of
// these, so that a mistyped name does not compile. Scripts and the driver's commands (`click
// start`) name the controls in text, by the same names.
namespace kviz::ctl {

// The frames and captions of the window.
inline const QString Bevel1 = QStringLiteral("Bevel1");
inline const QString Bevel2 = QStringLiteral("Bevel2");
inline const QString Bevel3 = QStringLiteral("Bevel3");
inline const QString Bevel4 = QStringLiteral("Bevel4");
inline const QString Bevel5 = QStringLiteral("Bevel5"); // grades 5 and 6, around `cim`
inline const QString Label1 = QStringLiteral("Label1"); // the grade
inline const QString Label3 = QStringLiteral("Label3"); // ". feladat"
inline const QString Label4 = QStringLiteral("Label4"); // " pont"

// The numbers and the title: the question's number, the points, the topic's title (grades 5 and
// 6) and the clock.
inline const QString sor = QStringLiteral("sor");
inline const QString pont = QStringLiteral("pont");
inline const QString cim = QStringLiteral("cim");
inline const QString ido = QStringLiteral("ido");

// The question: its text, its picture (grades 5 and 6) and the window's fixed picture.
inline const QString DBMemo1 = QStringLiteral("DBMemo1");
inline const QString DBImage1 = QStringLiteral("DBImage1");
inline const QString Image1 = QStringLiteral("Image1");

// The verdict button and the answer buttons (grade 6 has no `f`).
inline const QString javit = QStringLiteral("javit");
inline const QString a = QStringLiteral("a");
inline const QString b = QStringLiteral("b");
inline const QString c = QStringLiteral("c");
inline const QString d = QStringLiteral("d");
inline const QString e = QStringLiteral("e");
inline const QString f = QStringLiteral("f");

// Practice, test, grade, back to the menu, quit.
inline const QString start = QStringLiteral("start");
inline const QString teszt = QStringLiteral("teszt");
inline const QString jegy = QStringLiteral("jegy");
inline const QString menu = QStringLiteral("menu");
inline const QString kilep = QStringLiteral("kilep");

// The typed answer, the caption "A helyes válasz:" and the right answer beside it.
inline const QString edit = QStringLiteral("edit");
inline const QString helyes = QStringLiteral("helyes");
inline const QString helyesen = QStringLiteral("helyesen");

// The topic buttons: tema1 … tema5 in grades 5 and 6 (tema5 the summary), tema1 … tema7 and
// BitBtn1 in grade 7.
inline const QString tema1 = QStringLiteral("tema1");
inline const QString tema2 = QStringLiteral("tema2");
inline const QString tema3 = QStringLiteral("tema3");
inline const QString tema4 = QStringLiteral("tema4");
inline const QString tema5 = QStringLiteral("tema5");
inline const QString tema6 = QStringLiteral("tema6");
inline const QString tema7 = QStringLiteral("tema7");
inline const QString BitBtn1 = QStringLiteral("BitBtn1");

inline const QString Timer1 = QStringLiteral("Timer1");

// The small dialog asking the pupil's name and class before a test whose result is kept: its
// backdrop, frame, title and captions, the boxes and the button.
inline const QString tanuloAblak = QStringLiteral("tanuloAblak");
inline const QString tanuloKeret = QStringLiteral("tanuloKeret");
inline const QString tanuloCim = QStringLiteral("tanuloCim");
inline const QString tanuloNevFelirat = QStringLiteral("tanuloNevFelirat");
inline const QString tanulonev = QStringLiteral("tanulonev");
inline const QString osztalyFelirat = QStringLiteral("osztalyFelirat");
inline const QString osztaly = QStringLiteral("osztaly");
inline const QString tanuloOK = QStringLiteral("tanuloOK");

} // namespace kviz::ctl
