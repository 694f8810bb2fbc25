// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank pdf: a paper test of a question table, with its answer key.
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "PaperTest.h"
#include "Paths.h"

#include <random>

namespace kviz::kerdesbank {

using namespace kviz::bank;

int pdfCommand(const QStringList& arguments) {
    const auto args = parseCommandArgs(QStringLiteral("pdf"), arguments,
                                       {{QStringLiteral("program"), QStringLiteral("tema"),
                                         QStringLiteral("kerdesek"), QStringLiteral("codepage")},
                                        {},
                                        2});
    if (!args)
        return 2;
    const QString& dbPath = args->positional[0];
    const QString& pdfPath = args->positional[1];
    const Profile* profile = requiredProgram(*args, dbPath);
    if (!profile)
        return 2;
    const Profile& program = *profile;
    PaperTestChoice choice;
    if (args->has(QStringLiteral("tema"))) {
        const QString value = args->option(QStringLiteral("tema"));
        bool ok = false;
        const int topic = value.toInt(&ok);
        QStringList topics;
        for (const TopicButton& b : program.topics)
            if (b.topic > 0)
                topics << QString::number(b.topic);
        if (!ok || !topics.contains(QString::number(topic)))
            return wrongUsage(msg::PdfTopicUnknown, {value, topics.join(QStringLiteral(", "))},
                              args->command);
        choice.topic = topic;
    }
    if (args->has(QStringLiteral("kerdesek"))) {
        const QString value = args->option(QStringLiteral("kerdesek"));
        bool ok = false;
        choice.questions = value.toInt(&ok);
        if (!ok || choice.questions < 1)
            return wrongUsage(msg::PdfCountNotANumber, {value}, args->command);
    }
    const auto codepage = codepageOption(*args);
    if (!codepage)
        return 2;
    try {
        const OpenedBank bank = openBankTable(dbPath, *codepage, program.hasPicture);
        const RescuedQuestions rescued = rescueQuestions(*bank.source, bank.hasPicture);
        std::mt19937 random(std::random_device{}());
        const std::vector<QuestionRecord> questions =
            paperTestQuestions(rescued.records, choice, random);
        if (questions.empty())
            return failure(msg::PdfNoQuestions,
                           {shownPath(dbPath),
                            choice.topic ? render(msg::PdfInTopic, {QString::number(*choice.topic)})
                                         : QString()});
        writePaperTest(pdfPath, questions, program, choice);
        printOut(render(msg::PdfDone, {QString::number(questions.size()), shownPath(pdfPath)}));
        return 0;
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
