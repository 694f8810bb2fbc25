// SPDX-License-Identifier: GPL-3.0-or-later
// Run by the results tests as an account without rights: tries what a pupil at a lab machine
// could try on the drop-box folder FOLDER, where another machine's result OTHER lies, then saves
// a result of its own. Says on standard output what it could do.
#include "Error.h"
#include "FixedWorkstation.h"
#include "ResultSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

using namespace kviz;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString folder = args[1];
    const QString other = args[2];
    QTextStream out(stdout);
    const auto said = [&out](const char* what, bool could) {
        out << what << ": " << (could ? "yes" : "no") << '\n';
    };

    QDir dir(folder);
    said("list",
         dir.exists() && dir.isReadable() && !dir.entryList(QDir::Files | QDir::Hidden).isEmpty());
    QFile reading(other);
    said("read other", reading.open(QIODevice::ReadOnly));
    QFile writing(other);
    said("write other", writing.open(QIODevice::WriteOnly | QIODevice::Append));
    said("remove other", QFile::remove(other));

    TestResult r;
    r.name = QStringLiteral("Nagy Péter");
    r.group = QStringLiteral("6.a");
    r.program = QStringLiteral("kompetencia");
    r.topic = 1;
    r.grade = QStringLiteral("5");
    try {
        FolderResults sink([folder]() -> std::optional<QString> { return folder; },
                           std::make_unique<testing::FixedWorkstation>(QStringLiteral("GEP09")));
        sink.record(r);
    } catch (const Error& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    out << "saved\n";
    return 0;
}
