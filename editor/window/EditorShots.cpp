// SPDX-License-Identifier: GPL-3.0-or-later
// Draws pictures of the question editor for the documentation: for each program, its sample bank
// open, a question with a picture (grades 5 and 6) or a typed answer (grade 7) selected, and the
// pupil's window showing it beside the fields.
//
//   kviz-editor-shots FOLDER    (run on the offscreen platform)
#include "BankFiles.h"
#include "EditorWindow.h"
#include "MainWindow.h"
#include "PreviewPane.h"
#include "QuestionKinds.h"
#include "QuestionTableOpener.h"
#include "TableError.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QStandardPaths>

#include <cstdio>

using namespace kviz;
using namespace kviz::editor;

namespace {

// The first question worth showing: one with a picture where the program has pictures, else a
// typed one, else the first.
int showcaseRow(const BankDocument& doc) {
    const auto& records = doc.model().records();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QuestionRecord& r = records[i];
        if (doc.profile().hasPicture ? !r.kep.isEmpty() && r.valasz != kTypedQuestion
                                     : r.valasz == kTypedQuestion)
            return int(i);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The pictures never depend on what the editor remembers on this machine.
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = QApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: kviz-editor-shots FOLDER\n");
        return 2;
    }
    bool ok = true;
    for (const Profile* profile : allProfiles()) {
        EditorWindow window;
        window.resize(1900, 1000);
        window.show();
        try {
            const QuestionTablePlace place = findQuestionTable(profile->tableFile);
            window.document().open(place.dbPath, profile, place.codepage);
        } catch (const Error& e) {
            std::fprintf(stderr, "kviz-editor-shots: %s\n", qPrintable(e.message()));
            return 1;
        }
        window.selectRow(showcaseRow(window.document()));
        // The whole pupil's window beside the list.
        auto* preview = window.findChild<QDockWidget*>(QStringLiteral("previewDock"));
        window.resizeDocks({preview}, {window.preview()->pupilWindow()->width() + 30},
                           Qt::Horizontal);
        QApplication::processEvents();
        const QString file =
            QDir(args[1]).filePath(QStringLiteral("kerdesszerkeszto-%1.png").arg(profile->program));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "kviz-editor-shots: cannot write %s\n", qPrintable(file));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
