// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankDocument.h"
#include "QuestionCsv.h"

#include <QDialog>

class QPushButton;

namespace kviz::editor {

// What an import of a spreadsheet would do, before anything changes: the questions it holds and
// which of them the bank has already, every problem by row and column, and the teacher's choice:
// "Frissítés" (for an export of this bank: changed questions in their places, new ones after),
// "Hozzáadás" (the questions the bank lacks, after its own) or "Csere" (all of them in place of
// the bank's). Enter takes the one that cannot double the bank. While an error remains none can
// be chosen.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const bank::CsvBank& sheet, const ImportPlan& plan, int questionsInBank,
                 QWidget* parent = nullptr);

    BankDocument::ImportMode mode() const { return mode_; }
    QPushButton* updateButton() const { return update_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* replaceButton() const { return replace_; }

private:
    BankDocument::ImportMode mode_ = BankDocument::ImportMode::Add;
    QPushButton* update_;
    QPushButton* add_;
    QPushButton* replace_;
};

} // namespace kviz::editor
