// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ResultsMerge.h"

#include <QAbstractTableModel>

namespace kviz::editor {

// The lab's merged test results as a table: the columns and cells kerdesbank eredmenyek prints,
// in the merge's order. Sorting by a column sorts by its value (times as times, numbers as
// numbers); SortRole gives that value.
class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit ResultsTableModel(QObject* parent = nullptr);

    // Reads `folder` anew with `filter`. Throws ResultsError when the folder cannot be read.
    void load(const QString& folder, const ResultsFilter& filter);
    void clear();

    const MergedResults& merged() const { return merged_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    MergedResults merged_;
    std::vector<QStringList> cells_;
};

} // namespace kviz::editor
