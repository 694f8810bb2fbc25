// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank export: a question table as a CSV a spreadsheet opens, pictures as BMP files.
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "Paths.h"
#include "QuestionCsv.h"

namespace kviz::kerdesbank {

using namespace kviz::bank;

int exportCommand(const QStringList& arguments) {
    const auto args = parseCommandArgs(
        QStringLiteral("export"), arguments,
        {{QStringLiteral("codepage")}, {QStringLiteral("comma"), QStringLiteral("felulir")}, 2});
    if (!args)
        return 2;
    const auto codepage = codepageOption(*args);
    if (!codepage)
        return 2;
    const QString& dbPath = args->positional[0];
    const QString& csvPath = args->positional[1];
    CsvWriteOptions options;
    options.separator = QLatin1Char(args->isSet(QStringLiteral("comma")) ? ',' : ';');
    options.overwrite = args->isSet(QStringLiteral("felulir"));
    try {
        const OpenedBank bank = openBankTable(dbPath, *codepage, std::nullopt);
        // A value that cannot be read is exported empty and named, so the rest is rescued.
        const RescuedQuestions rescued = rescueQuestions(*bank.source, bank.hasPicture);
        writeQuestionCsv(csvPath, MemoryQuestionSource(rescued.records), bank.hasPicture, options);
        for (const Finding& f : rescued.unreadable)
            printErr(render(msg::ReportError, {describe(f)}));
        printOut(render(msg::ExportDone,
                        {QString::number(bank.source->recordCount()), shownPath(csvPath)}));
        if (!rescued.unreadable.empty())
            printErr(
                render(msg::ExportUnreadableValues, {QString::number(rescued.unreadable.size())}));
        return rescued.unreadable.empty() ? 0 : 1;
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
