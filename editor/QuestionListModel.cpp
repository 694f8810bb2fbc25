// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionListModel.h"

#include "EditorMessages.h"

#include "QuestionKinds.h"

#include <QBrush>
#include <QColor>

namespace kviz::editor {

// Holds the bank's records and the findings about them, and serves both to the views.
// `findingsByRow_` runs parallel to `records_`, one entry per row with indexes into `findings_`,
// so whatever adds, removes or reorders rows must change both. Row changes keep Qt's order:
// announce, change the vectors, close the announcement, then emit recordsChanged(), so listeners
// find a finished state. The profile is kept as a pointer and must live as long as the model uses
// it.
QuestionListModel::QuestionListModel(const Profile& profile, QObject* parent)
    : QAbstractTableModel(parent), profile_(&profile) {}

void QuestionListModel::reset(const Profile& profile, std::vector<QuestionRecord> records) {
    beginResetModel();
    profile_ = &profile;
    records_ = std::move(records);
    findings_.clear();
    // Each row gets an empty list, as severityCounts() looks up its row without a range check.
    findingsByRow_.assign(records_.size(), {});
    endResetModel();
    emit recordsChanged();
}

void QuestionListModel::setRecord(int row, const QuestionRecord& record) {
    // `at` throws on a row outside the list, before any signal is sent.
    records_.at(std::size_t(row)) = record;
    // The whole row is reported, since one record feeds nearly every column.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit recordsChanged();
}

void QuestionListModel::insertRecords(int row, const std::vector<QuestionRecord>& records) {
    // With nothing to insert, the last row below would come before the first, a range Qt does not
    // accept.
    if (records.empty())
        return;
    // Qt wants the last row included: two records at row 5 are rows 5 to 6.
    beginInsertRows({}, row, row + int(records.size()) - 1);
    records_.insert(records_.begin() + row, records.begin(), records.end());
    findingsByRow_.insert(findingsByRow_.begin() + row, records.size(), {});
    endInsertRows();
    emit recordsChanged();
}

std::vector<QuestionRecord> QuestionListModel::takeRecords(int row, int count) {
    if (count <= 0)
        return {};
    // Inclusive again: three records from row 2 are rows 2 to 4.
    beginRemoveRows({}, row, row + count - 1);
    const auto first = records_.begin() + row;
    // Copied out before the erase, which ends the life of the originals; the undo command puts
    // these back.
    std::vector<QuestionRecord> taken(first, first + count);
    records_.erase(first, first + count);
    findingsByRow_.erase(findingsByRow_.begin() + row, findingsByRow_.begin() + row + count);
    endRemoveRows();
    emit recordsChanged();
    return taken;
}

void QuestionListModel::moveRecord(int from, int to) {
    if (from == to)
        return;
    // Qt counts the destination before the move: one past `to` when moving down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    // `to` counts the rows as they are after the move, so the record is erased first and then
    // inserted at `to`. In A B C D, moving 0 to 2 leaves B C D and then gives B C A D, while Qt is
    // told destination 3.
    const QuestionRecord moved = records_[std::size_t(from)];
    records_.erase(records_.begin() + from);
    records_.insert(records_.begin() + to, moved);
    auto marks = std::move(findingsByRow_[std::size_t(from)]);
    findingsByRow_.erase(findingsByRow_.begin() + from);
    findingsByRow_.insert(findingsByRow_.begin() + to, std::move(marks));
    endMoveRows();
    emit recordsChanged();
}

// `order` must hold every row exactly once: records are moved out of the old vector, so a repeated
// row would yield an emptied record and a left-out one would be lost.
void QuestionListModel::permute(const std::vector<int>& order) {
    emit layoutAboutToBeChanged();
    std::vector<QuestionRecord> records;
    records.reserve(order.size());
    for (int old : order)
        records.push_back(std::move(records_[std::size_t(old)]));
    records_ = std::move(records);
    findingsByRow_.assign(records_.size(), {});
    // Fetched only after layoutAboutToBeChanged(), because views and proxies may create persistent
    // indexes in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newRowOf(order.size());
    // The inverse of `order`, from old row to new. {1, 2, 0} gives {2, 0, 1}: a selection on old
    // row 0 follows its question to row 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        newRowOf[std::size_t(order[i])] = int(i);
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after << index(newRowOf[std::size_t(i.row())], i.column());
    // Must come before layoutChanged(), when the views read their persistent indexes again.
    changePersistentIndexList(before, after);
    emit layoutChanged();
    emit recordsChanged();
}

void QuestionListModel::setFindings(std::vector<bank::Finding> findings) {
    // Most keystrokes change no finding: then the list and the panel have nothing to redraw.
    if (findings == findings_ && findingsByRow_.size() == records_.size())
        return;
    findings_ = std::move(findings);
    findingsByRow_.assign(records_.size(), {});
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        // Findings count records from 1, rows from 0. One about the whole bank has no row; it
        // stays in `findings_` but marks nothing.
        const int row = findings_[i].record - 1;
        if (row >= 0 && row < count())
            findingsByRow_[std::size_t(row)].push_back(int(i));
    }
    // An empty list has no first or last row to build the range from.
    if (!records_.empty())
        emit dataChanged(index(0, Problems), index(count() - 1, Problems));
}

QStringList QuestionListModel::problemsOf(int row) const {
    QStringList problems;
    // A row outside the list, such as -1 for no selection, gives an empty list.
    if (row < 0 || row >= int(findingsByRow_.size()))
        return problems;
    for (int i : findingsByRow_[std::size_t(row)]) {
        const bank::Finding& f = findings_[std::size_t(i)];
        problems << QStringLiteral("%1: %2").arg(bank::severityName(f.severity),
                                                 describeFinding(f));
    }
    return problems;
}

std::pair<int, int> QuestionListModel::severityCounts(int row) const {
    int errors = 0;
    int warnings = 0;
    for (int i : findingsByRow_[std::size_t(row)])
        ++(findings_[std::size_t(i)].severity == bank::Severity::Error ? errors : warnings);
    return {errors, warnings};
}

// Words, not signs: a screen reader reads the column as the teacher sees it.
QString QuestionListModel::problemCounts(int row) const {
    const auto [errors, warnings] = severityCounts(row);
    // A count of zero is left out, so a row without findings shows an empty cell.
    QStringList parts;
    if (errors > 0)
        parts << render(msg::CountErrors, {QString::number(errors)});
    if (warnings > 0)
        parts << render(msg::CountWarnings, {QString::number(warnings)});
    return parts.join(QStringLiteral(", "));
}

int QuestionListModel::rowCount(const QModelIndex& parent) const {
    // A table has no tree below its cells, so a valid parent has no rows.
    return parent.isValid() ? 0 : count();
}

int QuestionListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::display(const QuestionRecord& r, int row, int column) const {
    switch (column) {
    case Number:
        return row + 1;
    case Topic:
        return topicName(*profile_, r.tema);
    case Kind:
        return kindName(r.valasz);
    case Answer:
        return rightAnswerText(r);
    case Text:
        return firstLine(r.memo);
    case Picture:
        return r.kep.isEmpty() ? QString() : render(msg::ListHasPicture, {});
    case Problems:
        return problemCounts(row);
    default:
        return {};
    }
}

QVariant QuestionListModel::sortKey(const QuestionRecord& r, int row, int column) const {
    switch (column) {
    case Number:
        return row;
    case Topic:
        // A missing number sorts as a very low one, which puts questions without a topic ahead of
        // the numbered ones; the kind below does the same.
        return r.tema.value_or(-1e9);
    case Kind:
        return r.valasz.value_or(-1e9);
    case Picture:
        // The size in bytes: questions without a picture come first as 0, the others by the size
        // of their data.
        return r.kep.size();
    case Problems: {
        // Errors weigh more than any number of warnings.
        const auto [errors, warnings] = severityCounts(row);
        // Two errors and three warnings give 200003, while seven warnings alone give 7.
        return errors * 100000 + warnings;
    }
    default:
        // The remaining columns, the answer and the text, sort by what they show, in lower case.
        return display(r, row, column).toString().toLower();
    }
}

QVariant QuestionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const int row = index.row();
    const QuestionRecord& r = records_[std::size_t(row)];
    switch (role) {
    case Qt::DisplayRole:
        return display(r, row, index.column());
    case SortRole:
        return sortKey(r, row, index.column());
    case TopicRole:
        // An invalid value means no topic, which QuestionFilter tells apart from a topic number.
        return r.tema ? QVariant(*r.tema) : QVariant();
    case SearchRole:
        // The line break keeps the last word of the text from running into the first of the typed
        // answer.
        return r.memo + QLatin1Char('\n') + r.szoveg;
    case Qt::ToolTipRole:
        if (index.column() == Problems || index.column() == Number) {
            const QStringList problems = problemsOf(row);
            return problems.isEmpty() ? QVariant() : problems.join(QLatin1Char('\n'));
        }
        // The cell shows only the first line, so the tooltip carries the whole text.
        if (index.column() == Text)
            return r.memo;
        return {};
    case Qt::ForegroundRole:
        if (index.column() == Problems) {
            const auto [errors, warnings] = severityCounts(row);
            // Errors are tested first, so a row with both gets the error colour.
            if (errors > 0)
                return QBrush(QColor(0xb0, 0x00, 0x00));
            if (warnings > 0)
                return QBrush(QColor(0x8a, 0x5a, 0x00));
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    // Must follow the order of the Column enum; the assertion below checks only how many there
    // are, not their order.
    static const ErrorKind* const names[] = {&msg::ListNumber,  &msg::ListTopic, &msg::ListKind,
                                             &msg::ListAnswer,  &msg::ListText,  &msg::ListPicture,
                                             &msg::ListProblems};
    static_assert(std::size(names) == ColumnCount);
    return section >= 0 && section < ColumnCount ? render(*names[section], {}) : QVariant();
}

} // namespace kviz::editor
