// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace kviz::editor {

class ResultsTableModel;

// "Eredmények": the lab's test results from the results folder, merged as kerdesbank eredmenyek
// merges them, narrowed by days, program and searched words, sortable by any column, and saved as
// one CSV file. The view is by pupil, by class or by question, the same tables kerdesbank prints,
// with what their marks mean under them; Enter or a double click on a question asks the editor to
// open it. Damaged files and lines are listed under the table. The folder is remembered; the
// first time it is the one the alias "eredmenyek" names, if any.
class ResultsWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    QString folder() const { return folder_; }
    // Reads `folder` (and remembers it); a folder that cannot be read is said in the status bar.
    void setFolder(const QString& folder);
    // Reads the folder again with the filters in force.
    void reload();
    // Writes the table as it is merged and filtered by days and program into `path`. Returns
    // false after showing why it could not.
    bool exportTo(const QString& path);

    QTableView* table() const { return table_; }
    ResultsTableModel* model() const { return model_; }
    QSortFilterProxyModel* view() const { return proxy_; }
    QListWidget* skippedLines() const { return skipped_; }
    QCheckBox* fromEnabled() const { return fromOn_; }
    QDateEdit* fromDate() const { return from_; }
    QCheckBox* toEnabled() const { return toOn_; }
    QDateEdit* toDate() const { return to_; }
    QComboBox* program() const { return program_; }
    QLineEdit* search() const { return search_; }
    // 0: by pupil, 1: by class, 2: by question.
    QComboBox* viewChoice() const { return viewChoice_; }
    // The table of the view by class or by question, while one of them is chosen.
    QTableView* otherTable() const { return otherTable_; }
    QStandardItemModel* otherModel() const { return otherModel_; }

signals:
    // A question of the view by question was chosen (Enter or a double click): its program, its
    // record number and the first line of its text, as the tests asked it.
    void questionChosen(const QString& program, int record, const QString& text);

private:
    void chooseFolder();
    void chooseExportFile();
    void updateStatus();
    void showView();
    void otherActivated(const QModelIndex& index);

    QString folder_;
    ResultsTableModel* model_;
    QSortFilterProxyModel* proxy_;
    QTableView* table_;
    QListWidget* skipped_;
    QCheckBox* fromOn_;
    QDateEdit* from_;
    QCheckBox* toOn_;
    QDateEdit* to_;
    QComboBox* program_;
    QLineEdit* search_;
    QLabel* summary_;
    QLabel* note_;
    QComboBox* viewChoice_;
    QTableView* otherTable_;
    QStandardItemModel* otherModel_;
    QSortFilterProxyModel* otherProxy_;
};

} // namespace kviz::editor
