// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintDialog.h"

#include "PanelComboBox.h"
#include "QuestionKinds.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace kviz::editor {

// Asks which topic and how many questions go on a paper test, and keeps the two in step. Each
// topic entry carries its number as item data, while the entry for all topics carries none;
// update() counts the matching questions, limits the spin box to them and disables saving when
// there are none. choice() reads both boxes. The bank is held by reference, so the vector must
// outlive the dialog.
PrintDialog::PrintDialog(const Profile& profile, const std::vector<QuestionRecord>& bank,
                         QWidget* parent)
    : QDialog(parent), bank_(bank), topic_(new PanelComboBox(this)), count_(new QSpinBox(this)),
      available_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Dolgozat nyomtatása"));
    auto* form = new QFormLayout(this);
    auto* intro = new QLabel(QStringLiteral("A dolgozat PDF-fájlba kerül: a kérdések a képeikkel, "
                                            "betűs kérdésnél a bejelölhető betűk, beírandó "
                                            "válasznál egy vonal; külön oldalon a megoldókulcs."),
                             this);
    intro->setWordWrap(true);
    form->addRow(intro);
    topic_->addItem(QStringLiteral("Minden témakör"));
    for (int t : topicsOf(profile))
        topic_->addItem(QStringLiteral("%1. %2").arg(t).arg(topicName(profile, t)), t);
    auto* topicLabel = new QLabel(QStringLiteral("&Témakör:"), this);
    topicLabel->setBuddy(topic_);
    form->addRow(topicLabel, topic_);
    // As many as a test of the program asks, unless the choice holds fewer.
    count_->setValue(profile.testLength);
    auto* countLabel = new QLabel(QStringLiteral("&Kérdések száma:"), this);
    countLabel->setBuddy(count_);
    form->addRow(countLabel, count_);
    form->addRow(QString(), available_);
    auto* buttons = new QDialogButtonBox(this);
    save_ = buttons->addButton(QStringLiteral("Mentés &PDF-be…"), QDialogButtonBox::AcceptRole);
    save_->setDefault(true);
    buttons->addButton(QStringLiteral("Mé&gse"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(topic_, &QComboBox::currentIndexChanged, this, &PrintDialog::update);
    update();
    // Set again now that update() has fixed the range: with a testLength of 30 and 12 questions
    // held, maximum() is 12 and so is the count.
    count_->setValue(std::min(profile.testLength, count_->maximum()));
}

void PrintDialog::update() {
    const QVariant t = topic_->currentData();
    // Without item data every question counts. Otherwise tema must equal the number, so a question
    // with no tema counts only under all topics.
    const auto held = int(std::count_if(bank_.begin(), bank_.end(), [&](const QuestionRecord& q) {
        return !t.isValid() || q.tema == t.toDouble();
    }));
    // With 12 held the range is 1 to 12, and a larger count drops to 12; with none it is 0 to 0.
    count_->setRange(held > 0 ? 1 : 0, std::max(held, 0));
    available_->setText(
        QStringLiteral("%1 kérdés közül; ha kevesebbet kér, véletlenszerűen választ.").arg(held));
    if (save_)
        save_->setEnabled(held > 0);
}

bank::PaperTestChoice PrintDialog::choice() const {
    bank::PaperTestChoice c;
    const QVariant t = topic_->currentData();
    // Left unset for all topics, the same reading of the item data as in update().
    if (t.isValid())
        c.topic = t.toInt();
    c.questions = count_->value();
    return c;
}

} // namespace kviz::editor
