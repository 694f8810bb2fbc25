// kerdesbank check: does a question table hold what the program relies on?
#include "BankCheck.h"
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Profile.h"
#include "TableError.h"

#include <QDir>

namespace kviz::kerdesbank {

using namespace kviz::bank;

int checkCommand(const QStringList& arguments) {
    const auto args =
        parseCommandArgs(arguments, {QStringLiteral("program"), QStringLiteral("codepage")}, 1);
    if (!args)
        return 2;
    const QString program = args->option(QStringLiteral("program"));
    const Profile* profile = profileByProgram(program);
    if (!profile)
        return wrongUsage(program.isEmpty()
                              ? QStringLiteral("Adja meg a programot: --program Olvenar, "
                                               "kompetencia vagy Kestrane.")
                              : QStringLiteral("Ismeretlen program: „%1” (Olvenar, kompetencia "
                                               "vagy Kestrane lehet).")
                                    .arg(program));
    const auto codepage = codepageOption(*args, 0);
    if (!codepage)
        return 2;

    const QString path = args->positional.front();
    try {
        const OpenedBank bank = openBankTable(path, *codepage, profile->hasPicture);
        const std::vector<Finding> findings = checkQuestions(*bank.source, *profile);
        for (const Finding& f : findings)
            printOut(describe(f));
        const int count = bank.source->recordCount();
        if (findings.empty()) {
            printOut(QStringLiteral("A(z) „%1” tábla rendben van a(z) %2 programhoz: %3 kérdés, "
                                    "hibát nem találtam.")
                         .arg(QDir::toNativeSeparators(path), profile->program)
                         .arg(count));
            return 0;
        }
        printOut(QStringLiteral("A(z) „%1” táblában %2 hibát találtam (%3 kérdés, program: %4).")
                     .arg(QDir::toNativeSeparators(path))
                     .arg(findings.size())
                     .arg(count)
                     .arg(profile->program));
        return 1;
    } catch (const TableError& e) {
        return failure(e.message());
    }
}

} // namespace kviz::kerdesbank
