// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TForm1.h"

#include <QString>

#include <cstdint>

namespace kviz {

// What the pupil has been told by the window at one moment: taken before a handler runs and
// compared with the form after it, so a screen reader hears what the handler brought, once.
struct QuizMoment {
    std::int32_t questionNo = 0;
    QString question;        // the memo's text
    QString feedback;        // javit's caption
    bool answerOpen = false; // an answer button enabled or the answer box writable
    std::int32_t points = 0;
    std::int32_t testNo = 0;
    std::int32_t elapsedSeconds = 0; // grade 7: minutes and seconds together
};

QuizMoment momentOf(const TForm1& form);

// What a screen reader says after a handler that started at `before` left the form as it is:
// the time a test has, the new question with what the pupil can do, the verdict with the points,
// the grade, the last minute and the end of the time. "" when the handler brought nothing new.
QString announcementAfter(const QuizMoment& before, const TForm1& after);

// The question now shown as a screen reader says it ("3. feladat: … Válasszon: A, B, C."), or ""
// while no question is shown.
QString questionAnnouncement(const TForm1& form);

// What the window shows now, said where the reader's focus comes to rest without news: the grade
// after a grade view, else the question, else the window's title.
QString situationAnnouncement(const TForm1& form);

} // namespace kviz
