// kerdesbank export: a question table as a CSV a spreadsheet opens, pictures as BMP files.
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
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
        writeQuestionCsv(csvPath, *bank.source, bank.hasPicture, options);
        printOut(QStringLiteral("Kész: %1 kérdés a(z) „%2” fájlban.")
                     .arg(bank.source->recordCount())
                     .arg(shownPath(csvPath)));
        return 0;
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
