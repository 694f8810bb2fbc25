// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionCommands.h"

#include "EditorMessages.h"

#include "QuestionListModel.h"

namespace kviz::editor {

// Turns changes of the question list into steps a QUndoStack can run forwards and back. The
// constructors only gather what is needed; pushing a command runs its first redo(), so the caller
// must not change the model itself. An edit copies the old record on construction, while a removal
// gets its records when redo() takes them out. Commands hold a reference to the model, which must
// outlive them.
EditQuestionCommand::EditQuestionCommand(QuestionListModel& model, int row, QuestionRecord after,
                                         const QString& text, int field)
    : QUndoCommand(text), model_(model), row_(row), before_(model.record(row)),
      after_(std::move(after)), field_(field) {}

void EditQuestionCommand::redo() {
    model_.setRecord(row_, after_);
    emit model_.rowTouched(row_);
}

void EditQuestionCommand::undo() {
    model_.setRecord(row_, before_);
    emit model_.rowTouched(row_);
}

// The stack asks only when both ids are equal and not -1, and no other command here sets an id, so
// the cast needs no check. The id leaves out the row, which is therefore compared here.
bool EditQuestionCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const EditQuestionCommand*>(other);
    if (next->row_ != row_ || next->field_ != field_)
        return false;
    // `before_` stays that of the first step: typing "a", "ab", "abc" becomes one step that undoes
    // to the text before "a".
    after_ = next->after_;
    // The step is named by where it ended: ↓↓ in the kind is one change, to the second kind.
    setText(next->text());
    // A change that ends where it began is marked obsolete, and the stack then drops it.
    setObsolete(before_ == after_);
    return true;
}

InsertQuestionsCommand::InsertQuestionsCommand(QuestionListModel& model, int row,
                                               std::vector<QuestionRecord> records,
                                               const QString& text)
    : QUndoCommand(text), model_(model), row_(row), records_(std::move(records)) {}

void InsertQuestionsCommand::redo() {
    model_.insertRecords(row_, records_);
    emit model_.rowTouched(row_);
}

void InsertQuestionsCommand::undo() {
    model_.takeRecords(row_, int(records_.size()));
    // `row_` may now lie past the end, so the last row is named instead; an emptied list gives -1.
    emit model_.rowTouched(std::min(row_, model_.count() - 1));
}

RemoveQuestionsCommand::RemoveQuestionsCommand(QuestionListModel& model, int row, int count)
    : QUndoCommand(count == 1 ? render(msg::UndoDeleteQuestion, {QString::number(row + 1)})
                              : render(msg::UndoDeleteQuestions, {QString::number(count)})),
      model_(model), row_(row), count_(count) {}

void RemoveQuestionsCommand::redo() {
    // Kept for undo(), and filled anew on each redo.
    removed_ = model_.takeRecords(row_, count_);
    emit model_.rowTouched(std::min(row_, model_.count() - 1));
}

void RemoveQuestionsCommand::undo() {
    model_.insertRecords(row_, removed_);
    emit model_.rowTouched(row_);
}

MoveQuestionCommand::MoveQuestionCommand(QuestionListModel& model, int from, int to)
    : QUndoCommand(render(msg::UndoMoveQuestion, {QString::number(from + 1)})), model_(model),
      from_(from), to_(to) {}

void MoveQuestionCommand::redo() {
    model_.moveRecord(from_, to_);
    emit model_.rowTouched(to_);
}

void MoveQuestionCommand::undo() {
    // `to_` is the row the question ends in, so swapping the two rows is the exact way back.
    model_.moveRecord(to_, from_);
    emit model_.rowTouched(from_);
}

ReorderQuestionsCommand::ReorderQuestionsCommand(QuestionListModel& model, std::vector<int> order,
                                                 const QString& text)
    : QUndoCommand(text), model_(model), order_(std::move(order)), inverse_(order_.size()) {
    // `order` must name each row once. {2, 0, 1} gives the inverse {1, 2, 0}: old row 0 went to
    // row 1, so undo fetches it from there.
    for (std::size_t i = 0; i < order_.size(); ++i)
        inverse_[std::size_t(order_[i])] = int(i);
}

void ReorderQuestionsCommand::redo() {
    model_.permute(order_);
}

void ReorderQuestionsCommand::undo() {
    model_.permute(inverse_);
}

} // namespace kviz::editor
