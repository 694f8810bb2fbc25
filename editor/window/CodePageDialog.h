// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QButtonGroup;

namespace kviz::editor {

// Asks which code page a bank is stored in, each offered one explained in words (what fits in
// it, who reads it), the current one chosen.
class CodePageDialog : public QDialog {
    Q_OBJECT
public:
    CodePageDialog(const QString& question, int current, QWidget* parent = nullptr);

    int codepage() const;
    void setCodepage(int number);

private:
    QButtonGroup* choices_;
};

} // namespace kviz::editor
