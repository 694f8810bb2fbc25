// kerdesbank import: a Paradox question table built from a CSV and its picture files.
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

namespace {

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
        return wrongUsage(msg::OutputNotDb, {dbPath}, args->command);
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
            return failure(msg::CsvNotImported,
                           {shownPath(csvPath), QString::number(problems.size())});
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
                     .arg(shownPath(dbPath))
                     .arg(*codepage)
                     .arg(bank.hasPicture ? QStringLiteral(", képmezővel") : QString()));
        if (!*profile) {
            printOut(QStringLiteral("A tábla nevéből nem derül ki, melyik programé, ezért nem "
                                    "vizsgáltam meg; a vizsgálathoz: kerdesbank check „%1” "
                                    "--program Olvenar|kompetencia|Kestrane.")
                         .arg(shownPath(dbPath)));
            return 0;
        }
        const OpenedBank written = openBankTable(dbPath, 0, std::nullopt);
        return printReport(shownPath(dbPath), QStringLiteral("táblában"),
                           checkBank(*written.source, **profile), **profile,
                           written.source->recordCount(), 0,
                           [](const Finding& f) { return describe(f); });
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
