// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

#include <optional>

namespace kviz::editor {

// A text as the search compares it: without accents and case.
QString searchFolded(const QString& text);

// The list as the teacher narrows it: one topic or all, and the questions whose text or typed
// answer holds the searched words (without regard to case and accents: "bajt" finds "bájt").
// Sorting uses the model's sort keys, so numbers sort as numbers.
class QuestionFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit QuestionFilter(QObject* parent = nullptr);

    void setTopic(std::optional<int> topic);
    void setSearch(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    std::optional<int> topic_;
    QString search_;
};

} // namespace kviz::editor
