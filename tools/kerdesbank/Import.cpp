// kerdesbank import: a Paradox question table built from a CSV and its BMP files.
#include "BankError.h"
#include "CommandLine.h"
#include "Commands.h"
#include "ParadoxWriter.h"
#include "QuestionCsv.h"

#include <QDir>
#include <QFileInfo>

namespace kviz::kerdesbank {

using namespace kviz::bank;

int importCommand(const QStringList& arguments) {
    const auto args = parseCommandArgs(arguments, {QStringLiteral("codepage")}, 2);
    if (!args)
        return 2;
    const auto codepage = codepageOption(*args, 852);
    if (!codepage)
        return 2;
    const QString& csvPath = args->positional[0];
    const QString& dbPath = args->positional[1];
    if (QFileInfo(dbPath).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
        return wrongUsage(
            QStringLiteral("A kimeneti tábla neve „.DB” végű legyen (például KVZ5.DB), nem „%1”.")
                .arg(dbPath));
    try {
        const CsvBank bank = readQuestionCsv(csvPath);
        QuestionTableOptions options;
        options.codepage = *codepage;
        options.withPicture = bank.hasPicture;
        writeQuestionTable(dbPath, bank.records, options);
        printOut(QStringLiteral("Kész: %1 kérdés a(z) „%2” táblában (%3 kódlap%4).")
                     .arg(bank.records.size())
                     .arg(QDir::toNativeSeparators(dbPath))
                     .arg(*codepage)
                     .arg(bank.hasPicture ? QStringLiteral(", képekkel") : QString()));
        return 0;
    } catch (const BankError& e) {
        return failure(e.message());
    }
}

} // namespace kviz::kerdesbank
