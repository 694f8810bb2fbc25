// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankDocument.h"
#include "QuestionCsv.h"

#include <QDialog>

class QPushButton;

namespace kviz::editor {

// What an import of a spreadsheet would do, before anything changes: the questions it holds, every
// problem by row and column, and the teacher's choice: "Hozzáadás" (after the bank's questions)
// or "Csere" (in place of them). While an error remains neither can be chosen.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const bank::CsvBank& sheet, int questionsInBank, QWidget* parent = nullptr);

    BankDocument::ImportMode mode() const { return mode_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* replaceButton() const { return replace_; }

private:
    BankDocument::ImportMode mode_ = BankDocument::ImportMode::Add;
    QPushButton* add_;
    QPushButton* replace_;
};

} // namespace kviz::editor
