#include "QuestionKinds.h"

#include <algorithm>
#include <cmath>

namespace kviz::editor {

std::vector<int> kindsOf(const Profile& profile) {
    std::vector<int> kinds{4, 5};
    if (profile.answerButtons.size() >= 6)
        kinds.push_back(6);
    kinds.push_back(kTypedAnswer);
    return kinds;
}

QString kindName(std::optional<double> valasz) {
    if (!valasz)
        return QStringLiteral("nincs megadva");
    const double v = *valasz;
    if (v == kTypedAnswer)
        return QStringLiteral("beírt válasz");
    if (v == 4 || v == 5 || v == 6)
        return QStringLiteral("%1 válasz").arg(int(v));
    return QStringLiteral("ismeretlen (%1)").arg(v);
}

QStringList lettersOffered(const Profile& profile, std::optional<double> valasz) {
    if (!valasz || (*valasz != 4 && *valasz != 5 && *valasz != 6))
        return {};
    const int n = std::min<int>(int(*valasz), int(profile.answerButtons.size()));
    QStringList letters;
    for (int i = 0; i < n; ++i)
        letters << QString(QChar(u'A' + i));
    return letters;
}

QString rightAnswerText(const QuestionRecord& record) {
    if (record.valasz && *record.valasz == kTypedAnswer)
        return record.szoveg;
    if (!record.feladat)
        return {};
    const double f = *record.feladat;
    if (f >= 1 && f <= 6 && f == std::floor(f))
        return QString(QChar(u'A' + int(f) - 1));
    return QString::number(f);
}

QString firstLine(const QString& memo) {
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
        return QStringLiteral("nincs megadva");
    const double t = *tema;
    const TopicButton* b = t == std::floor(t) ? profile.topicButton(int(t)) : nullptr;
    if (!b)
        return QStringLiteral("%1 (nincs ilyen téma)").arg(t);
    return b->title.isEmpty() ? b->caption : b->title;
}

QuestionRecord newQuestion(int topic) {
    QuestionRecord r;
    r.valasz = 4;
    r.feladat = 1;
    r.tema = topic;
    return r;
}

} // namespace kviz::editor
