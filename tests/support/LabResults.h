// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The results files of a small lab, as the quiz programs write them, for the tests of what reads
// them back (kerdesbank eredmenyek and the editor's results window).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace kviz::testsupport {

// The header line every machine's results file of earlier versions starts with.
inline const QByteArray kResultsHeader = "\xEF\xBB\xBF"
                                         "Időpont;Gép;Felhasználó;Program;Téma;Témakör;Kérdések;"
                                         "Pont;Max. pont;Százalék;Jegy;Idő;Befejezés\r\n";

inline bool writeResultsFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A test's own file, as the programs write it now: Kiss Anna of 5.b at GEP03, topic 1 of Olvenar
// on the 15th, two questions.
inline const QByteArray kNamedTest =
    "\xEF\xBB\xBF"
    "Időpont;UTC-eltérés;Gép;Felhasználó;Név;Osztály;Program;Téma;Témakör;Kérdések;Pont;Max. pont;"
    "Százalék;Jegy;Idő;Befejezés\r\n"
    "2026-12-15 09:20:00;+01:00;GEP03;diak;Kiss Anna;5.b;Olvenar;1;Alapismeretek;2;4;8;50;3;;"
    "korán befejezte\r\n"
    "\r\n"
    "Sorszám;Rekord;Kérdés;Helyes válasz;Válasz;Helyes;Pont;Max. pont\r\n"
    "1;7;Mi a CPU?;A;A;igen;4;4\r\n"
    "2;9;Mi a RAM?;B;C;nem;0;4\r\n";

// Two machines' files of earlier versions and one test's own file. GEP01 took topic 1 twice on
// the 15th with another test in between, and its third line was cut short by a full disk; the
// second machine (its file named `secondFile`) ran grade 7 earlier that morning; Kiss Anna's
// test at GEP03 came later.
inline bool writeLabResults(const QString& folder,
                            const QString& secondFile = QStringLiteral("gep02.csv")) {
    return QDir().mkpath(folder) &&
           writeResultsFile(
               folder, QStringLiteral("GEP01.csv"),
               kResultsHeader +
                   "2026-12-14T10:00:00+01:00;GEP01;diak;Olvenar;3;Számológép;20;60;80;75;4;;"
                   "utolsó kérdés\r\n"
                   "2026-12-15T09:00:00+01:00;GEP01;diak;Olvenar;1;Alapismeretek;3;8;12;66;3;;"
                   "korán befejezte\r\n"
                   "2026-12-15T09:05:00+01:00;GEP01;di\r\n"
                   "2026-12-15T09:07:00+01:00;GEP01;diak;Olvenar;2;Comenius Logo;20;40;80;50;3;;"
                   "utolsó kérdés\r\n"
                   "2026-12-15T09:10:00+01:00;GEP01;diak;Olvenar;1;Alapismeretek;20;72;80;90;5;;"
                   "utolsó kérdés\r\n") &&
           writeResultsFile(folder, secondFile,
                            kResultsHeader +
                                "2026-12-15T08:30:00+01:00;gep02;kovács;Kestrane;2;Hardver;20;"
                                "40;80;50;3;0:08:12;utolsó kérdés\r\n") &&
           writeResultsFile(folder, QStringLiteral("GEP03_2026-12-15_09-20-00_0f3a.csv"),
                            kNamedTest);
}

} // namespace kviz::testsupport
