// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultsWindow.h"

#include "ActionTable.h"
#include "EditorMessages.h"
#include "EditorSettings.h"
#include "Error.h"
#include "MergedTable.h"
#include "Paths.h"
#include "Profile.h"
#include "ResultSink.h"
#include "ResultsMerge.h"
#include "ResultsMessages.h"
#include "ResultsTableModel.h"
#include "ResultsViews.h"
#include "SystemErrors.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace kviz::editor {

namespace {

// The widest a column grows to, in average characters: a question's long first line is cut
// (its cell's tooltip shows it whole) so that the columns after it stay in sight.
constexpr int kWidestColumn = 45;

// Widths are measured from the rows now in the model, so call this after they are filled; widths
// the teacher dragged are replaced. The cap can only narrow a column: at 7 pixels an average
// character it is 315, so a column of 500 shrinks to 315 and one of 80 stays at 80.
void fitColumns(QTableView* table) {
    table->resizeColumnsToContents();
    const int widest = table->fontMetrics().averageCharWidth() * kWidestColumn;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        table->setColumnWidth(c, std::min(table->columnWidth(c), widest));
}

// The folder of the last time, or the one the alias file names for the programs.
QString startingFolder() {
    // A remembered folder wins over the alias file, which is then not read at all.
    const QString remembered = EditorSettings().resultsFolder();
    if (!remembered.isEmpty())
        return remembered;
    // An alias file that names no folder ends like a broken one, in an empty string; reload()
    // answers that by asking the teacher to choose a folder.
    try {
        return resultsFolderFromAliases().value_or(QString());
    } catch (const Error&) {
        return {}; // a broken alias file is the programs' concern; the teacher picks the folder
    }
}

} // namespace

// The pupils' table reads the merged results through one proxy; the views by class and by question
// share a second table, whose model showView() refills from the same results. The models belong to
// the window from the start, while the widgets get their parents when they enter the splitter and
// the layouts. The first load comes at the very end, since it touches nearly all that is set up
// before it.
ResultsWindow::ResultsWindow(QWidget* parent)
    : QMainWindow(parent), model_(new ResultsTableModel(this)),
      proxy_(new QSortFilterProxyModel(this)), table_(new QTableView), skipped_(new QListWidget),
      fromOn_(new QCheckBox(QStringLiteral("&Ettől:"))), from_(new QDateEdit(QDate::currentDate())),
      toOn_(new QCheckBox(QStringLiteral("E&ddig:"))), to_(new QDateEdit(QDate::currentDate())),
      program_(new QComboBox), search_(new QLineEdit), summary_(new QLabel), note_(new QLabel),
      viewChoice_(new QComboBox), otherTable_(new QTableView),
      otherModel_(new QStandardItemModel(this)), otherProxy_(new QSortFilterProxyModel(this)) {
    setWindowTitle(QStringLiteral("Eredmények"));
    setObjectName(QStringLiteral("resultsWindow"));

    proxy_->setSourceModel(model_);
    // Sorting compares the values the model gives under its own sort role instead of the displayed
    // text.
    proxy_->setSortRole(ResultsTableModel::SortRole);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Key column -1 makes the search look in all columns, so a row stays when any one of its cells
    // contains the text.
    proxy_->setFilterKeyColumn(-1);
    table_->setModel(proxy_);
    // Turning sorting on sorts at once by the header's present indicator; the indicator of -1 set
    // next puts the proxy back into its source's order.
    table_->setSortingEnabled(true);
    // Unsorted until the teacher clicks a column: the merge's own order, attempts together.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    // Tab leaves the table for the next control; the arrows move within it.
    table_->setTabKeyNavigation(false);
    // One line a row: a long text ends in "…", its tooltip shows it whole.
    table_->setWordWrap(false);
    table_->setAccessibleName(QStringLiteral("Az eredmények tanulónként"));
    skipped_->setAccessibleName(QStringLiteral("Kihagyott hibás sorok"));
    skipped_->hide();

    // This proxy filters but does not sort, as its table leaves sorting off: the rows keep the
    // order in which showView() appends them.
    otherProxy_->setSourceModel(otherModel_);
    otherProxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    otherProxy_->setFilterKeyColumn(-1);
    otherTable_->setModel(otherProxy_);
    otherTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    otherTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    otherTable_->setAlternatingRowColors(true);
    otherTable_->setTabKeyNavigation(false);
    otherTable_->setWordWrap(false);
    otherTable_->hide();
    // Enter and a double click alike (the view's activation).
    connect(otherTable_, &QTableView::activated, this, &ResultsWindow::otherActivated);

    // What the marks of the view mean, under its table.
    note_->setWordWrap(true);
    note_->hide();

    auto* split = new QSplitter(Qt::Vertical);
    // Neither table nor the list can be dragged down to nothing. The stretch factors go by
    // position: spare height goes to whichever table is visible, not to the list of skipped lines.
    split->setChildrenCollapsible(false);
    split->addWidget(table_);
    split->addWidget(otherTable_);
    split->addWidget(skipped_);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 4);

    // The filters, in the order Tab walks them, each named by its label.
    viewChoice_->addItems({QStringLiteral("Tanulónként"), QStringLiteral("Osztályonként"),
                           QStringLiteral("Kérdésenként")});
    viewChoice_->setAccessibleName(QStringLiteral("Nézet"));
    // Both dates start greyed out, in step with their unticked boxes; the toggled connections
    // further down keep the two together.
    for (QDateEdit* d : {from_, to_}) {
        d->setCalendarPopup(true);
        // As the table writes its dates, and as kerdesbank's --tol and --ig take them.
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setEnabled(false);
        // The whole date beside the calendar's button, in any font.
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("8888-88-88")) +
                           d->fontMetrics().height() * 3);
    }
    fromOn_->setAccessibleName(QStringLiteral("Csak ettől a naptól"));
    toOn_->setAccessibleName(QStringLiteral("Csak eddig a napig"));
    from_->setAccessibleName(QStringLiteral("Ettől a naptól"));
    to_->setAccessibleName(QStringLiteral("Eddig a napig"));
    // This entry carries no data, unlike those of the profiles, so reload() gets an empty program
    // name from it.
    program_->addItem(QStringLiteral("Minden program"));
    for (const Profile* p : allProfiles())
        program_->addItem(p->program, p->program);
    program_->setAccessibleName(QStringLiteral("Program"));
    search_->setPlaceholderText(QStringLiteral("név, osztály, gép, téma…"));
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(QStringLiteral("Keresés"));
    search_->setMinimumWidth(search_->fontMetrics().horizontalAdvance(QStringLiteral("m")) * 20);

    auto* filters = new QHBoxLayout;
    // The buddy makes the label's Alt letter, marked by the ampersand, move the keyboard into the
    // field.
    const auto labelled = [filters](const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        filters->addWidget(label);
        filters->addWidget(field);
    };
    labelled(QStringLiteral("&Nézet:"), viewChoice_);
    filters->addSpacing(12);
    // The list's type is spelled out because check boxes and date fields are different pointer
    // types, from which no common one can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{fromOn_, from_, toOn_, to_})
        filters->addWidget(w);
    filters->addSpacing(12);
    labelled(QStringLiteral("&Program:"), program_);
    filters->addSpacing(12);
    labelled(QStringLiteral("&Keresés:"), search_);
    filters->setStretchFactor(search_, 1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->addLayout(filters);
    column->addWidget(split, 1);
    column->addWidget(note_);
    setCentralWidget(central);

    auto* tools = addToolBar(QStringLiteral("Eredmények"));
    tools->setObjectName(QStringLiteral("resultsTools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QString file = QStringLiteral("resultsFile");
    const auto onBar = OnToolBar::Yes;
    // clang-format off
    buildActions(this, {{file, QStringLiteral("&Fájl")}}, {
        {file, QStringLiteral("&Mappa…"), {QKeySequence::Open}, {}, onBar,
         [this] { chooseFolder(); }, nullptr, QStringLiteral("Az eredmények mappájának kiválasztása")},
        {file, QStringLiteral("&Frissítés"), {QKeySequence::Refresh}, {}, onBar,
         [this] { reload(); }, nullptr, QStringLiteral("A mappa újraolvasása")},
        {file, QStringLiteral("Mentés &CSV-fájlba…"), {QKeySequence::Save}, {}, onBar,
         [this] { chooseExportFile(); }, nullptr,
         QStringLiteral("A tanulónkénti táblázat mentése egy CSV-fájlba")},
        {file},
        {file, QStringLiteral("&Bezárás"), {QKeySequence::Close}, {}, OnToolBar::No,
         [this] { close(); }},
    }, tools);
    // clang-format on
    // The tool bar's buttons are reached by Tab as every other control of the window.
    for (QAction* a : tools->actions())
        tools->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);

    // Connected only now that the boxes are filled: the first entry added moves a combo box's
    // index from -1 to 0, and that signal would start showView() or reload() in the middle of the
    // setup.
    connect(viewChoice_, &QComboBox::currentIndexChanged, this, &ResultsWindow::showView);
    connect(fromOn_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(toOn_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    for (QCheckBox* c : {fromOn_, toOn_})
        connect(c, &QCheckBox::toggled, this, &ResultsWindow::reload);
    for (QDateEdit* d : {from_, to_})
        connect(d, &QDateEdit::dateChanged, this, &ResultsWindow::reload);
    connect(program_, &QComboBox::currentIndexChanged, this, &ResultsWindow::reload);
    // The search goes to both proxies, whichever table is visible, so it still holds after a
    // change of view. It reads no file again, unlike the dates and the program, which go through
    // reload().
    connect(search_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
    connect(search_, &QLineEdit::textChanged, otherProxy_,
            &QSortFilterProxyModel::setFilterFixedString);
    // A search changes which rows the proxy lets through, so the count in the status bar follows
    // the proxy's signals, not the model's.
    connect(proxy_, &QAbstractItemModel::rowsInserted, this, &ResultsWindow::updateStatus);
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &ResultsWindow::updateStatus);
    connect(proxy_, &QAbstractItemModel::modelReset, this, &ResultsWindow::updateStatus);
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &ResultsWindow::updateStatus);

    statusBar()->addPermanentWidget(summary_);
    resize(1100, 600);
    setFolder(startingFolder());
}

// An empty folder is not stored, so it cannot wipe out a remembered one, but reload() still runs
// to show the prompt.
void ResultsWindow::setFolder(const QString& folder) {
    folder_ = folder;
    if (!folder.isEmpty())
        EditorSettings().setResultsFolder(folder);
    reload();
}

// Reads the folder again with the present filters and then renews all that depends on the result:
// the skipped lines, the column widths, the chosen view and the summary. The order matters, as
// showView() and updateStatus() take their data from the model loaded here.
void ResultsWindow::reload() {
    skipped_->clear();
    if (folder_.isEmpty()) {
        model_->clear();
        statusBar()->showMessage(
            QStringLiteral("Válassza ki az eredmények mappáját (Mappa…): ahová a programok az "
                           "[eredmenyek] alias szerint írnak."));
        updateStatus();
        return;
    }
    // A bound whose box is not ticked keeps the filter's default, whatever date its greyed-out
    // field shows.
    ResultsFilter filter;
    if (fromOn_->isChecked())
        filter.from = from_->date();
    if (toOn_->isChecked())
        filter.to = to_->date();
    filter.program = program_->currentData().toString();
    try {
        model_->load(folder_, filter);
        statusBar()->clearMessage();
    } catch (const Error& e) {
        // Without this, the rows of an earlier load could stay on screen beneath the message that
        // this one failed. The steps below run after a failure too, so the views follow the
        // emptied model.
        model_->clear();
        statusBar()->showMessage(e.message());
    }
    for (const SkippedLine& s : model_->merged().skipped)
        skipped_->addItem(describeSkipped(s));
    skipped_->setVisible(skipped_->count() > 0);
    fitColumns(table_);
    showView();
    updateStatus();
}

// The views by class and by question are computed from all the loaded rows, not from those the
// search leaves. The search therefore hides finished lines of these tables and never changes the
// figures in them.
void ResultsWindow::showView() {
    // The numbers follow the order in which the constructor added the entries: 0 by pupil, 1 by
    // class, 2 by question. otherActivated() relies on the 2 as well.
    const int view = viewChoice_->currentIndex();
    table_->setVisible(view == 0);
    otherTable_->setVisible(view != 0);
    const std::vector<MergedResult>& rows = model_->merged().rows;
    QString note;
    if (view == 0) {
        note = pupilView(rows).note;
    } else {
        const ResultsTable t = view == 1 ? classView(rows) : questionView(questionStats(rows));
        // Clearing drops the headers along with the rows, so the labels are set anew each time;
        // the two views have their own columns.
        otherModel_->clear();
        otherModel_->setHorizontalHeaderLabels(t.columns);
        for (const QStringList& cells : t.rows) {
            QList<QStandardItem*> items;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                auto* item = new QStandardItem(cells[c]);
                // The flags go by column, so there must be one for every cell of a row.
                if (t.numeric[std::size_t(c)])
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // A text of 45 characters gets no tooltip, one of 46 does.
                if (cells[c].size() > kWidestColumn)
                    item->setToolTip(cells[c]); // shown whole where the column cuts it
                items << item;
            }
            otherModel_->appendRow(items);
        }
        fitColumns(otherTable_);
        otherTable_->setAccessibleName(view == 1 ? QStringLiteral("Az eredmények osztályonként")
                                                 : QStringLiteral("Az eredmények kérdésenként"));
        note = t.note;
        if (view == 2)
            note += QStringLiteral(" Egy kérdésen Enter vagy dupla kattintás: megnyitja a "
                                   "Kérdésszerkesztőben.");
    }
    // Trimming removes the space that starts the hint about questions when the view has no note of
    // its own.
    note_->setText(note.trimmed());
    note_->setVisible(!note_->text().isEmpty());
    // A screen reader gets the note with the table it explains.
    QTableView* shown = view == 0 ? table_ : otherTable_;
    shown->setAccessibleDescription(note_->text());
}

// Only a line of the view by question leads anywhere; activating a class does nothing.
void ResultsWindow::otherActivated(const QModelIndex& index) {
    if (viewChoice_->currentIndex() != 2 || !index.isValid())
        return;
    // The search shifts row numbers: if it leaves only the model's row 7, the table shows that as
    // row 0, and it must be mapped back before the cells are read.
    const int row = otherProxy_->mapToSource(index).row();
    // The view by question: the program in the first column, the record in the third, the
    // question's first line in the fourth.
    emit questionChosen(otherModel_->item(row, 0)->text(),
                        otherModel_->item(row, 2)->text().toInt(),
                        otherModel_->item(row, 3)->text());
}

// With 40 results loaded and 12 matching the search, the text begins "12 eredmény (a keresés 40
// közül)"; when all match, the bracket is left out. The count is of single results in every view,
// never of classes or questions.
void ResultsWindow::updateStatus() {
    QString text = QStringLiteral("%1 eredmény").arg(proxy_->rowCount());
    if (proxy_->rowCount() != model_->rowCount())
        text += QStringLiteral(" (a keresés %1 közül)").arg(model_->rowCount());
    // The path is filled in last, so a percent sign and digit in a folder's name is not taken for
    // a placeholder.
    if (!folder_.isEmpty())
        text +=
            QStringLiteral(" · %1 fájl · %2").arg(model_->merged().files).arg(shownPath(folder_));
    if (!model_->merged().skipped.empty())
        text += QStringLiteral(" · %1 hibás sor kihagyva").arg(model_->merged().skipped.size());
    summary_->setText(text);
}

void ResultsWindow::chooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Az eredmények mappája"), folder_);
    // A cancelled dialog returns an empty string, and the present folder stays.
    if (!chosen.isEmpty())
        setFolder(chosen);
}

void ResultsWindow::chooseExportFile() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Az eredmények mentése"),
                                     QDir::home().filePath(QStringLiteral("eredmenyek.csv")),
                                     QStringLiteral("CSV-fájl (*.csv)"));
    if (!path.isEmpty())
        exportTo(path);
}

// Returns false once the teacher has been told why nothing was saved. The folders are compared in
// canonical form, so a link or a ".." leading to the results folder is recognised too; the
// target's folder is compared, since the file itself need not exist yet.
bool ResultsWindow::exportTo(const QString& path) {
    // Written into the results folder, the file would be read as one more machine's.
    if (!folder_.isEmpty() && QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath() ==
                                  QFileInfo(folder_).canonicalFilePath()) {
        QMessageBox::warning(this, windowTitle(), kviz::render(msg::MergedFileInResultsFolder, {}));
        return false;
    }
    // What the search shows, in the order shown.
    std::vector<MergedResult> rows;
    // The pupils' proxy is walked even while another view is shown. Each of its rows is mapped
    // back to the model's row, which serves as the index into the merged results, so the two must
    // stay in the same order.
    for (int i = 0; i < proxy_->rowCount(); ++i)
        rows.push_back(
            model_->merged().rows[std::size_t(proxy_->mapToSource(proxy_->index(i, 0)).row())]);
    // The bytes go to a temporary file that takes the target's place only in commit(), so a
    // failure on the way leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray bytes = mergedResultsCsv(rows);
    // Cleared so that an error left by some earlier call is not reported as the cause of this one.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QMessageBox::critical(
            this, windowTitle(),
            kviz::render(msg::MergedFileNotWritten, {shownPath(path), fileCause(file, errno)}));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Kész: %1 eredmény a(z) „%2” fájlban.")
                                 .arg(rows.size())
                                 .arg(shownPath(path)),
                             8000);
    return true;
}

} // namespace kviz::editor
