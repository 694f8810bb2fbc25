// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank check: does a question table (or the CSV a table is made from) hold what the program
// relies on?
#include "BankCheck.h"
#include "BankMessages.h"
#include "BankTable.h"
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"
#include "Paths.h"
#include "PictureConversion.h"
#include "QuestionCsv.h"
#include "Report.h"
#include "Tabla.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <limits>
#include <set>

namespace kviz::kerdesbank {

using namespace kviz::bank;

namespace {

bool isCsv(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0;
}

// A finding about a CSV's question, named by the spreadsheet's row and column.
QString describeInCsv(const Finding& f, const CsvBank& csv) {
    const DeclaredField* field = declaredFieldNamed(f.field);
    if (f.record <= 0 || !field)
        return describe(f);
    const auto rowOf = [&](int record) {
        return static_cast<std::size_t>(record - 1) < csv.sheetRows.size()
                   ? csv.sheetRows[static_cast<std::size_t>(record - 1)]
                   : 0;
    };
    // A question found twice: both rows, as the spreadsheet numbers them.
    if (f.sameAs > 0)
        return describe(
            CsvProblem{rowOf(f.record),
                       {},
                       render(msg::CheckSameQuestionInSheet, {QString::number(rowOf(f.sameAs)),
                                                              QString::number(rowOf(f.record))})});
    return describe(csv.at(static_cast<std::size_t>(f.record - 1), field->field, f.message));
}

// Findings about questions among a report's, in record order, before those of the table as a
// whole.
void addInRecordOrder(BankReport& report, std::vector<Finding> findings) {
    for (Finding& f : findings)
        report.findings.push_back(std::move(f));
    auto order = [](const Finding& f) {
        return f.record > 0 ? f.record : std::numeric_limits<int>::max();
    };
    std::stable_sort(report.findings.begin(), report.findings.end(),
                     [&](const Finding& a, const Finding& b) { return order(a) < order(b); });
}

int checkCsv(const QString& path, const Profile& profile, int codepage) {
    CsvBank csv = readQuestionCsv(path, codepage);
    addPictureProblems(csv, pictureViewSize(profile));
    for (const QString& note : csv.notes)
        printOut(render(msg::ReportNote, {note}));
    for (const CsvProblem& p : csv.problems)
        printOut(render(msg::ReportError, {describe(p)}));
    const CsvQuestionSource source(csv, pictureViewSize(profile));
    BankReport report = checkBank(source, profile);
    addInRecordOrder(report, formulaFindings(source));
    // A cell the reading has named (a typed answer longer than the box) is named once.
    std::set<std::pair<int, QString>> said;
    for (const CsvProblem& p : csv.problems)
        said.insert({p.row, p.column});
    std::erase_if(report.findings, [&](const Finding& f) {
        const DeclaredField* field = declaredFieldNamed(f.field);
        if (f.record <= 0 || !field)
            return false;
        const CsvProblem place = csv.at(static_cast<std::size_t>(f.record - 1), field->field, {});
        return said.count({place.row, place.column}) > 0;
    });
    return printReport(shownPath(path), render(msg::ReportInSheet, {}), report, profile,
                       source.recordCount(), errorCount(csv.problems),
                       [&](const Finding& f) { return describeInCsv(f, csv); });
}

int checkTable(const QString& path, const Profile& profile, int codepage) {
    const OpenedBank bank = openBankTable(path, codepage, profile.hasPicture);
    // Values that cannot be read are named each; the rest of the bank is checked as it is.
    RescuedQuestions rescued = rescueQuestions(*bank.source, profile.hasPicture);
    BankReport report = checkBank(MemoryQuestionSource(rescued.records), profile);
    report.findings.insert(report.findings.begin(), rescued.unreadable.begin(),
                           rescued.unreadable.end());
    std::stable_sort(
        report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
            return (a.record <= 0 ? INT_MAX : a.record) < (b.record <= 0 ? INT_MAX : b.record);
        });
    addInRecordOrder(report, formulaFindings(MemoryQuestionSource(rescued.records)));
    for (const std::vector<Finding>& more : {bank.headerFindings, checkTableFolder(path)})
        report.findings.insert(report.findings.end(), more.begin(), more.end());
    return printReport(shownPath(path), render(msg::ReportInTable, {}), report, profile,
                       bank.source->recordCount(), 0, [](const Finding& f) { return describe(f); });
}

} // namespace

int printReport(const QString& name, const QString& where, const BankReport& report,
                const Profile& profile, int questions, int otherErrors,
                const std::function<QString(const Finding&)>& describeFinding) {
    for (const Finding& f : report.findings)
        printOut(render(msg::ReportFinding, {severityName(f.severity), describeFinding(f)}));
    printOut(render(msg::ReportTopics, {profile.program}));
    for (const TopicSummary& t : report.topics)
        printOut(render(msg::ReportTopic,
                        {QString::number(t.topic), t.caption, QString::number(t.questions),
                         QString::number(t.letter), QString::number(t.typed),
                         profile.hasPicture
                             ? render(msg::ReportTopicPictures, {QString::number(t.pictures)})
                             : QString(),
                         render(t.enoughForTest() ? msg::ReportTopicEnough : msg::ReportTopicTooFew,
                                {QString::number(t.testLength)})}));
    const int errors = report.errors() + otherErrors;
    const int warnings = report.warnings();
    if (errors == 0 && warnings == 0) {
        printOut(render(msg::ReportAllRight, {name, profile.program, QString::number(questions)}));
        return 0;
    }
    printOut(
        render(msg::ReportFound, {name, where, QString::number(errors), QString::number(warnings),
                                  QString::number(questions), profile.program}));
    return errors > 0 ? 1 : 0;
}

int checkCommand(const QStringList& arguments) {
    const auto args =
        parseCommandArgs(QStringLiteral("check"), arguments,
                         {{QStringLiteral("program"), QStringLiteral("codepage")}, {}, 1});
    if (!args)
        return 2;
    const QString path = args->positional.front();
    const Profile* profile = requiredProgram(*args, path);
    if (!profile)
        return 2;
    const auto codepage = codepageOption(*args);
    if (!codepage)
        return 2;
    try {
        return isCsv(path) ? checkCsv(path, *profile, *codepage)
                           : checkTable(path, *profile, *codepage);
    } catch (const Error& e) {
        return failure(e);
    }
}

} // namespace kviz::kerdesbank
