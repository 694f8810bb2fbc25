// SPDX-License-Identifier: GPL-3.0-or-later
#include "PreviewPane.h"

#include "ControlNames.h"
#include "MainWindow.h"
#include "QuestionKinds.h"
#include "TForm1.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kviz::editor {

namespace {

// The smallest room the preview asks for: the pupil's window at a third of its size is still a
// picture of it, and the fields keep the rest of a small screen.
constexpr QSize kSmallest(240, 180);

} // namespace

PreviewPane::PreviewPane(QWidget* parent)
    : QWidget(parent), notice_(new QLabel(this)), scene_(new QGraphicsScene(this)),
      view_(new QGraphicsView(scene_, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->hide();
    layout->addWidget(notice_);
    // The window is scaled to fit: there is never anything to scroll to, so answering in it
    // cannot move it either.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                          QPainter::SmoothPixmapTransform);
    view_->setBackgroundRole(QPalette::Window);
    layout->addWidget(view_, 1);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
}

bool PreviewPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize)
        fit();
    // Tab and Shift+Tab lead on to the editor's next or previous field, never round the pupil's
    // buttons: the keyboard never gets stuck in here.
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::ShiftModifier;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            mods == Qt::NoModifier) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

PreviewPane::~PreviewPane() {
    // The window refers to the form: it goes first.
    delete proxy_;
    proxy_ = nullptr;
    window_ = nullptr;
}

QSize PreviewPane::sizeHint() const {
    return window_ ? window_->size() : kSmallest;
}

QSize PreviewPane::minimumSizeHint() const {
    return kSmallest;
}

void PreviewPane::fit() {
    if (!window_)
        return;
    const QSize room = view_->viewport()->size();
    const QSize size = window_->size();
    // A pixel to spare against rounding: a scene a fraction larger than the view would scroll.
    scale_ = std::min(
        {1.0, double(room.width() - 1) / size.width(), double(room.height() - 1) / size.height()});
    scale_ = std::max(scale_, 0.05);
    view_->setTransform(QTransform::fromScale(scale_, scale_));
    view_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
}

QString PreviewPane::notice() const {
    return notice_->isHidden() ? QString() : notice_->text();
}

void PreviewPane::show(const Profile& profile, const std::optional<QuestionRecord>& record) {
    profile_ = &profile;
    record_ = record;
    rebuild();
}

void PreviewPane::rebuild() {
    delete proxy_;
    proxy_ = nullptr;
    window_ = nullptr;
    form_.reset();
    if (!profile_)
        return;

    std::vector<QuestionRecord> records;
    if (record_)
        records.push_back(*record_);
    form_ = std::make_unique<TForm1>(
        *profile_, [records] { return std::make_unique<MemoryQuestionSource>(records); });
    window_ = new MainWindow(*form_, nullptr, MainWindow::Placement::InsideAnother);
    // Quitting the preview only starts the question afresh.
    form_->setCloseListener([this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
    window_->move(0, 0);
    proxy_ = scene_->addWidget(window_);
    proxy_->setPos(0, 0);
    fit();

    QString why;
    const TopicButton* topic = nullptr;
    if (record_) {
        const std::optional<double> tema = record_->tema;
        if (tema && *tema == std::floor(*tema))
            topic = profile_->topicButton(int(*tema));
        if (!topic)
            why = QStringLiteral("A kérdés témája (%1) nem a program témái közül való, ezért "
                                 "a tanulók sosem kapják meg.")
                      .arg(topicName(*profile_, tema));
    }
    notice_->setText(why);
    notice_->setVisible(!why.isEmpty());
    // The preview is built anew on every keystroke: without this first tick its clock would
    // show the label's design name instead of the time, as a pupil's window does for a second.
    window_->input().tick();
    if (topic) {
        // The one record is the one every draw finds.
        window_->input().click(topic->control);
        window_->input().click(ctl::start);
    }
}

} // namespace kviz::editor
