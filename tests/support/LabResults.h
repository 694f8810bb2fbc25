#pragma once

// The results files of a small lab, as the quiz programs write them, for the tests of what reads
// them back (kerdesbank eredmenyek and the editor's results window).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace kviz::testsupport {

// The header line every results file starts with.
inline const QByteArray kResultsHeader = "\xEF\xBB\xBF"
                                         "Időpont;Gép;Felhasználó;Program;Téma;Témakör;Kérdések;"
                                         "Pont;Max. pont;Százalék;Jegy;Idő;Befejezés\r\n";

inline bool writeResultsFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    QFile f(QDir(folder).filePath(name));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Two machines' files. GEP01 took topic 1 twice on the 15th with another test in between, and its
// third line was cut short by a full disk; the second machine (its file named `secondFile`) ran
// grade 7 earlier that morning.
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
                                "40;80;50;3;0:08:12;utolsó kérdés\r\n");
}

} // namespace kviz::testsupport
