// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <QAbstractTableModel>

#include <utility>
#include <vector>

namespace kviz::editor {

// The questions of the open bank as the list shows them, one row per record in table order. It
// holds the records themselves; every change comes through the undo commands, so the list, the
// editor panel and the preview follow one source.
class QuestionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Number, Topic, Kind, Answer, Text, Picture, Problems, ColumnCount };
    // The value to sort by: numbers as numbers, texts folded to lower case.
    static constexpr int SortRole = Qt::UserRole;
    // The topic number of the row (a filter by topic uses it).
    static constexpr int TopicRole = Qt::UserRole + 1;
    // The question text and the typed answer, for the search.
    static constexpr int SearchRole = Qt::UserRole + 2;

    explicit QuestionListModel(const Profile& profile, QObject* parent = nullptr);

    const Profile& profile() const { return *profile_; }
    const std::vector<QuestionRecord>& records() const { return records_; }
    const QuestionRecord& record(int row) const { return records_.at(std::size_t(row)); }
    int count() const { return int(records_.size()); }

    // --- Changes; the undo commands make them. ---
    void reset(const Profile& profile, std::vector<QuestionRecord> records);
    void setRecord(int row, const QuestionRecord& record);
    void insertRecords(int row, const std::vector<QuestionRecord>& records);
    std::vector<QuestionRecord> takeRecords(int row, int count);
    void moveRecord(int from, int to);
    // Puts the records in the order `order` gives (order[i] is the old row of new row i).
    void permute(const std::vector<int>& order);

    // The findings of the bank's checks; those about a record mark its row.
    void setFindings(std::vector<bank::Finding> findings);
    const std::vector<bank::Finding>& findings() const { return findings_; }
    // The findings about one row, as the teacher reads them ("hiba: „Feladat”: ...").
    QStringList problemsOf(int row) const;
    // How many errors and warnings are about one row.
    std::pair<int, int> severityCounts(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // Any change of the records (not of the findings), after the views have been told.
    void recordsChanged();
    // An undo command changed, added or undid something at `row`: the list shows it.
    void rowTouched(int row);

private:
    QVariant display(const QuestionRecord& r, int row, int column) const;
    QVariant sortKey(const QuestionRecord& r, int row, int column) const;
    QString problemCounts(int row) const;

    const Profile* profile_;
    std::vector<QuestionRecord> records_;
    std::vector<bank::Finding> findings_;
    // Row -> the indexes in findings_ about it.
    std::vector<std::vector<int>> findingsByRow_;
};

} // namespace kviz::editor
