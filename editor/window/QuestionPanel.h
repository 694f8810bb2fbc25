// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryQuestionSource.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kviz::editor {

class BankDocument;

// The fields of one question, each change one undoable step of the document: the text, the kind,
// the right letter or the typed answer (with its counter and warnings), the topic and, where the
// program shows pictures, the picture and its description. A typed answer over its limit is refused
// whole, never cut; typographic punctuation the table's code page lacks is made plain as it comes
// in, and any other character it cannot hold is named.
class QuestionPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuestionPanel(BankDocument& document, QWidget* parent = nullptr);

    // Shows question `row` (or nothing, for -1) and edits it from now on.
    void setRow(int row);
    int row() const { return row_; }
    // Puts the keyboard into the field a finding names ("Memo", "Feladat", "Kép", ...).
    void focusField(const QString& field);

    QPlainTextEdit* memoEdit() const { return memo_; }
    QComboBox* kindBox() const { return kind_; }
    QComboBox* letterBox() const { return letter_; }
    QLineEdit* answerEdit() const { return answer_; }
    QComboBox* topicBox() const { return topic_; }
    QLineEdit* descriptionEdit() const { return description_; }
    // The counter ("12/25") and the warning under the typed answer.
    QLabel* answerCounter() const { return counter_; }
    QLabel* answerWarning() const { return warning_; }
    // What became of the text just typed or pasted (punctuation made plain, characters the code
    // page lacks), under the question's text until another question is chosen.
    QLabel* note() const { return note_; }

    // The picture of the question from a picture file (PNG, JPEG, GIF, BMP); a file that holds
    // none is refused with the reason.
    void setPictureFromFile(const QString& path);

signals:
    // Something the teacher should read in the status bar.
    void message(const QString& text);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void refresh();
    void showPicture(const QuestionRecord& r);
    void change(QuestionRecord record, const QString& what, int field);
    // Says `text` under the question's text and in the status bar.
    void tell(const QString& text);
    QuestionRecord current() const;
    // Text typed or pasted as the table will store it: typographic punctuation its code page
    // lacks made plain. Says in the status bar, once each, what was replaced and which
    // characters the code page cannot hold at all that `before` did not have (the problems
    // panel names their places).
    QString takeIn(const QString& text, const QString& before);
    // Where cursor position `cursor` of `text` stands once takeIn() has made it plain.
    int takenCursor(const QString& text, int cursor) const;
    void memoEdited();
    void answerEdited(const QString& text);
    void descriptionEdited(const QString& text);
    void choosePicture();
    void savePicture();

    BankDocument& document_;
    int row_ = -1;
    bool refreshing_ = false;
    QString lastMemo_;
    QPlainTextEdit* memo_;
    QComboBox* kind_;
    QComboBox* letter_;
    QLabel* letterLabel_;
    QLineEdit* answer_;
    QLabel* answerLabel_;
    QWidget* answerRow_; // the answer box, its counter and its warning
    QLabel* counter_;
    QLabel* warning_;
    QLabel* note_ = nullptr;
    QComboBox* topic_;
    QWidget* pictureBox_;
    QLabel* picture_;
    QLabel* pictureInfo_;
    QPushButton* choosePicture_;
    QPushButton* removePicture_;
    QPushButton* savePicture_;
    QLineEdit* description_;
};

} // namespace kviz::editor
