// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePageDialog.h"

#include "CodePageChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kviz::editor {

// Builds one radio button for each offered code page and makes the page's number the button's id
// in choices_. No other table is needed: codepage reads the checked id back, and setCodepage finds
// the button by it. Callers read codepage once exec has returned Accepted.
CodePageDialog::CodePageDialog(const QString& question, int current, QWidget* parent)
    : QDialog(parent), choices_(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("Kódlap – Kérdésszerkesztő"));
    auto* layout = new QVBoxLayout(this);
    auto* ask = new QLabel(question, this);
    ask->setWordWrap(true);
    layout->addWidget(ask);
    // The mnemonics: the first letter of each name ("&DOS-os", "&Windowsos").
    for (const OfferedCodePage& page : offeredCodePages()) {
        auto* choice = new QRadioButton(QStringLiteral("&%1").arg(page.name), this);
        choices_->addButton(choice, page.number);
        layout->addWidget(choice);
        auto* explanation = new QLabel(page.explanation, this);
        explanation->setWordWrap(true);
        explanation->setIndent(24);
        layout->addWidget(explanation);
        choice->setAccessibleDescription(page.explanation);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Rendben"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Mégse"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Has to follow the loop, because setCodepage picks among the buttons made there.
    setCodepage(current);
    setMinimumWidth(60 * fontMetrics().averageCharWidth());
}

int CodePageDialog::codepage() const {
    return choices_->checkedId();
}

void CodePageDialog::setCodepage(int number) {
    QAbstractButton* choice = choices_->button(number);
    // A number that is not offered falls back to the first button, so the dialog opens with a
    // choice made. front() needs at least one offered page.
    if (!choice)
        choice = choices_->buttons().front();
    choice->setChecked(true);
}

} // namespace kviz::editor
