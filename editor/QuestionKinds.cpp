// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionKinds.h"

#include "EditorMessages.h"

#include <algorithm>
#include <cmath>

namespace kviz::editor {

// Puts the raw numbers of a question into the teacher's words and works out which kinds, letters
// and topics a profile offers. A record's numbers may be absent, fractional or unknown, so the
// naming functions have an answer for those too. A letter question's kind is also its number of
// letters, which is why kinds are compared with the number of answer buttons.
std::vector<int> kindsOf(const Profile& profile) {
    std::vector<int> kinds;
    for (int k : questionKinds())
        if (!isLetterQuestion(k) || k <= profile.answerButtons.size())
            kinds.push_back(k);
    return kinds;
}

QString kindName(std::optional<double> valasz) {
    if (!valasz)
        return render(msg::ValueNotGiven, {});
    const double v = *valasz;
    if (isTypedQuestion(v))
        return render(msg::KindTyped, {});
    if (isLetterQuestion(v))
        return render(msg::KindLetters, {QString::number(int(v)), QString(optionLetter(int(v)))});
    // Formatted as a double, so an unknown 2.5 is named as 2.5 and not cut to 2.
    return render(msg::KindUnknown, {QStringLiteral("%1").arg(v)});
}

QStringList lettersOffered(const Profile& profile, std::optional<double> valasz) {
    if (!valasz || !isLetterQuestion(*valasz))
        return {};
    // A bank may hold a kind the profile does not offer: kind 6 with five buttons gives A to E.
    const int n = std::min<int>(int(*valasz), int(profile.answerButtons.size()));
    QStringList letters;
    for (const QChar letter : lettersOf(n))
        letters << QString(letter);
    return letters;
}

QString rightAnswerText(const QuestionRecord& record) {
    if (record.valasz && isTypedQuestion(*record.valasz))
        return record.szoveg;
    if (!record.feladat)
        return {};
    const double f = *record.feladat;
    // 2 shows as "B". A value that stands for no letter falls through and shows as its number,
    // such as 2.5, so the teacher sees what the record holds. The range test comes first because
    // the cast needs a value that fits an int.
    if (f >= 1 && f <= kMostLetters && f == std::floor(f))
        return QString(optionLetter(int(f)));
    return QString::number(f);
}

QString firstLine(const QString& memo) {
    // Stops at either character, so "\r\n", "\n" and a lone "\r" all end the line and none of them
    // is returned.
    for (qsizetype i = 0; i < memo.size(); ++i)
        if (memo[i] == u'\r' || memo[i] == u'\n')
            return memo.left(i);
    return memo;
}

std::vector<int> topicsOf(const Profile& profile) {
    std::vector<int> topics;
    for (const TopicButton& b : profile.topics)
        if (b.topic > 0)
            topics.push_back(b.topic);
    std::sort(topics.begin(), topics.end());
    return topics;
}

QString topicName(const Profile& profile, std::optional<double> tema) {
    if (!tema)
        return render(msg::ValueNotGiven, {});
    const double t = *tema;
    // Only whole numbers are looked up: the cast would turn 3.5 into 3 and show it under topic 3's
    // name.
    const TopicButton* b = t == std::floor(t) ? profile.topicButton(int(t)) : nullptr;
    if (!b)
        return render(msg::TopicUnknown, {QStringLiteral("%1").arg(t)});
    return b->title.isEmpty() ? b->caption : b->title;
}

QString fieldTerm(QuestionField field) {
    return QString::fromUtf8(declaredField(field).term);
}

QString fieldTerm(const QString& fieldName) {
    const DeclaredField* f = declaredFieldNamed(fieldName);
    return f ? fieldTerm(f->field) : fieldName;
}

QString describeFinding(const bank::Finding& finding) {
    QString where;
    // Records count from 1; a finding with 0 or less names no question.
    if (finding.record > 0)
        where = render(msg::FindingInQuestion, {QString::number(finding.record)});
    if (!finding.field.isEmpty()) {
        const QString field = fieldTerm(finding.field);
        where = where.isEmpty() ? field : QStringLiteral("%1, %2").arg(where, field);
    }
    // With neither question nor field to name, the message stands alone, without a colon before
    // it.
    return where.isEmpty() ? finding.message : QStringLiteral("%1: %2").arg(where, finding.message);
}

QuestionRecord newQuestion(int topic) {
    QuestionRecord r;
    r.valasz = 4;
    r.feladat = 1;
    r.tema = topic;
    return r;
}

} // namespace kviz::editor
