#include "PreviewPane.h"

#include "MainWindow.h"
#include "QuestionKinds.h"
#include "TForm1.h"

#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kviz::editor {

PreviewPane::PreviewPane(QWidget* parent)
    : QWidget(parent), notice_(new QLabel(this)), scroll_(new QScrollArea(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    notice_->setWordWrap(true);
    notice_->setTextFormat(Qt::PlainText);
    notice_->hide();
    layout->addWidget(notice_);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(scroll_, 1);
}

PreviewPane::~PreviewPane() {
    // The window refers to the form: it goes first.
    delete scroll_->takeWidget();
    window_ = nullptr;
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
    delete scroll_->takeWidget();
    window_ = nullptr;
    form_.reset();
    if (!profile_)
        return;

    std::vector<QuestionRecord> records;
    if (record_)
        records.push_back(*record_);
    form_ = std::make_unique<TForm1>(
        *profile_, [records] { return std::make_unique<MemoryQuestionSource>(records); });
    window_ = new MainWindow(*form_);
    // Quitting the preview only starts the question afresh.
    form_->setCloseListener([this] { QTimer::singleShot(0, this, [this] { rebuild(); }); });
    scroll_->setWidget(window_);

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
        window_->input().click(QStringLiteral("start"));
    }
}

} // namespace kviz::editor
