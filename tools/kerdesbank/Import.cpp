// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank import: a Paradox question table built from a spreadsheet (a CSV or an .xlsx
// workbook) and its picture files.
#include "BankCheck.h"
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "ParadoxWriter.h"
#include "Paths.h"
#include "PictureConversion.h"
#include "QuestionCsv.h"
#include "Report.h"

#include <QFileInfo>

namespace kviz::kerdesbank {

using namespace kviz::bank;

int importCommand(const QStringList& arguments) {
    const auto args =
        parseCommandArgs(QStringLiteral("import"), arguments,
                         {{QStringLiteral("codepage"), QStringLiteral("program")}, {}, 2});
    if (!args)
        return 2;
    const auto codepage = codepageOption(*args);
    if (!codepage)
        return 2;
    const QString& csvPath = args->positional[0];
    const QString& dbPath = args->positional[1];
    if (QFileInfo(dbPath).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
        return wrongUsage(msg::OutputNotDb, {dbPath}, args->command);
    const auto profile = programOption(*args, dbPath);
    if (!profile)
        return 2;
    try {
        // Without a program the pictures fit the smaller of the two picture views, so every
        // program that shows pictures shows them whole.
        const QSize view = *profile && (*profile)->hasPicture ? pictureViewSize(**profile)
                                                              : pictureViewSize(olvenarProfile());
        // Every problem of every kind, by row and column, before anything is written.
        CsvBank bank = readQuestionCsv(csvPath, *codepage);
        if (*profile)
            addQuestionFindings(bank, **profile);
        else
            addPictureProblems(bank, view);
        for (const QString& note : bank.notes)
            printOut(render(msg::ReportNote, {note}));
        for (const CsvProblem& p : bank.problems)
            (p.warning ? printOut : printErr)(render(
                msg::ReportFinding,
                {severityName(p.warning ? Severity::Warning : Severity::Error), describe(p)}));
        if (const int errors = errorCount(bank.problems); errors > 0)
            return failure(msg::CsvNotImported, {shownPath(csvPath), QString::number(errors)});

        QuestionTableOptions options;
        options.codepage = *codepage;
        options.withPicture = bank.hasPicture;
        writeQuestionTable(dbPath, CsvQuestionSource(bank, view), options);
        printOut(render(
            bank.hasPicture ? msg::ImportDoneWithPictures : msg::ImportDone,
            {QString::number(bank.records.size()), shownPath(dbPath), QString::number(*codepage)}));
        if (!*profile) {
            printOut(
                render(msg::ImportNotChecked, {shownPath(dbPath), allProgramNames(u"|", u"|")}));
            return 0;
        }
        // What is left to say is about the bank as a whole (a topic with too few questions for
        // a test): each question's findings were said above, by row and column.
        const OpenedBank written = openBankTable(dbPath, 0, std::nullopt);
        BankReport report = checkBank(*written.source, **profile);
        std::erase_if(report.findings, [](const Finding& f) { return f.record > 0; });
        return printReport(shownPath(dbPath), render(msg::ReportInTable, {}), report, **profile,
                           written.source->recordCount(), 0,
                           [](const Finding& f) { return describe(f); });
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
