// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcements.h"

#include "AccessibleNames.h"
#include "Arithmetic32.h"
#include "ControlNames.h"

#include <QStringList>

namespace kviz {

namespace {

const QString kEnd = QStringLiteral("Vége");

bool answerOpen(const TForm1& form) {
    const ControlModel& m = form.controls();
    for (const QString& letter : form.profile().answerButtons)
        if (m[letter].enabled && m[letter].visible)
            return true;
    const Control& edit = m[ctl::edit];
    return edit.visible && edit.enabled && !edit.readOnly;
}

std::int32_t elapsedOf(const TForm1& form) {
    return form.profile().elapsedClock ? add32(mul32(form.elapsedMinutes, 60), form.elapsedSeconds)
                                       : 0;
}

// A sentence on one line (the memo's line breaks are spaces to the ear), ending in its own
// punctuation or a full stop.
QString sentence(const QString& text) {
    const QString t = text.simplified();
    if (t.isEmpty() || QStringLiteral(".?!:").contains(t.back()))
        return t;
    return t + u'.';
}

// "5 pont, 100 százalék." – the percentage only once there is a maximum to take it of.
QString pointsSaid(const TForm1& form) {
    QString said = QStringLiteral("%1 pont").arg(form.points);
    if (form.maxPoints > 0)
        said += QStringLiteral(", %1 százalék").arg(percentOf(form.points, form.maxPoints));
    return said + u'.';
}

QString verdictSaid(const TForm1& form) {
    const ControlModel& m = form.controls();
    const bool right = verdictOf(m[ctl::javit]) == QStringLiteral("helyes");
    QString said = right ? QStringLiteral("Helyes.") : QStringLiteral("Rossz válasz.");
    // The right answer is said where the window shows it: after a wrong typed answer in practice.
    const Control& helyesen = m[ctl::helyesen];
    if (!right && helyesen.visible && !helyesen.text.isEmpty())
        said += QStringLiteral(" A helyes válasz: ") + sentence(helyesen.text);
    return said + u' ' + pointsSaid(form);
}

QString gradeSaid(const TForm1& form) {
    return QStringLiteral("Vége. Jegy: %1, ").arg(form.controls()[ctl::jegy].text) +
           pointsSaid(form);
}

// "9 perc", "8 perc 30 másodperc", "45 másodperc".
QString durationSaid(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    const std::int32_t rest = seconds % 60;
    QStringList parts;
    if (minutes > 0)
        parts << QStringLiteral("%1 perc").arg(minutes);
    if (rest > 0 || minutes == 0)
        parts << QStringLiteral("%1 másodperc").arg(rest);
    return parts.join(u' ');
}

} // namespace

QuizMoment momentOf(const TForm1& form) {
    const ControlModel& m = form.controls();
    return {form.questionNo, m[ctl::DBMemo1].text, m[ctl::javit].text, answerOpen(form),
            form.points,     form.testNo,          elapsedOf(form)};
}

QString questionAnnouncement(const TForm1& form) {
    const ControlModel& m = form.controls();
    const Control& memo = m[ctl::DBMemo1];
    if (memo.text.isEmpty() || !memo.visible)
        return {};
    QString said = QStringLiteral("%1. feladat: ").arg(form.questionNo) + sentence(memo.text);
    if (form.profile().hasPicture) {
        const Control& picture = m[ctl::DBImage1];
        if (!picture.picture.isEmpty())
            said += picture.description.isEmpty() ? QStringLiteral(" A kérdéshez kép tartozik.")
                                                  : QStringLiteral(" A kérdéshez kép tartozik: ") +
                                                        sentence(picture.description);
    }
    QStringList letters;
    for (const QString& letter : form.profile().answerButtons)
        if (m[letter].enabled && m[letter].visible)
            letters << m[letter].text;
    const Control& edit = m[ctl::edit];
    if (edit.visible && !edit.readOnly)
        said += QStringLiteral(" Írja be a választ.");
    else if (!letters.isEmpty())
        said += QStringLiteral(" Válasszon: ") + letters.join(QStringLiteral(", ")) + u'.';
    return said;
}

QString situationAnnouncement(const TForm1& form) {
    if (form.controls()[ctl::javit].text == kEnd)
        return gradeSaid(form);
    const QString question = questionAnnouncement(form);
    return question.isEmpty() ? form.profile().windowCaption : question;
}

QString announcementAfter(const QuizMoment& before, const TForm1& after) {
    const QuizMoment now = momentOf(after);
    const Profile& profile = after.profile();
    const std::int32_t limit = mul32(profile.timeLimitMinutes, 60);
    const bool graded = now.feedback == kEnd && before.feedback != kEnd;
    QStringList said;

    // The time a test has, said with its first question.
    const bool newQuestion = now.questionNo != before.questionNo && !now.question.isEmpty();
    if (limit > 0 && newQuestion && before.testNo == 0 && now.testNo == 1 &&
        now.elapsedSeconds < limit)
        said << durationSaid(limit - now.elapsedSeconds) + QStringLiteral(" áll rendelkezésre.");
    if (newQuestion)
        said << questionAnnouncement(after);

    const QString verdict = verdictOf(after.controls()[ctl::javit]);
    const bool answered = now.feedback != before.feedback || now.points != before.points ||
                          (before.answerOpen && !now.answerOpen);
    if (!verdict.isEmpty() && answered && !graded)
        said << verdictSaid(after);

    // Only the clock moves the time on.
    if (limit > 0 && now.testNo > 0 && now.feedback != kEnd && before.elapsedSeconds < limit - 60 &&
        now.elapsedSeconds >= limit - 60)
        said << QStringLiteral("Még egy perc.");
    if (graded) {
        if (limit > 0 && now.testNo > 0 && now.elapsedSeconds >= limit)
            said << QStringLiteral("Lejárt az idő.");
        said << gradeSaid(after);
    }
    said.removeAll(QString());
    return said.join(u' ');
}

} // namespace kviz
