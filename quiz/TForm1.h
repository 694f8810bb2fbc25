// SPDX-License-Identifier: GPL-3.0-or-later
// The names in this header and in the handlers are the designed window's own, kept on purpose: a
// handler reads like the form it mirrors, and a control has one name in the form, the looks, the
// window, the driver and the tests.
//   TForm1        the program's one window, the form: its controls, quiz state and handlers
//   xxxClick      the handler of control xxx's click (tema1Click, aClick, tesztClick, ...)
//   Timer1Timer   the tick of the form's one-second timer `Timer1`: the clock on `ido`
//   ert           writes the running percentage on `jegy`
//   tabla         the form's question table, read record by record
//   DBMemo1       the question view: the current record's Memo (DBImage1: its picture)
//   BitBtn1       grade 7's eighth topic button (tema8Click); tema1..tema7 are the others
//   Image1        the form's decorative picture
//   a..f, edit    the answer letters, and the box for a typed answer; `javit` shows the verdict
//   tanulonev, osztaly, tanuloOK   the pupil's name dialog before a test whose result is kept
#pragma once

#include "Clock.h"
#include "ControlModel.h"
#include "Profile.h"
#include "RandomSource.h"
#include "ResultSink.h"
#include "Tabla.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kviz {

// The main window's logic: the control model, the quiz state and every handler. One form exists
// per program run, so its members live as long as the program. Handlers check nothing and catch
// nothing: a TableError ends the handler where it was raised, keeping what it changed before.
class TForm1 {
public:
    TForm1(const Profile& profile, Tabla::Opener opener,
           std::unique_ptr<RandomSource> random = std::make_unique<SystemRandom>(),
           std::unique_ptr<Clock> clock = std::make_unique<SystemClock>(),
           std::unique_ptr<ResultSink> results = std::make_unique<NoResults>());
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    const Profile& profile() const { return profile_; }
    ControlModel& controls() { return controls_; }
    const ControlModel& controls() const { return controls_; }
    Tabla& tabla() { return tabla_; }
    const Tabla& tabla() const { return tabla_; }
    RandomSource& random() { return *random_; }
    Clock& clock() { return *clock_; }

    // --- Event handlers, named after the control and the event. ---
    void tema1Click();
    void tema2Click();
    void tema3Click();
    void tema4Click();
    void tema5Click();
    void tema6Click();
    void tema7Click();
    void tema8Click();
    void startClick();
    void aClick();
    void bClick();
    void cClick();
    void dClick();
    void eClick();
    void fClick();
    void editChange();
    void tesztClick();
    void jegyClick();
    void menuClick();
    void kilepClick();
    void tanuloOKClick();
    // Escape in the name dialog: it closes, and the test does not start.
    void tanuloMegseClick();
    void Timer1Timer();
    // The running percentage on `jegy`.
    void ert();

    using Handler = void (TForm1::*)();
    // The click handler wired to a control, or nullptr (javit, labels, the views).
    Handler clickHandler(const QString& control) const;

    // The pupil changed the text of edit box `name` (typing, deleting, pasting). The text is cut to
    // the box's maximum length; if that changes the text, the change handler runs (only `edit` has
    // one). The program's own clearing of the box goes through the control model and runs nothing.
    void pupilEdited(const QString& name, const QString& text);

    // Runs one handler as one step of the pupil's. A view that could not show the current record
    // during the step (its Memo or Kép unreadable, the picture damaged) is left empty and reported
    // after the step, once: its error is raised when the handler has ended without one of its own.
    // So is a record grade 7's topic walk passed over because its topic could not be read.
    void runStep(const std::function<void()>& handler);

    // Set by kilepClick: the window is to close and the program to end.
    bool closeRequested() const { return closeRequested_; }
    void setCloseListener(std::function<void()> l) { onClose_ = std::move(l); }

    // The pupil's name and class as last confirmed in the name dialog, kept until the program ends.
    const QString& pupilName() const { return pupilName_; }
    const QString& pupilGroup() const { return pupilGroup_; }

    // --- The quiz state, zero at start-up. ---
    std::int32_t questionNo = 0;
    std::int32_t points = 0;
    std::int32_t maxPoints = 0;
    std::int32_t testNo = 0;
    std::int32_t topic = 0;
    bool summaryMode = false;
    bool finished = false;
    // Offsets of the records drawn in tests (grades 5 and 6); usedCount of them are in use.
    std::vector<std::int32_t> usedRecords;
    std::int32_t usedCount = 0;
    std::int32_t drawnRecord = 0;
    // Grade 7: the chosen topic's run of records and the place reached in it.
    std::int32_t blockFirst = 0;
    std::int32_t blockLast = 0;
    std::int32_t blockPos = 0;
    // Grade 7: time elapsed since the first question.
    std::int32_t elapsedSeconds = 0;
    std::int32_t elapsedMinutes = 0;

private:
    // The memo and the picture view show the table's current record. While a draw passes over
    // records they are held and then show only the record it stops on, also when it stops on an
    // error, so nobody (a screen reader least of all) meets the questions passed over. What they
    // cannot show is kept for runStep to report; it never ends a handler.
    void refreshViews();
    void holdingViews(const std::function<void()>& draw);

    // Topic choice: a numbered topic, or the summary button of grades 5 and 6.
    void topicButtonClick(int button);
    void chooseTopic(std::int32_t n);
    void chooseSummary();
    // The draws that pick the next question and leave the table on it.
    void drawPracticeQuestion();
    void drawTestQuestion();
    void forgetUsedRecordsOfTopicIfAllUsed();
    // Grade 7: the chosen topic's run of records and the walk through it.
    void locateTopicBlock(std::int32_t n);
    void goToNextBlockRecord();
    // The grade view: the pupil's `jegy`, the end of a test, or grade 7's time limit. The first
    // grade of a test hands its result to the results sink (TestResults.cpp).
    void showGrade(TestEnd how);
    void recordTestResult(TestEnd how);
    // Each test question as the pupil meets it and answers it, for the test's result.
    void noteTestQuestion();
    void noteTestAnswer(const QString& answer, bool right, std::int32_t earned);

    // The name dialog (PupilName.cpp), shown before a test's first question while results are kept.
    void showPupilDialog();
    void hidePupilDialog();

    // Raises the "no question for this topic" TableError before a draw that could never end.
    void requireQuestionsOf(std::int32_t n) const;
    void requireSummaryQuestions() const;

    // Steps shared by practice and test questions.
    std::int32_t valasz() const;
    void setAnswerButtonsEnabled(bool enabled);
    void countQuestion();
    void offerOptionsOfQuestion();
    void showAnswerBox();
    void letterClick(std::int32_t k);
    // After an answer: `teszt` in a test, `start` in practice, enabled and focused.
    void enableNextAndFocus();

    const Profile& profile_;
    ControlModel controls_;
    Tabla tabla_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<ResultSink> results_;
    // Whether the current test's result has been handed over: one record per test, from its first
    // question to the next return to the menu.
    bool testResultRecorded_ = false;
    std::vector<AskedQuestion> asked_;
    QString pupilName_;
    QString pupilGroup_;
    // Set by the dialog's OK for the press of `teszt` that it makes: that one starts the test.
    bool pupilConfirmed_ = false;
    bool closeRequested_ = false;
    std::function<void()> onClose_;
    int viewsHeld_ = 0;
    bool viewsBehind_ = false;
    // Keeps the first error of the running step that is reported only after it.
    void reportAfterStep(std::exception_ptr problem);
    // Grade 7's walk: the current record's topic, or none when it cannot be read (reported after
    // the step), so that one damaged record does not block every topic.
    std::optional<std::int32_t> temaOrPassOver();

    std::exception_ptr laterProblem_;
};

} // namespace kviz
