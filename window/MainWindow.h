#pragma once

#include "FormInput.h"
#include "Looks.h"
#include "TForm1.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace kviz {

// The program's one window: draws the form's controls as the control model holds them, placed and
// coloured by the program's looks, and hands every click, key, tick and edit to FormInput, so the
// window follows exactly the rules the headless driver follows. Every handler runs through one
// runner; an error escaping it is shown in a critical message box titled with the program's title,
// and the program goes on.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(TForm1& form, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The widget drawing a control, or nullptr (the timer has none).
    QWidget* control(const QString& name) const { return widgets_.value(name, nullptr); }
    const WindowLooks& looks() const { return looks_; }
    // What the pupil does, under the window's key and focus rules.
    FormInput& input() { return input_; }
    // Timer1: ticks every second from the window's creation until it goes away.
    const QTimer& timer() const { return timer_; }
    // The runner every handler goes through; shows an escaping error in the error box.
    void run(const std::function<void()>& handler);

signals:
    // A new question or a verdict, said to a screen reader (an alert on the control, the text as
    // its description) once the handler that brought it is through.
    void announced(const QString& control, const QString& text);

protected:
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    QWidget* createWidget(const Control& c, const ControlLook& look);
    void render(const QString& name);
    void placeLabel(const QString& name);
    void showFocus();
    void widgetFocused(QWidget* now);
    bool isOurs(QObject* object) const;
    void routeKey(QKeyEvent* key);
    void fitFrame();
    // Tells a screen reader of a new question and of a verdict.
    void announce();

    TForm1& form_;
    const WindowLooks& looks_;
    FormInput input_;
    QHash<QString, QWidget*> widgets_;
    QHash<QWidget*, QString> names_;
    QTimer timer_;
    int running_ = 0; // handlers under way
    QString shownQuestion_;
    QString shownVerdict_;
    bool questionToSay_ = false;
    bool verdictToSay_ = false;
};

} // namespace kviz
