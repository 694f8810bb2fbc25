// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportPlan.h"

#include "BankCheck.h"
#include "Error.h"
#include "PictureCheck.h"

#include <QHash>

#include <algorithm>

namespace kviz::editor {

namespace {

// One text for each question that sameQuestion() takes for the same, so the bank is looked up
// once for each of the file's questions.
QString contentKey(const QuestionRecord& q, bool hasPicture) {
    return bank::questionContent(q) + (hasPicture ? QStringLiteral("|1") : QStringLiteral("|0"));
}

// Close enough to be the same question changed by hand: the same kind and topic, and the same
// text or the same answer.
bool similar(const QuestionRecord& a, const QuestionRecord& b) {
    const QString memoA = QString(a.memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString memoB = QString(b.memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return memoA == memoB || (a.valasz == b.valasz && a.tema == b.tema &&
                              (a.feladat == b.feladat || a.szoveg == b.szoveg));
}

} // namespace

bool sameQuestion(const QuestionRecord& a, bool aHasPicture, const QuestionRecord& b,
                  bool bHasPicture) {
    return contentKey(a, aHasPicture) == contentKey(b, bHasPicture);
}

int ImportPlan::count(Fate fate) const {
    return int(std::count_if(questions.begin(), questions.end(),
                             [fate](const Question& q) { return q.fate == fate; }));
}

ImportPlan planImport(const bank::CsvBank& sheet, const std::vector<QuestionRecord>& bank,
                      QSize pictureView) {
    ImportPlan plan;
    const std::size_t count = sheet.records.size();
    plan.questions.resize(count);
    QHash<QString, int> inBank; // content -> the first row holding it
    for (std::size_t row = 0; row < bank.size(); ++row)
        inBank.insert(contentKey(bank[row], !bank[row].kep.isEmpty()), int(row));
    const auto hasPicture = [&](std::size_t i) {
        return i < sheet.pictureFiles.size() && !sheet.pictureFiles[i].isEmpty();
    };
    // The bank's question each row's number names, the first row naming it only.
    std::vector<int> named(count, -1);
    if (sheet.numbered) {
        std::vector<bool> taken(bank.size(), false);
        int numbered = 0;
        int alike = 0;
        for (std::size_t i = 0; i < count && i < sheet.recordNumbers.size(); ++i) {
            const int number = sheet.recordNumbers[i];
            if (number < 1 || std::size_t(number) > bank.size() || taken[std::size_t(number - 1)])
                continue;
            taken[std::size_t(number - 1)] = true;
            named[i] = number - 1;
            ++numbered;
            if (similar(sheet.records[i], bank[std::size_t(number - 1)]))
                ++alike;
        }
        plan.fromThisBank = numbered > 0 && 2 * alike >= numbered;
    }
    const bank::CsvQuestionSource pictures(sheet, pictureView);
    for (std::size_t i = 0; i < count; ++i) {
        ImportPlan::Question& q = plan.questions[i];
        const QuestionRecord& record = sheet.records[i];
        if (plan.fromThisBank && named[i] >= 0) {
            const QuestionRecord& was = bank[std::size_t(named[i])];
            bool same = sameQuestion(record, hasPicture(i), was, !was.kep.isEmpty());
            if (same && hasPicture(i)) {
                // The picture itself, as the import would store it.
                QByteArray stored;
                try {
                    stored = pictures.blob(int(i), QuestionField::Kep);
                } catch (const Error&) {
                    // Named among the file's problems already.
                }
                same = stored == stripPictureHeader(was.kep);
            }
            q = {same ? ImportPlan::Fate::Known : ImportPlan::Fate::Changed, named[i]};
            continue;
        }
        const auto found = inBank.constFind(contentKey(record, hasPicture(i)));
        if (found != inBank.constEnd())
            q = {ImportPlan::Fate::Known, found.value()};
    }
    return plan;
}

} // namespace kviz::editor
