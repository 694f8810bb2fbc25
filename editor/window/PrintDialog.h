// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PaperTest.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kviz::editor {

// "Nyomtatás…": what goes on a paper test of the bank, one topic or all and how many questions,
// with how many the choice holds; "Mentés PDF-be…" accepts it.
class PrintDialog : public QDialog {
    Q_OBJECT
public:
    PrintDialog(const Profile& profile, const std::vector<QuestionRecord>& bank,
                QWidget* parent = nullptr);

    bank::PaperTestChoice choice() const;
    QComboBox* topicBox() const { return topic_; }
    QSpinBox* countBox() const { return count_; }
    QPushButton* saveButton() const { return save_; }

private:
    void update();

    const std::vector<QuestionRecord>& bank_;
    QComboBox* topic_;
    QSpinBox* count_;
    QLabel* available_;
    QPushButton* save_ = nullptr;
};

} // namespace kviz::editor
