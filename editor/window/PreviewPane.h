// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <QWidget>

#include <memory>
#include <optional>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;
class QLabel;

namespace kviz {
class MainWindow;
class TForm1;
} // namespace kviz

namespace kviz::editor {

// The pupil's own window of the bank's program, running the pupil's quiz code on an in-memory
// table that holds only the question being edited: it chooses the question's topic and presses
// "Gyakorlás", so the window shows the question as a pupil will meet it, and the teacher can answer
// it there. Every change of the question starts it afresh. The window is shown whole, scaled down
// to the room it has (never up, never with scroll bars), so it fits beside the fields on a laptop.
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPane(QWidget* parent = nullptr);
    ~PreviewPane() override;

    // Shows `record` in `profile`'s window; nullopt shows the window with no question.
    void show(const Profile& profile, const std::optional<QuestionRecord>& record);

    // The pupil's window and its form, while one is shown (for tests).
    MainWindow* pupilWindow() const { return window_; }
    TForm1* form() const { return form_.get(); }
    // Why the question cannot be shown, or "".
    QString notice() const;
    // What draws the pupil's window, and how much it is scaled (1: its own size).
    QGraphicsView* view() const { return view_; }
    double scale() const { return scale_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void fit();

    const Profile* profile_ = nullptr;
    std::optional<QuestionRecord> record_;
    std::unique_ptr<TForm1> form_;
    MainWindow* window_ = nullptr;
    QGraphicsProxyWidget* proxy_ = nullptr;
    double scale_ = 1;
    QLabel* notice_;
    QGraphicsScene* scene_;
    QGraphicsView* view_;
};

} // namespace kviz::editor
