// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryQuestionSource.h"

#include <QUndoCommand>

#include <vector>

namespace kviz::editor {

class QuestionListModel;

// One undoable change of the bank each. Commands name rows; every change of the rows goes through
// the one undo stack, so a row means the same record when its command is undone or redone. Each
// one tells the model which row it touched, so the list can show it.

// A change of one question. Changes of the same field of the same question in a row (typing)
// merge into one step.
class EditQuestionCommand : public QUndoCommand {
public:
    // `field` is any small number naming what changed (or -1: never merges).
    EditQuestionCommand(QuestionListModel& model, int row, QuestionRecord after,
                        const QString& text, int field = -1);
    void redo() override;
    void undo() override;
    int id() const override { return field_ < 0 ? -1 : 1000 + field_; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    QuestionListModel& model_;
    int row_;
    QuestionRecord before_;
    QuestionRecord after_;
    int field_;
};

// New questions (added, duplicated, imported) before `row`.
class InsertQuestionsCommand : public QUndoCommand {
public:
    InsertQuestionsCommand(QuestionListModel& model, int row, std::vector<QuestionRecord> records,
                           const QString& text);
    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int row_;
    std::vector<QuestionRecord> records_;
};

// `count` questions from `row` deleted.
class RemoveQuestionsCommand : public QUndoCommand {
public:
    RemoveQuestionsCommand(QuestionListModel& model, int row, int count);
    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int row_;
    int count_;
    std::vector<QuestionRecord> removed_;
};

// One question moved from row `from` to row `to`.
class MoveQuestionCommand : public QUndoCommand {
public:
    MoveQuestionCommand(QuestionListModel& model, int from, int to);
    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    int from_;
    int to_;
};

// All questions in a new order: order[i] is the old row of new row i.
class ReorderQuestionsCommand : public QUndoCommand {
public:
    ReorderQuestionsCommand(QuestionListModel& model, std::vector<int> order, const QString& text);
    void redo() override;
    void undo() override;

private:
    QuestionListModel& model_;
    std::vector<int> order_;
    std::vector<int> inverse_;
};

} // namespace kviz::editor
