// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsTableModel.h"

#include "MergedTable.h"
#include "ResultCsv.h"
#include "ResultsMessages.h"

namespace kviz::editor {

// Serves the merged test results to Qt views from two parallel stores: the merged rows, and the
// cell texts made from them once at load. Row i of one must stay row i of the other, because
// data() takes the text from the cells but the tool tip and sort value from the merged row. So
// load() and clear() change both inside one model reset.
ResultsTableModel::ResultsTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultsTableModel::load(const QString& folder, const ResultsFilter& filter) {
    // Merged before the reset begins: if reading the folder throws, the old rows and cells stay
    // whole and no reset is left open.
    MergedResults merged = mergeResultsFolder(folder, filter);
    beginResetModel();
    merged_ = std::move(merged);
    cells_.clear();
    for (const MergedResult& row : merged_.rows)
        cells_.push_back(mergedTableCells(row));
    endResetModel();
}

void ResultsTableModel::clear() {
    beginResetModel();
    merged_ = {};
    cells_.clear();
    endResetModel();
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has 0 rows.
    return parent.isValid() ? 0 : int(cells_.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(mergedTableColumns().size());
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    const TestResult& r = merged_.rows[std::size_t(index.row())].result;
    switch (role) {
    case Qt::DisplayRole:
        return cells_[std::size_t(index.row())][column];
    case Qt::TextAlignmentRole:
        return isNumberColumn(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::ToolTipRole:
        // The time column is known by its title, so this holds wherever the column stands.
        return mergedTableColumns()[column] == render(msg::ColumnWhen, {})
                   ? QVariant(spreadsheetTime(r.when) + QLatin1Char(' ') + utcOffsetText(r.when))
                   : QVariant();
    case SortRole:
        return mergedSortValue(merged_.rows[std::size_t(index.row())], column);
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Unsorted, the rows stand in the merge's order; the header numbers them in it.
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    }
    if (role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return mergedTableColumns()[section];
    return {};
}

} // namespace kviz::editor
