// kerdesbank import: a Paradox question table built from a CSV and its picture files.
#include "BankCheck.h"
#include "BankError.h"
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "ParadoxWriter.h"
#include "PictureConversion.h"
#include "QuestionCsv.h"
#include "Report.h"
#include "TableError.h"

#include <QDir>
#include <QFileInfo>

namespace kviz::kerdesbank {

using namespace kviz::bank;

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Every problem of the CSV, before anything is written.
std::vector<CsvProblem> problemsOf(const CsvBank& bank, int codepage) {
    std::vector<CsvProblem> problems = bank.problems;
    if (const auto characters = codePageProblem(bank, codepage))
        problems.push_back(*characters);
    return problems;
}

} // namespace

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
        return wrongUsage(
            QStringLiteral("A kimeneti tábla neve „.DB” végű legyen (például KVZ5.DB), nem „%1”.")
                .arg(dbPath),
            args->command);
    const auto profile = programOption(*args, dbPath);
    if (!profile)
        return 2;
    try {
        const CsvBank bank = readQuestionCsv(csvPath);
        for (const QString& note : bank.notes)
            printOut(QStringLiteral("megjegyzés: %1").arg(note));
        const std::vector<CsvProblem> problems = problemsOf(bank, *codepage);
        if (!problems.empty()) {
            for (const CsvProblem& p : problems)
                printErr(QStringLiteral("hiba: %1").arg(describe(p)));
            return failure(QStringLiteral("A(z) „%1” CSV-fájlban %2 hibát találtam; a táblát nem "
                                          "írtam meg.")
                               .arg(native(csvPath))
                               .arg(problems.size()));
        }

        // Without a program the pictures fit the smaller of the two picture views, so every
        // program that shows pictures shows them whole.
        const QSize view = *profile && (*profile)->hasPicture ? pictureViewSize(**profile)
                                                              : pictureViewSize(olvenarProfile());
        QuestionTableOptions options;
        options.codepage = *codepage;
        options.withPicture = bank.hasPicture;
        writeQuestionTable(dbPath, CsvQuestionSource(bank, view), options);
        printOut(QStringLiteral("Kész: %1 kérdés a(z) „%2” táblában (%3 kódlap%4).")
                     .arg(bank.records.size())
                     .arg(native(dbPath))
                     .arg(*codepage)
                     .arg(bank.hasPicture ? QStringLiteral(", képmezővel") : QString()));
        if (!*profile) {
            printOut(QStringLiteral("A tábla nevéből nem derül ki, melyik programé, ezért nem "
                                    "vizsgáltam meg; a vizsgálathoz: kerdesbank check „%1” "
                                    "--program Olvenar|kompetencia|Kestrane.")
                         .arg(native(dbPath)));
            return 0;
        }
        const OpenedBank written = openBankTable(dbPath, 0, std::nullopt);
        return printReport(native(dbPath), QStringLiteral("táblában"),
                           checkBank(*written.source, **profile), **profile,
                           written.source->recordCount(), 0,
                           [](const Finding& f) { return describe(f); });
    } catch (const BankError& e) {
        return failure(e.message());
    } catch (const TableError& e) {
        return failure(e.message());
    }
}

} // namespace kviz::kerdesbank
