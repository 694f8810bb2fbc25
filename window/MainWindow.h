// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Announcements.h"
#include "FormInput.h"
#include "Looks.h"
#include "TForm1.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace kviz {

class SpokenStatus;

// The program's one window: draws the form's controls as the control model holds them, placed and
// coloured by the program's looks, and hands every click, key, tick and edit to FormInput, so the
// window follows exactly the rules the headless driver follows. Every handler runs through one
// runner; an error escaping it is shown in a critical message box titled with the program's title,
// and the program goes on.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Where the window stands: on the screen as the program's own, or inside another program's
    // window (the editor's preview), where it takes only the keys it has a use for and leaves
    // the rest, Tab included, to that window.
    enum class Placement { OwnWindow, InsideAnother };
    explicit MainWindow(TForm1& form, QWidget* parent = nullptr,
                        Placement placement = Placement::OwnWindow);
    ~MainWindow() override;

    // The widget drawing a control, or nullptr (the timer has none).
    QWidget* control(const QString& name) const { return widgets_.value(name, nullptr); }
    const WindowLooks& looks() const { return looks_; }
    // What the pupil does, under the window's key and focus rules.
    FormInput& input() { return input_; }
    // Timer1: ticks every second from the window's creation until it goes away.
    const QTimer& timer() const { return timer_; }
    // Where Qt's focus rests while no control has the focus: an object drawn as nothing that a
    // screen reader speaks with the latest news (SpokenStatus).
    QWidget* restingFocus() const;
    // The runner every handler goes through; shows an escaping error in the error box.
    void run(const std::function<void()>& handler);

signals:
    // What a screen reader is told once a handler is through: the new question, the verdict, the
    // grade, the time (see announcementAfter).
    void announced(const QString& text);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool insideAnother() const { return placement_ == Placement::InsideAnother || !isWindow(); }
    // Inside another window: whether FormInput does anything with `key` here and now.
    bool usesKey(const QKeyEvent* key) const;
    void createControls();
    QWidget* createWidget(const Control& c, const ControlLook& look);
    void render(const QString& name);
    void placeLabel(const QString& name);
    void nameForReader(const QString& name);
    // Gives Qt's focus to focusTarget(); the rest, when it takes the focus, says `news`.
    void showFocus(const QString& news = {});
    // Where the focus is for Qt: the model's focused control, or the spoken status's rest.
    QWidget* focusTarget() const;
    void widgetFocused(QWidget* now);
    bool isOurs(QObject* object) const;
    void routeKey(QKeyEvent* key);
    void fitFrame();
    // Once a handler is through: the focus where the model has it, then what the handler brought
    // said to a screen reader, by the rest taking the focus with it or by a notice.
    void settle(const QuizMoment& before);

    TForm1& form_;
    Placement placement_;
    const WindowLooks& looks_;
    FormInput input_;
    QHash<QString, QWidget*> widgets_;
    QHash<QWidget*, QString> names_;
    SpokenStatus* status_ = nullptr;
    QTimer timer_;
    int running_ = 0; // handlers under way; the focus follows the model once they are through
};

} // namespace kviz
