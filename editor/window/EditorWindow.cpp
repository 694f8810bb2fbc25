// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorWindow.h"

#include "ActionTable.h"
#include "BankError.h"
#include "BankFiles.h"
#include "BankLock.h"
#include "CodePageChoice.h"
#include "CodePageDialog.h"
#include "EditorMessages.h"
#include "EditorSettings.h"
#include "Error.h"
#include "GuideWindow.h"
#include "ImportDialog.h"
#include "PanelComboBox.h"
#include "Paths.h"
#include "PreviewPane.h"
#include "PrintDialog.h"
#include "QuestionClipboard.h"
#include "QuestionFilter.h"
#include "QuestionKinds.h"
#include "QuestionPanel.h"
#include "QuestionTableOpener.h"
#include "ResultsWindow.h"
#include "SafeSave.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <random>

namespace kviz::editor {

namespace {

// Runs the question editor's main window over one BankDocument: the list shows its records through
// a filter, and the fields, the preview and the problem list follow the current row and the
// model's signals. List positions and record rows differ once the list is sorted or filtered, so
// the methods pass the document's row numbers around and map them through the filter where they
// touch the list. Menu commands that open another bank first ask maySafelyDiscard, then reach
// openLocked, which settles with other editors' locks. The document reports failures by throwing,
// and the methods here turn them into message boxes.
const QString kTitle = QStringLiteral("Kérdésszerkesztő");

// askProgram finds the chosen program again by this text, so no two profiles may share a label.
QString programLabel(const Profile& p) {
    return QStringLiteral("%1 (%2. osztály)").arg(p.program).arg(p.grade);
}

} // namespace

// The order of the steps matters: the docks and actions must exist before bankOpened() at the end,
// because it reaches currentChanged, which enables and disables the kept actions. The child
// widgets come from the initializer list, as createDocks and createActions use them already.
EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent), document_(olvenarProfile(), this), filter_(new QuestionFilter(this)),
      list_(new QTableView(this)), topicFilter_(new PanelComboBox(this)),
      search_(new QLineEdit(this)), panel_(new QuestionPanel(document_, this)),
      preview_(new PreviewPane(this)), problems_(new QListWidget(this)),
      summary_(new QLabel(this)) {
    setWindowIcon(QIcon(QStringLiteral(":/kviz/icon.png")));
    filter_->setSourceModel(&document_.model());

    list_->setModel(filter_);
    list_->setObjectName(QStringLiteral("questionList"));
    list_->setAccessibleName(QStringLiteral("Kérdések"));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSortingEnabled(true);
    // This is the state currentChanged calls unsorted, the one in which it lets questions be moved
    // up and down.
    list_->sortByColumn(QuestionListModel::Number, Qt::AscendingOrder);
    list_->setWordWrap(false);
    list_->setAlternatingRowColors(true);
    list_->verticalHeader()->hide();
    // Uniform rows keep 10 000 questions quick to scroll.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    // The question's text is what the teacher reads the list by: it keeps its room, the short
    // columns are as wide as their words, and the list stays wide enough for both.
    QHeaderView* header = list_->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QuestionListModel::Text, QHeaderView::Stretch);
    const QFontMetrics metrics = list_->fontMetrics();
    // Widths come from sample words measured in the list's own font, so a larger font widens the
    // columns with it.
    const auto wide = [&](const QString& sample) { return metrics.horizontalAdvance(sample) + 16; };
    list_->setColumnWidth(QuestionListModel::Number, wide(QStringLiteral("Sorszám")) + 12);
    list_->setColumnWidth(QuestionListModel::Topic, wide(QStringLiteral("2. Imagine Logo")));
    // The column must fit the longest kind name: names 80 and 120 pixels wide give 120 + 16 = 136.
    int kindWidth = 0;
    for (int kind : questionKinds())
        kindWidth = std::max(kindWidth, wide(kindName(kind)));
    list_->setColumnWidth(QuestionListModel::Kind, kindWidth);
    list_->setColumnWidth(QuestionListModel::Answer, wide(QStringLiteral("A helyes válasz")));
    list_->setColumnWidth(QuestionListModel::Picture, wide(QStringLiteral("Kép")));
    list_->setColumnWidth(QuestionListModel::Problems, wide(QStringLiteral("Hibák")) + 12);
    // The stretched text column is left out of the sum, since its width is whatever remains; its
    // room is counted in average characters instead. The scroll bar and both frame edges are
    // added, or they would be taken from the text: columns of 500, text of 300, a bar of 15 and a
    // frame of 1 give 500 + 300 + 15 + 2 = 817.
    int fixedColumns = 0;
    for (int c = 0; c < QuestionListModel::ColumnCount; ++c)
        if (c != QuestionListModel::Text)
            fixedColumns += list_->columnWidth(c);
    list_->setMinimumWidth(fixedColumns + kTextColumnRoom * metrics.averageCharWidth() +
                           list_->verticalScrollBar()->sizeHint().width() +
                           2 * list_->frameWidth());

    search_->setPlaceholderText(QStringLiteral("Keresés a kérdésekben és válaszokban"));
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(QStringLiteral("Keresés"));
    topicFilter_->setAccessibleName(QStringLiteral("Témakör szűrése"));
    auto* listBox = new QWidget(this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* filterRow = new QHBoxLayout;
    auto* topicLabel = new QLabel(QStringLiteral("Té&makör:"), listBox);
    // The buddy is what the label's mnemonic leads to: Alt+M goes to the topic box, and Alt+E to
    // the search box below.
    topicLabel->setBuddy(topicFilter_);
    auto* searchLabel = new QLabel(QStringLiteral("K&eresés:"), listBox);
    searchLabel->setBuddy(search_);
    filterRow->addWidget(topicLabel);
    filterRow->addWidget(topicFilter_, 1);
    filterRow->addWidget(searchLabel);
    filterRow->addWidget(search_, 2);
    listLayout->addLayout(filterRow);
    listLayout->addWidget(list_, 1);

    panelScroll_ = new QScrollArea(this);
    panelScroll_->setObjectName(QStringLiteral("fieldsScroll"));
    panelScroll_->setWidget(panel_);
    panelScroll_->setWidgetResizable(true);
    panelScroll_->setFrameShape(QFrame::NoFrame);
    // The field the keyboard goes to (Ctrl+E, a finding clicked, Tab) is scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // `now` is null when the focus leaves the application, and a widget outside the panel must
        // not move its scroll area.
        if (now && panel_->isAncestorOf(now))
            panelScroll_->ensureWidgetVisible(now, 8, 8);
    });

    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(listBox);
    left->addWidget(panelScroll_);
    left->setStretchFactor(0, 3);
    left->setStretchFactor(1, 2);
    // Neither the list nor the fields can be pushed out of sight.
    left->setChildrenCollapsible(false);
    setCentralWidget(left);
    // The pupil's window takes the whole height on the right; the problems stay under the fields.
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);

    // createActions looks the docks up by object name for their menu switches, so the docks must
    // be made first.
    createDocks();
    createActions();

    // `activated` comes from the user's choice and not from changes made by code, so bankOpened
    // and showRow tell the filter themselves. The first item carries no data; its invalid variant
    // means no topic filter.
    connect(topicFilter_, &QComboBox::activated, this, [this] {
        const QVariant t = topicFilter_->currentData();
        filter_->setTopic(t.isValid() ? std::optional<int>(t.toInt()) : std::nullopt);
    });
    connect(search_, &QLineEdit::textChanged, filter_, &QuestionFilter::setSearch);
    // setModel gives the list a new selection model, so this connection must come after it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &EditorWindow::currentChanged);
    QuestionListModel& model = document_.model();
    connect(&model, &QuestionListModel::rowTouched, this, &EditorWindow::selectRow);
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                // A change that starts at the Problems column leaves the preview alone. The row
                // range includes both ends: a change of rows 2 to 4 redraws when the current row
                // is 2, 3 or 4.
                const int row = currentRow();
                if (from.column() < QuestionListModel::Problems && row >= from.row() &&
                    row <= to.row())
                    showPreview();
            });
    // The problems panel follows the findings, not every edit of a text.
    connect(&model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.column() == QuestionListModel::Problems)
            showProblems();
    });
    connect(&model, &QuestionListModel::recordsChanged, this, &EditorWindow::updateStatus);
    connect(&document_.undoStack(), &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);
    connect(&document_, &BankDocument::bankChanged, this, &EditorWindow::bankOpened);
    connect(panel_, &QuestionPanel::message, this,
            [this](const QString& text) { statusBar()->showMessage(text, 8000); });

    statusBar()->addPermanentWidget(summary_);
    const EditorSettings settings;
    if (!restoreGeometry(settings.windowGeometry())) {
        // The first start: room for the list, the fields and the largest pupil's window.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // boundedTo takes the smaller value for each side: an available area of 1366 by 768 gives
        // a window of 1298 by 730, while on 2560 by 1440 it stays 1700 by 1000.
        resize(QSize(1700, 1000).boundedTo(screen.size() * 0.95));
    }
    if (!restoreState(settings.windowLayout())) {
        // A restored layout brings its own dock sizes, so the flag is set just when there was none
        // to restore; showEvent acts on it.
        placeDocks_ = true; // once the window has its size
        // Five lines of findings: on a laptop's 768 pixels the fields need the rest.
        const int fiveLines =
            problems_->fontMetrics().lineSpacing() * 5 + 2 * problems_->frameWidth();
        resizeDocks({findChild<QDockWidget*>(QStringLiteral("problemsDock"))}, {fiveLines},
                    Qt::Vertical);
    }
    // Needs recentMenu_, which createActions fills. It is called here because bankOpened refills
    // the menu just for a bank that has a path.
    fillRecentMenu();
    // The document was made before its bankChanged signal was connected, so its first bank is
    // shown by hand.
    bankOpened();
    // The keyboard starts in the list, not in the pupil's window, which keeps its keys to itself.
    list_->setFocus();
}

// Serves the one-line boxes that createActions installs it on. Before a shortcut runs, Qt sends
// the focused widget a ShortcutOverride, and a box that accepts it keeps the key for itself.
// Stopping the event here keeps the box from seeing it. The type is tested before the cast, which
// holds for key events, and one key combination is compared, so the shortcut of toText_ must be a
// single chord.
bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->keyCombination() == toText_->shortcut()[0])
        return true; // left unaccepted: the shortcut goes ahead
    return QMainWindow::eventFilter(watched, event);
}

// Shares out the width once, at the first show after a start without a saved layout. The flag is
// cleared before the work is queued, so showing the window again later does not undo the sizes the
// teacher has set since.
void EditorWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!placeDocks_)
        return;
    placeDocks_ = false;
    // Run from the event loop, after this show event has been dealt with, because shareTheWidth
    // measures the window.
    QTimer::singleShot(0, this, &EditorWindow::shareTheWidth);
}

void EditorWindow::shareTheWidth() {
    // The preview takes what the list and the fields leave, up to the largest pupil's window; it
    // scales the pupil's window down to fit whatever that is.
    auto* preview = findChild<QDockWidget*>(QStringLiteral("previewDock"));
    // A window 1700 wide whose centre needs 900 leaves 1700 - 900 - 24 = 776 for the preview; a
    // centre of 700 leaves 976, which is cut to 920. Too little room is raised to the preview's
    // own minimum, which must not exceed 920, as std::clamp needs its bounds in order.
    const int room = width() - centralWidget()->minimumSizeHint().width() - 24;
    resizeDocks({preview}, {std::clamp(room, preview->minimumSizeHint().width(), 920)},
                Qt::Horizontal);
}

// The window is made at the first call and used again by later ones; raise and activateWindow
// bring it forward when it is already open behind others.
void EditorWindow::showResults() {
    // A window of its own: the lab's results have nothing to do with the bank being edited.
    if (!results_) {
        results_ = new ResultsWindow(this);
        // A widget with a parent would be drawn inside the editor. The flag gives it a window of
        // its own, while the parent still deletes it.
        results_->setWindowFlag(Qt::Window);
        // Connected where the window is made: a connection at each call would answer one chosen
        // question several times.
        connect(results_, &ResultsWindow::questionChosen, this, &EditorWindow::openAskedQuestion);
    }
    results_->show();
    results_->raise();
    results_->activateWindow();
}

void EditorWindow::createDocks() {
    auto* previewDock = new QDockWidget(QStringLiteral("Előnézet: a tanuló ablaka"), this);
    // The object name has two uses: saveState and restoreState know the dock by it, and findChild
    // looks it up in shareTheWidth and createActions. A new name must be changed in those places
    // too, and loses the dock's place in layouts already saved.
    previewDock->setObjectName(QStringLiteral("previewDock"));
    previewDock->setWidget(preview_);
    previewDock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                             QDockWidget::DockWidgetClosable);
    addDockWidget(Qt::RightDockWidgetArea, previewDock);

    auto* problemsDock = new QDockWidget(QStringLiteral("Hibák és figyelmeztetések"), this);
    problemsDock->setObjectName(QStringLiteral("problemsDock"));
    problems_->setAccessibleName(QStringLiteral("A kérdésbank hibái és figyelmeztetései"));
    // The message-box icons at the size of a line of text.
    const int line = problems_->fontMetrics().height();
    problems_->setIconSize(QSize(line, line));
    // A finding names every place of a character: the whole line is read, not cut at the edge.
    problems_->setWordWrap(true);
    problems_->setResizeMode(QListView::Adjust);
    problemsDock->setWidget(problems_);
    addDockWidget(Qt::BottomDockWidgetArea, problemsDock);
    connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The two roles are filled by showProblems: the row of the question, then the name of the
        // field.
        const int row = item->data(Qt::UserRole).toInt();
        const QString field = item->data(Qt::UserRole + 1).toString();
        // showProblems stores the record number less one, so a finding with record 0 arrives as -1
        // and has no question to go to.
        if (row < 0)
            return;
        // The row is made current first, so that the panel holds the right question when its field
        // gets the focus.
        showRow(row);
        panel_->focusField(field);
    });
    // Chaining the signals lets one click do what Enter does, through the single handler above.
    connect(problems_, &QListWidget::itemClicked, problems_, &QListWidget::itemActivated);
}

// Writes the menus as one table and hands it to buildActions, which also fills the kept pointers:
// programMenu, recentMenu_ and the actions that currentChanged and eventFilter use. Whatever needs
// those pointers must stand after that call. Rows without field names follow the order of
// ActionRow's members.
void EditorWindow::createActions() {
    QToolBar* tools = addToolBar(QStringLiteral("Eszköztár"));
    tools->setObjectName(QStringLiteral("toolBar"));
    // Gives a function that looks the dock up when buildActions calls it and returns the dock's
    // own switch, whose check mark follows the dock even when it is closed by its button. The name
    // is held as a bare pointer, so it should be a string literal.
    const auto dockSwitch = [this](const char* dock) {
        return [this, dock](const QString&) {
            return findChild<QDockWidget*>(QLatin1String(dock))->toggleViewAction();
        };
    };
    // Undo and redo use actions made by the stack, which enable and disable themselves as it
    // changes.
    QUndoStack& undo = document_.undoStack();
    // Filled through its row's `submenu` pointer while buildActions runs, and given its entries
    // after that.
    QMenu* programMenu = nullptr;
    using Key = QKeySequence;
    using Icon = QStyle;
    const auto onBar = OnToolBar::Yes;
    const auto afterSeparator = OnToolBar::AfterSeparator;
    const auto notOnBar = OnToolBar::No;
    // These are the menus' object names. Each row must use one of the four listed in the
    // buildActions call, where the menus are made, and EditorWindow::menu finds a menu by the same
    // names.
    const QString bank = QStringLiteral("bank"), edit = QStringLiteral("edit"),
                  view = QStringLiteral("view"), help = QStringLiteral("help");
    // clang-format off
    const std::vector<ActionRow> rows{
        {bank, QStringLiteral("Ú&j kérdésbank…"), {Key::New}, Icon::SP_FileIcon, onBar,
         [this] { newBank(); }},
        {bank, QStringLiteral("&Megnyitás…"), {Key::Open}, Icon::SP_DialogOpenButton, onBar,
         [this] { openFile(); }},
        {.menu = bank, .text = QStringLiteral("&A program saját bankja"), .submenu = &programMenu},
        {.menu = bank, .text = QStringLiteral("&Legutóbbiak"), .submenu = &recentMenu_},
        {bank},
        {bank, QStringLiteral("M&entés"), {Key::Save}, Icon::SP_DialogSaveButton, onBar,
         [this] { save(); }},
        {bank, QStringLiteral("Mentés má&sként…"), {Key(QStringLiteral("Ctrl+Shift+S"))}, {},
         notOnBar, [this] { saveAs(); }},
        {bank},
        {bank, QStringLiteral("Kérdések &importálása táblázatból (xlsx, CSV)…"), {}, {}, notOnBar,
         [this] { importCsv(); }},
        {bank, QStringLiteral("E&xportálás táblázatba (xlsx, CSV)…"), {}, {}, notOnBar,
         [this] { exportCsv(); }},
        {bank, QStringLiteral("&Nyomtatás (dolgozat PDF-be)…"), {Key::Print}, {}, notOnBar,
         [this] { printTest(); }},
        {bank},
        {bank, QStringLiteral("&Kilépés"), {Key::Quit}, {}, notOnBar, [this] { close(); }},

        {.menu = edit, .text = QStringLiteral("&Visszavonás"), .keys = Key::keyBindings(Key::Undo),
         .icon = Icon::SP_ArrowBack, .toolBar = afterSeparator,
         .source = [this, &undo](const QString& text) { return undo.createUndoAction(this, text); }},
        {.menu = edit, .text = QStringLiteral("&Újra"),
         .keys = {Key(QStringLiteral("Ctrl+Shift+Z")), Key(QStringLiteral("Ctrl+Y"))},
         .icon = Icon::SP_ArrowForward, .toolBar = onBar,
         .source = [this, &undo](const QString& text) { return undo.createRedoAction(this, text); }},
        {edit},
        {edit, QStringLiteral("Ú&j kérdés"), {Key(QStringLiteral("Ctrl+Ins"))},
         Icon::SP_FileDialogNewFolder, afterSeparator, [this] { addQuestion(); }},
        {edit, QStringLiteral("Kérdés &másolása"), {Key(QStringLiteral("Ctrl+D"))}, {}, notOnBar,
         [this] { duplicateQuestion(); }, &duplicateAction_},
        {edit, QStringLiteral("Kérdés &törlése"), {Key::Delete}, Icon::SP_TrashIcon, onBar,
         [this] { deleteQuestions(); }, &deleteAction_},
        {edit, QStringLiteral("Kérdések vágólapr&a"), {Key::Copy}, {}, notOnBar,
         [this] { copyQuestions(); }, &copyAction_},
        {edit, QStringLiteral("Kérdések &beillesztése"), {Key::Paste}, {}, notOnBar,
         [this] { pasteQuestions(); }, &pasteAction_},
        {edit, QStringLiteral("Kérdés &feljebb"), {Key(QStringLiteral("Alt+Up"))},
         Icon::SP_ArrowUp, onBar, [this] { moveQuestion(-1); }, &upAction_},
        {edit, QStringLiteral("Kérdés &lejjebb"), {Key(QStringLiteral("Alt+Down"))},
         Icon::SP_ArrowDown, onBar, [this] { moveQuestion(1); }, &downAction_},
        {edit},
        {edit, QStringLiteral("&Keresés"), {Key::Find}, {}, notOnBar, [this] {
             search_->setFocus();
             // The old search is selected, so typing replaces it.
             search_->selectAll();
         }},
        {edit, QStringLiteral("Ugrás a listá&ra"), {Key(QStringLiteral("Ctrl+L"))}, {}, notOnBar,
         [this] { list_->setFocus(); }},
        {edit, QStringLiteral("Ugrás a kérdés &szövegére"), {Key(QStringLiteral("Ctrl+E"))}, {},
         notOnBar, [this] { panel_->memoEdit()->setFocus(); }, &toText_},

        // The panels' switches carry a key of their own in the menu; their titles stay plain.
        {.menu = view, .text = QStringLiteral("&Előnézet: a tanuló ablaka"),
         .source = dockSwitch("previewDock")},
        {.menu = view, .text = QStringLiteral("&Hibák és figyelmeztetések"),
         .source = dockSwitch("problemsDock")},
        {.menu = view, .text = QStringLiteral("Eszköz&tár"),
         .source = [tools](const QString&) { return tools->toggleViewAction(); }},
        {view},
        {view, QStringLiteral("E&redmények…"), {Key(QStringLiteral("Ctrl+R"))}, {}, notOnBar,
         [this] { showResults(); }},

        {help, QStringLiteral("&Útmutató"), {Key::HelpContents}, {}, notOnBar,
         [this] { showGuide(); }},
        {help, QStringLiteral("&Névjegy"), {}, {}, notOnBar, [this] { showAbout(); }},
    };
    // clang-format on
    buildActions(this,
                 {{bank, QStringLiteral("&Fájl")},
                  {edit, QStringLiteral("S&zerkesztés")},
                  {view, QStringLiteral("&Nézet")},
                  {help, QStringLiteral("&Súgó")}},
                 rows, tools);

    // The grade is the key: Alt+F, A, 5 opens grade 5's bank.
    for (const Profile* p : allProfiles()) {
        QAction* a = programMenu->addAction(QStringLiteral("%1 (&%2. osztály) – %3")
                                                .arg(p->program)
                                                .arg(p->grade)
                                                .arg(p->tableFile));
        // `p` is captured by value, as the loop variable is gone by the time the action is
        // triggered.
        connect(a, &QAction::triggered, this, [this, p] { openProgramBank(*p); });
    }
    // Delete removes questions only from the list; in a text box it deletes a character.
    // So do Ctrl+C and Ctrl+V: whole questions from the list, a text's letters in a text box.
    for (QAction* a : {deleteAction_, copyAction_, pasteAction_}) {
        // With this context a shortcut works just while a widget that holds the action has the
        // focus. That is why the action is added to the list as well: its place in the menu would
        // not give the list the key.
        a->setShortcutContext(Qt::WidgetShortcut);
        list_->addAction(a);
    }
    // On Linux a one-line box takes Ctrl+E for the end of its line; here it goes to the text.
    for (QLineEdit* box : {search_, panel_->answerEdit()})
        box->installEventFilter(this);
}

void EditorWindow::showAbout() {
    QString programs = allProgramNames(u", ", u" és ", true);
    // The names begin a sentence, so the first letter is made a capital. This needs a text that is
    // not empty.
    programs[0] = programs[0].toUpper();
    QMessageBox::about(
        this, kTitle,
        QStringLiteral("<p><b>Kérdésszerkesztő</b>, változat: %1</p><p>%2 kérdésbankjainak "
                       "szerkesztője. Az előnézet a tanuló saját ablaka.</p><p>Szabad szoftver "
                       "(GPL-3.0-or-later). Kapcsolat: kviz@iskola-kviz.hu</p>")
            .arg(QStringLiteral(KVIZ_VERSION), programs));
}

// Finds a menu by the object name buildActions gave it, such as "edit"; a name that no menu has
// gives null.
QMenu* EditorWindow::menu(const QString& name) const {
    return menuBar()->findChild<QMenu*>(name);
}

// Gives the row in the document, not the place in the list: with the list sorted by topic, the top
// line may well be row 37. No current question gives -1, which callers must test before they use
// the row.
int EditorWindow::currentRow() const {
    const QModelIndex index = filter_->mapToSource(list_->currentIndex());
    return index.isValid() ? index.row() : -1;
}

// Makes a row of the document the current one and the sole selection. A row outside the bank, or
// one the filter hides, leaves the list as it is. Each way out calls currentChanged, so the fields
// and the preview are brought up to date in any case.
void EditorWindow::selectRow(int row) {
    if (row < 0 || row >= document_.model().count()) {
        currentChanged();
        return;
    }
    const QModelIndex index = filter_->mapFromSource(document_.model().index(row, 0));
    if (!index.isValid()) {
        currentChanged();
        return;
    }
    list_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    list_->scrollTo(index);
    // Called by hand because setting the row that is current already sends no currentRowChanged,
    // though its number or the size of the bank may have changed.
    currentChanged();
}

// Brings the fields, the actions and the preview in line with the current row. It is reached both
// from the list's signal and straight from selectRow, so it must bear being run twice for one
// change.
void EditorWindow::currentChanged() {
    const int row = currentRow();
    if (panel_->row() != row)
        panel_->setRow(row);
    const bool has = row >= 0;
    deleteAction_->setEnabled(has);
    duplicateAction_->setEnabled(has);
    // Moving by one row makes sense where neighbours in the list are neighbours in the bank, which
    // is the case in ascending order of number.
    const bool unsorted =
        list_->horizontalHeader()->sortIndicatorSection() == QuestionListModel::Number &&
        list_->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    // These limits keep the target of moveQuestion inside the bank. Of 5 questions, row 0 can go
    // down but not up, and row 4 up but not down, since 4 + 1 < 5 is false.
    upAction_->setEnabled(has && unsorted && row > 0);
    downAction_->setEnabled(has && unsorted && row + 1 < document_.model().count());
    showPreview();
}

void EditorWindow::showPreview() {
    const int row = currentRow();
    // With no current question the pane still learns the program, but gets no record.
    preview_->show(document_.profile(),
                   row >= 0 ? std::optional(document_.model().record(row)) : std::nullopt);
}

// Builds the problem list anew from the model's findings, going through them once for errors and
// once for warnings, so each group keeps the order of the findings. The row and the field go into
// each item's data, where the click handler of createDocks reads them.
void EditorWindow::showProblems() {
    const auto& findings = document_.model().findings();
    // Painting is held back while the list is emptied and filled, and must be turned on again
    // below. No branch between the two may return early.
    problems_->setUpdatesEnabled(false);
    problems_->clear();
    // Errors first: they make the program misbehave; the warnings are only worth a look. The
    // words lead each line as kerdesbank prints them, so a screen reader says them too.
    for (const bank::Severity severity : {bank::Severity::Error, bank::Severity::Warning}) {
        const QIcon icon =
            style()->standardIcon(severity == bank::Severity::Error ? QStyle::SP_MessageBoxCritical
                                                                    : QStyle::SP_MessageBoxWarning);
        for (const bank::Finding& f : findings) {
            if (f.severity != severity)
                continue;
            // The list given as parent appends the item and owns it, so clear() above deletes the
            // items of the last round.
            auto* item = new QListWidgetItem(
                icon,
                QStringLiteral("%1: %2").arg(bank::severityName(f.severity), describeFinding(f)),
                problems_);
            // Findings count records from 1 and rows count from 0: record 7 is stored as row 6.
            item->setData(Qt::UserRole, f.record - 1);
            item->setData(Qt::UserRole + 1, f.field);
        }
    }
    // An empty bank gets the hint whether or not it has findings, and so is not praised as
    // faultless.
    if (document_.model().count() == 0)
        new QListWidgetItem(QStringLiteral("A kérdésbank még üres: új kérdést a Szerkesztés → "
                                           "Új kérdés (Ctrl+Ins) ad hozzá."),
                            problems_);
    else if (findings.empty())
        new QListWidgetItem(QStringLiteral("Nincs hiba: a kérdésbank megfelel a(z) %1 "
                                           "programnak.")
                                .arg(document_.profile().program),
                            problems_);
    problems_->setUpdatesEnabled(true);
    // The status line counts the same findings, so it is renewed along with the list.
    updateStatus();
}

// Sets the window to the bank the document holds now; runs at each bankChanged and once from the
// constructor. The topic filter and the search are lifted before the first row is selected,
// because a filter left from the last bank could hide that row, and selectRow does not select a
// hidden one.
void EditorWindow::bankOpened() {
    const Profile& profile = document_.profile();
    topicFilter_->clear();
    topicFilter_->addItem(QStringLiteral("Minden témakör"));
    // The topic's number goes along as the item's data, and the filter and addQuestion read it
    // from there. The first item has none, which is how it stands for every topic.
    for (int t : topicsOf(profile))
        topicFilter_->addItem(QStringLiteral("%1. %2").arg(t).arg(topicName(profile, t)), t);
    // Refilling the box by code does not send `activated`, so the filter is told here. The search
    // needs no such call: clearing its text reaches the filter through textChanged.
    filter_->setTopic(std::nullopt);
    search_->clear();
    list_->setColumnHidden(QuestionListModel::Picture, !document_.hasPicture());
    updateTitle();
    showProblems();
    // For an empty bank, -1 selects nothing but still renews the fields, the actions and the
    // preview.
    selectRow(document_.model().count() > 0 ? 0 : -1);
    if (!document_.isUntitled())
        rememberRecent(document_.path());
}

void EditorWindow::updateTitle() {
    // The folder too: the shared copy and the teacher's own have the same name.
    const QString name =
        document_.isUntitled()
            ? QStringLiteral("Névtelen")
            : QStringLiteral("%1 (%2)").arg(QFileInfo(document_.path()).fileName(),
                                            shownPath(QFileInfo(document_.path()).path()));
    const QString readOnly =
        document_.isReadOnly() ? QStringLiteral(" (csak olvasásra)") : QString();
    // Qt shows the [*] as a star while the window is marked modified, so setWindowModified below
    // needs it in the title. The four texts go into one arg call, which keeps a percent sign and
    // digit in a file name from being taken for a placeholder.
    setWindowTitle(QStringLiteral("%1[*]%2 – %3 – %4")
                       .arg(name, readOnly, programLabel(document_.profile()), kTitle));
    setWindowModified(document_.isModified());
}

void EditorWindow::updateStatus() {
    const auto& findings = document_.model().findings();
    const int errors = bank::errorCount(findings);
    // What is not an error counts as a warning: 5 findings with 2 errors are shown as "2 hiba, 3
    // figyelmeztetés".
    const int warnings = int(findings.size()) - errors;
    QString problems =
        errors == 0 ? QStringLiteral("nincs hiba") : QStringLiteral("%1 hiba").arg(errors);
    if (warnings > 0)
        problems += QStringLiteral(", %1 figyelmeztetés").arg(warnings);
    summary_->setText(QStringLiteral("%1 kérdés · %2 · %3 kódlap (%4) · %5")
                          .arg(document_.model().count())
                          .arg(programLabel(document_.profile()))
                          .arg(codePageDescription(document_.codepage()))
                          .arg(document_.codepage())
                          .arg(problems));
}

void EditorWindow::failed(const QString& message) {
    QMessageBox::critical(this, kTitle, message);
}

// Asks which program a bank is for, giving `why` as the question. Cancelling gives null, and
// callers must then leave the open bank alone. When `preselected` is not among the profiles, the
// first one is offered.
const Profile* EditorWindow::askProgram(const QString& why, const Profile* preselected) {
    QStringList names;
    int current = 0;
    for (const Profile* p : allProfiles()) {
        if (p == preselected)
            current = int(names.size());
        names << programLabel(*p);
    }
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, kTitle, why, names, current, false, &ok);
    if (!ok)
        return nullptr;
    // The names were added in the order of allProfiles(), so the third label belongs to the third
    // profile. The box is not editable, so the text is one of them.
    return allProfiles()[std::size_t(names.indexOf(chosen))];
}

// Opens a bank for the program its file name belongs to, or else for the one the teacher picks.
// False means that a question was cancelled or the bank could not be opened. Unsaved changes are
// not asked about here: a caller with work to lose calls maySafelyDiscard first, as openFile and
// the recent menu do.
bool EditorWindow::openBank(const QString& dbPath) {
    const Profile* program = profileByTableName(dbPath);
    if (!program) {
        program = askProgram(QStringLiteral("Melyik program kérdésbankja a(z) „%1”?")
                                 .arg(QFileInfo(dbPath).fileName()),
                             &document_.profile());
        if (!program)
            return false;
    }
    try {
        // False here is the teacher's own cancelling at the lock question, so no message follows.
        if (!openLocked(dbPath, program))
            return false;
        statusBar()->showMessage(QStringLiteral("Megnyitva: %1").arg(shownPath(dbPath)), 5000);
        return true;
    } catch (const Error& e) {
        failed(e.message());
    }
    return false;
}

// Each of the three questions can be cancelled, and the document is not touched before the last
// one is answered.
void EditorWindow::newBank() {
    if (!maySafelyDiscard())
        return;
    const Profile* program = askProgram(
        QStringLiteral("Melyik program számára készül az új kérdésbank?"), &document_.profile());
    if (!program)
        return;
    // The dialog starts with code page 852 chosen.
    CodePageDialog codePage(QStringLiteral("Melyik kódlapon tárolja az új kérdésbankot?"), 852,
                            this);
    if (codePage.exec() == QDialog::Accepted)
        document_.create(*program, codePage.codepage());
}

void EditorWindow::openFile() {
    if (!maySafelyDiscard())
        return;
    // A bank with a path starts the dialog in its own folder; an untitled one leaves the place to
    // the dialog.
    const QString start = document_.isUntitled() ? QString() : QFileInfo(document_.path()).path();
    // File name patterns can tell capitals from small letters, so each spelling of the suffix is
    // listed.
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Kérdésbank megnyitása"), start,
                                     QStringLiteral("Kérdéstáblák (*.db *.DB *.Db *.dB)"));
    if (!path.isEmpty())
        openBank(path);
}

// Shows the question that the results window names by program and record number. `text` is the
// question as the test had it, and serves to notice that the bank has changed since.
void EditorWindow::openAskedQuestion(const QString& program, int record, const QString& text) {
    // A question from the results: the program's own bank, unless it is the one open now.
    const Profile* profile = profileByProgram(program);
    if (!profile)
        return;
    // A bank already open for the same program is used as it stands, whichever file it came from,
    // while an untitled one is not. Profiles are compared by address, so there must be one object
    // for each program.
    if (document_.isUntitled() || &document_.profile() != profile)
        openProgramBank(*profile);
    // openProgramBank returns nothing, so the document itself is asked whether the bank was
    // opened.
    if (document_.isUntitled() || &document_.profile() != profile)
        return; // not opened: the teacher was told why
    // Records count from 1: in a bank of 40, records 1 to 40 are good and become rows 0 to 39.
    if (record < 1 || record > document_.model().count()) {
        statusBar()->showMessage(kviz::render(msg::AskedQuestionMissing,
                                              {QString::number(record), shownPath(document_.path()),
                                               QString::number(document_.model().count())}));
    } else {
        showRow(record - 1);
        list_->setFocus();
        // The tests name a question by its record; the bank may have been edited since.
        const QString now = document_.model().records()[std::size_t(record - 1)].memo;
        // The first line of the question is compared, with each run of white space taken as one
        // space, so a change of spacing alone is not reported.
        if (now.section(QLatin1Char('\n'), 0, 0).simplified() != text.simplified())
            statusBar()->showMessage(
                kviz::render(msg::AskedQuestionChanged, {QString::number(record), text}));
    }
    raise();
    activateWindow();
}

// selectRow cannot reach a row the filter hides, so the topic and the search are both lifted in
// that case. When the row is in sight already, they stay as the teacher set them.
void EditorWindow::showRow(int row) {
    // A question hidden by the filter is shown again.
    if (!filter_->mapFromSource(document_.model().index(row, 0)).isValid()) {
        // Index 0 is the item for all topics. Setting it by code does not reach the filter, so the
        // next line does that.
        topicFilter_->setCurrentIndex(0);
        filter_->setTopic(std::nullopt);
        search_->clear();
    }
    selectRow(row);
}

// Opens the bank that is found for a program. It returns nothing, so a caller that needs the bank
// looks at the document afterwards, as openAskedQuestion does.
void EditorWindow::openProgramBank(const Profile& profile) {
    if (!maySafelyDiscard())
        return;
    try {
        const QuestionTablePlace place = findQuestionTable(profile.tableFile);
        // The place found brings a code page with it, which is passed on as the fallback.
        openLocked(place.dbPath, &profile, place.codepage);
    } catch (const Error& e) {
        failed(e.message());
    }
}

// Opens a table once any lock of another editor is settled. Without a holder, or when the lock is
// the one this document has, the bank opens for editing at once. Otherwise the teacher chooses:
// looking opens it read-only, going on opens it for editing, and cancelling returns false with the
// document untouched. Errors from opening go on to the caller, which must catch them.
bool EditorWindow::openLocked(const QString& dbPath, const Profile* program, int fallbackCodepage) {
    bool readOnly = false;
    const std::optional<LockHolder> holder = lockHolderOf(dbPath);
    // This editor's own lock (the bank opened again) asks nothing.
    if (holder && document_.lock().path() != lockPathOf(dbPath)) {
        const QString who = holder->user.isEmpty() ? QStringLiteral("valaki") : holder->user;
        // Machine and time are each put in when the lock tells them. A lock with neither gives
        // just the name, and one without a name says "valaki".
        QString where = holder->machine.isEmpty()
                            ? QString()
                            : QStringLiteral(" a(z) %1 gépen").arg(holder->machine);
        if (holder->since.isValid())
            where += QStringLiteral(" (%1 óta)")
                         .arg(holder->since.toString(QStringLiteral("yyyy. MM. dd. HH:mm")));
        QMessageBox box(QMessageBox::Warning, kTitle,
                        QStringLiteral("A(z) „%1” kérdésbank már nyitva van egy másik "
                                       "szerkesztőben: %2 nyitotta meg%3.")
                            .arg(QFileInfo(dbPath).fileName(), who, where),
                        QMessageBox::NoButton, this);
        box.setInformativeText(
            QStringLiteral("Csak olvasásra megnyitva megnézheti, és a változásait más néven "
                           "mentheti. Ha mégis szerkeszti, a szerkesztő egyikük mentését sem "
                           "engedi a másiké fölé, de az egyiküknek más néven kell mentenie. Ha "
                           "az a szerkesztő már nem fut (például a gép leállt), nyugodtan "
                           "nyissa meg."));
        QPushButton* look =
            box.addButton(QStringLiteral("Megnyitás &csak olvasásra"), QMessageBox::AcceptRole);
        QPushButton* anyway =
            box.addButton(QStringLiteral("Megnyitás &mégis"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("Mé&gse"), QMessageBox::RejectRole);
        // Enter picks the read-only way, the one that cannot clash with the other editor.
        box.setDefaultButton(look);
        box.exec();
        // Tested as "neither of the two", so that closing the box with Escape counts as cancelling
        // too.
        if (box.clickedButton() != look && box.clickedButton() != anyway)
            return false;
        readOnly = box.clickedButton() == look;
    }
    document_.open(dbPath, program, fallbackCodepage, readOnly);
    return true;
}

// True means that the bank has been written, here or under another name. maySafelyDiscard lets the
// changes go on the strength of this answer, so no path may return true without a save.
bool EditorWindow::save() {
    // An untitled bank has no path to write to, so it must be given one.
    if (document_.isUntitled())
        return saveAs();
    if (document_.isReadOnly()) {
        statusBar()->showMessage(
            QStringLiteral("A bank csak olvasásra van megnyitva: válasszon más nevet."), 8000);
        return saveAs();
    }
    try {
        document_.save();
        statusBar()->showMessage(QStringLiteral("Mentve: %1 (az előző változat: %2)")
                                     .arg(shownPath(document_.path()),
                                          QFileInfo(backupPathOf(document_.path())).fileName()),
                                 8000);
        return true;
    } catch (const Error& e) {
        // The teacher's work is not lost with a read-only or full place: it can go elsewhere.
        QMessageBox box(QMessageBox::Critical, kTitle, e.message(), QMessageBox::NoButton, this);
        QPushButton* elsewhere =
            box.addButton(QStringLiteral("Mentés &másként…"), QMessageBox::AcceptRole);
        // Another's save since this one opened: the bank as it is now can be read instead.
        QPushButton* reload = nullptr;
        // Offered for this one error, since reloading gives up the teacher's changes for what is
        // on the disk.
        if (e.is(msg::SaveBankChangedOnDisk))
            reload = box.addButton(QStringLiteral("Újra&töltés"), QMessageBox::DestructiveRole);
        box.addButton(QStringLiteral("&Bezárás"), QMessageBox::RejectRole);
        box.setDefaultButton(elsewhere);
        box.exec();
        if (box.clickedButton() == elsewhere)
            return saveAs();
        // `reload` is null when the button was not offered. It is tested first, so that a missing
        // button cannot match a box that reports no clicked button.
        if (reload && box.clickedButton() == reload) {
            try {
                document_.reload();
            } catch (const Error& again) {
                failed(again.message());
            }
        }
    }
    // Reloading ends here as well as closing the box: the changes were not saved, so the answer is
    // false.
    return false;
}

// Asks for a file, then for its code page. Cancelling either returns false before anything is
// written.
bool EditorWindow::saveAs() {
    const QString suggested =
        document_.isUntitled() ? document_.profile().tableFile : document_.path();
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Kérdésbank mentése"), suggested,
                                     QStringLiteral("Kérdéstáblák (*.DB *.db)"));
    if (path.isEmpty())
        return false;
    QString dbPath = path;
    // The suffix is compared without regard to case: "bank.db" stays, "bank" becomes "bank.DB",
    // and "bank.txt" becomes "bank.txt.DB".
    if (QFileInfo(dbPath).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
        dbPath += QStringLiteral(".DB");
    CodePageDialog codePage(QStringLiteral("Melyik kódlapon tárolja a kérdésbankot?"),
                            document_.codepage(), this);
    if (codePage.exec() != QDialog::Accepted)
        return false;
    return saveAs(dbPath, codePage.codepage());
}

// Saves without asking anything. A failure is shown here and returned as false, which save() and
// maySafelyDiscard pass on.
bool EditorWindow::saveAs(const QString& dbPath, int codepage) {
    try {
        document_.saveAs(dbPath, codepage);
        statusBar()->showMessage(QStringLiteral("Mentve: %1").arg(shownPath(document_.path())),
                                 8000);
        return true;
    } catch (const Error& e) {
        failed(e.message());
    }
    return false;
}

// Opens the bank last worked on, or asks what to open. It does not ask about unsaved changes
// before trying the recent bank, so it belongs at the start, before any editing.
void EditorWindow::startUp() {
    const QStringList recent = EditorSettings().recentBanks();
    // Tested from left to right: a file that is gone is not tried, and one that fails to open, or
    // whose opening is cancelled, leads on to the question below.
    if (!recent.isEmpty() && QFileInfo(recent.front()).isFile() && openBank(recent.front()))
        return;
    // No bank yet, or the last one is gone: the teacher says which, rather than meeting an
    // empty bank that nobody asked for.
    QMessageBox box(QMessageBox::Question, kTitle,
                    QStringLiteral("Melyik kérdésbankot nyitja meg?"), QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("A programok saját bankja az, amelyből a tanulók a "
                                          "kérdéseket kapják."));
    // The box tells which button was clicked, so each button is kept with the program it stands
    // for.
    std::vector<std::pair<QAbstractButton*, const Profile*>> programs;
    for (const Profile* p : allProfiles())
        programs.emplace_back(
            box.addButton(QStringLiteral("&%1. osztály: %2").arg(p->grade).arg(p->program),
                          QMessageBox::AcceptRole),
            p);
    QPushButton* other = box.addButton(QStringLiteral("Más&ik fájl…"), QMessageBox::ActionRole);
    QPushButton* fresh = box.addButton(QStringLiteral("Ú&j kérdésbank…"), QMessageBox::ActionRole);
    box.addButton(QStringLiteral("Mé&gse"), QMessageBox::RejectRole);
    box.exec();
    // One button at most can match. Cancelling matches none, here or below, and leaves the
    // document as it was.
    for (const auto& [button, profile] : programs)
        if (box.clickedButton() == button)
            openProgramBank(*profile);
    if (box.clickedButton() == other)
        openFile();
    else if (box.clickedButton() == fresh)
        newBank();
}

// Works as showResults does: one window, made at the first call and brought forward by later ones.
void EditorWindow::showGuide() {
    if (!guide_) {
        guide_ = new GuideWindow(this);
        guide_->setWindowFlag(Qt::Window);
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

// Says whether the open bank may be replaced or the window closed. It is true when nothing has
// changed, when the changes have just been saved, or when the teacher gives them up. Giving them
// up does not alter the document; that is left to what the caller does next.
bool EditorWindow::maySafelyDiscard() {
    if (!document_.isModified())
        return true;
    QMessageBox box(QMessageBox::Warning, kTitle,
                    QStringLiteral("A(z) „%1” kérdésbank változásai nincsenek mentve.")
                        .arg(document_.isUntitled() ? QStringLiteral("Névtelen")
                                                    : QFileInfo(document_.path()).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Menti a változásokat?"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("&Mentés"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("&Elvetés"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Mé&gse"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
    case QMessageBox::Save:
        // The result of the save is passed on, so a save that fails or is cancelled keeps the bank
        // open with its changes.
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

// Ignoring the event keeps the window open. Its geometry and layout are stored once closing is
// settled, and the constructor reads them back at the next start.
void EditorWindow::closeEvent(QCloseEvent* event) {
    if (!maySafelyDiscard()) {
        event->ignore();
        return;
    }
    EditorSettings settings;
    settings.setWindowGeometry(saveGeometry());
    settings.setWindowLayout(saveState());
    event->accept();
}

// Reads the sheet, plans what each row would mean for the bank, shows the plan, and applies it
// once the teacher agrees. The steps stand in one try, so an error at any of them ends in one
// message.
void EditorWindow::importCsv() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Kérdések importálása"), QString(),
        QStringLiteral("Táblázatok (*.xlsx *.XLSX *.csv *.CSV);;Excel-munkafüzet (*.xlsx *.XLSX);;"
                       "CSV-fájl (*.csv *.CSV)"));
    if (path.isEmpty())
        return;
    try {
        bank::CsvBank sheet = document_.readImport(path);
        const ImportPlan plan = document_.planImport(sheet);
        ImportDialog preview(sheet, plan, document_.model().count(), this);
        if (preview.exec() != QDialog::Accepted)
            return;
        // Counted now, because the sheet is moved away below and its records cannot be relied on
        // after that.
        const int count = int(sheet.records.size());
        const auto mode = preview.mode();
        document_.applyImport(std::move(sheet), plan, mode);
        using Fate = ImportPlan::Fate;
        // For 10 rows with 6 known, 1 changed and 3 new, updating reports 1 updated, 3 new and 6
        // unchanged. Adding reports 10 - 6 = 4 new and 6 known, as a changed question counts as a
        // new one there.
        const int known = plan.count(Fate::Known), changed = plan.count(Fate::Changed);
        QString done;
        if (mode == BankDocument::ImportMode::Replace)
            done = QStringLiteral("%1 kérdés került a bank kérdéseinek helyére").arg(count);
        else if (mode == BankDocument::ImportMode::Update)
            done = QStringLiteral("%1 kérdés frissítve, %2 új kérdés, %3 változatlan")
                       .arg(changed)
                       .arg(plan.count(Fate::New))
                       .arg(known);
        else
            done = QStringLiteral("%1 új kérdés; %2 már megvolt a bankban")
                       .arg(count - known)
                       .arg(known);
        statusBar()->showMessage(QStringLiteral("%1: %2").arg(done, shownPath(path)), 8000);
    } catch (const Error& e) {
        failed(e.message());
    }
}

void EditorWindow::exportCsv() {
    // A saved bank suggests its own folder and name; an untitled one suggests the name of its
    // program's table, without a folder. Just the last suffix is dropped, so KVZ5.elozo.DB leads
    // to KVZ5.elozo.xlsx.
    const QString base = document_.isUntitled()
                             ? QFileInfo(document_.profile().tableFile).completeBaseName()
                             : QFileInfo(document_.path()).path() + QLatin1Char('/') +
                                   QFileInfo(document_.path()).completeBaseName();
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Exportálás táblázatba"), base + QStringLiteral(".xlsx"),
        QStringLiteral("Excel-munkafüzet (*.xlsx);;CSV-fájl (*.csv)"));
    if (path.isEmpty())
        return;
    try {
        document_.exportCsv(path);
        statusBar()->showMessage(QStringLiteral("Exportálva: %1").arg(shownPath(path)), 8000);
    } catch (const Error& e) {
        failed(e.message());
    }
}

// Asks what the test should hold, then where to put it, and draws the questions after both, so
// cancelling costs nothing. The records come from the document in memory, with changes not yet
// saved.
void EditorWindow::printTest() {
    PrintDialog dialog(document_.profile(), document_.model().records(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString stem = document_.isUntitled()
                             ? QFileInfo(document_.profile().tableFile).completeBaseName()
                             : QFileInfo(document_.path()).path() + QLatin1Char('/') +
                                   QFileInfo(document_.path()).completeBaseName();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Dolgozat mentése PDF-be"),
                                                stem + QStringLiteral("_dolgozat.pdf"),
                                                QStringLiteral("PDF-fájl (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name without the suffix gets it: "proba" becomes "proba.pdf", while "proba.PDF" stays.
    if (QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    const bank::PaperTestChoice choice = dialog.choice();
    // Seeded anew each time, so printing again with the same choice may give another test.
    std::mt19937 random(std::random_device{}());
    const std::vector<QuestionRecord> questions =
        bank::paperTestQuestions(document_.model().records(), choice, random);
    try {
        bank::writePaperTest(path, questions, document_.profile(), choice);
        statusBar()->showMessage(QStringLiteral("A dolgozat elkészült: %1 kérdés és a "
                                                "megoldókulcs, %2")
                                     .arg(questions.size())
                                     .arg(shownPath(path)),
                                 8000);
    } catch (const Error& e) {
        failed(e.message());
    }
}

// Puts the new question after the current one, or at the end when there is none. Its topic is the
// one the list is filtered to, else the current question's, else the program's first. The filter
// comes first because a question of another topic would be hidden as soon as it was made.
void EditorWindow::addQuestion() {
    const int row = currentRow();
    const QVariant topic = topicFilter_->currentData();
    // The fallback for when neither the filter nor the current question names a topic; the program
    // must have at least one.
    int tema = topicsOf(document_.profile()).front();
    if (topic.isValid())
        tema = topic.toInt();
    else if (row >= 0 && document_.model().record(row).tema)
        tema = int(*document_.model().record(row).tema);
    document_.add(row >= 0 ? row + 1 : document_.model().count(), newQuestion(tema));
    panel_->memoEdit()->setFocus();
}

void EditorWindow::duplicateQuestion() {
    const int row = currentRow();
    if (row >= 0)
        document_.duplicate(row);
}

// Deletes the selected questions as one undo step, taking neighbouring rows together. The rows
// must be in ascending order, which selectedRows sees to.
void EditorWindow::deleteQuestions() {
    const std::vector<int> selected = selectedRows();
    const QList<int> rows(selected.begin(), selected.end());
    // Leaving here keeps an empty step off the undo stack.
    if (rows.isEmpty())
        return;
    // One step for each run of neighbouring rows, from the bottom up so the rows stay valid.
    document_.undoStack().beginMacro(rows.size() == 1
                                         ? QStringLiteral("%1. kérdés törlése").arg(rows[0] + 1)
                                         : QStringLiteral("%1 kérdés törlése").arg(rows.size()));
    // For rows 2, 3, 4 and 7, the first round finds 7 standing alone and removes it; the second
    // walks back from 4 to 2 and calls remove(2, 3). Removed from the top, the first run would
    // shift row 7 to 4 before its turn.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        document_.remove(rows[start], int(end - start));
        end = start;
    }
    // Closes the macro begun above. Until then, further commands on the stack would join the same
    // step.
    document_.undoStack().endMacro();
}

// Gives the selected questions as rows of the document, in ascending order, whatever the list is
// sorted by. With nothing selected it gives the current row, and with no current row an empty
// vector.
std::vector<int> EditorWindow::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : list_->selectionModel()->selectedRows())
        rows.push_back(filter_->mapToSource(i).row());
    if (rows.empty() && currentRow() >= 0)
        rows.push_back(currentRow());
    // deleteQuestions finds its runs by this order, and copyQuestions takes the questions in the
    // bank's order through it.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void EditorWindow::copyQuestions() {
    std::vector<QuestionRecord> questions;
    for (const int row : selectedRows())
        questions.push_back(document_.model().record(row));
    if (questions.empty())
        return;
    // The questions go out in two forms: the editor's own format, which pasteQuestions reads back,
    // and plain text for other programs.
    auto* copied = new QMimeData;
    copied->setData(QString::fromLatin1(kQuestionsMimeType), questionsToClipboard(questions));
    copied->setText(questionsAsText(questions));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(copied);
    statusBar()->showMessage(
        QStringLiteral("%1 kérdés a vágólapon: egy másik szerkesztőablakban a Szerkesztés → "
                       "Kérdések beillesztése (Ctrl+V) teszi be.")
            .arg(questions.size()),
        8000);
}

// Inserts the clipboard's questions after the current one, or at the end when there is none, and
// leaves them selected.
void EditorWindow::pasteQuestions() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    const QString type = QString::fromLatin1(kQuestionsMimeType);
    // No clipboard data and data without the editor's format both give an empty vector, and so the
    // message below.
    std::vector<QuestionRecord> questions = held && held->hasFormat(type)
                                                ? questionsFromClipboard(held->data(type))
                                                : std::vector<QuestionRecord>{};
    if (questions.empty()) {
        statusBar()->showMessage(QStringLiteral("A vágólapon nincs kérdés: egy szerkesztőablak "
                                                "listájában a Ctrl+C teszi oda a kijelölt "
                                                "kérdéseket."),
                                 8000);
        return;
    }
    // Row and count are fixed before the paste: it may change which row is current, and the vector
    // is moved into it.
    const int row = currentRow() >= 0 ? currentRow() + 1 : document_.model().count();
    const int count = int(questions.size());
    const QStringList notes = document_.paste(row, std::move(questions));
    // The pasted questions selected, so the teacher sees where they went.
    selectRow(row);
    // Adds to the selection that selectRow began: 3 questions pasted at row 5 select rows 5, 6 and
    // 7. Rows the filter hides have no place in the list and are passed over.
    for (int r = row; r < row + count; ++r) {
        const QModelIndex index = filter_->mapFromSource(document_.model().index(r, 0));
        if (index.isValid())
            list_->selectionModel()->select(index, QItemSelectionModel::Select |
                                                       QItemSelectionModel::Rows);
    }
    QString said = QStringLiteral("%1 kérdés beillesztve.").arg(count);
    if (!notes.isEmpty())
        said += QLatin1Char(' ') + notes.join(QLatin1Char(' '));
    statusBar()->showMessage(said, 12000);
}

// `by` is -1 for up and 1 for down. The target row is not tested here: currentChanged keeps each
// action disabled where the move would leave the bank.
void EditorWindow::moveQuestion(int by) {
    const int row = currentRow();
    if (row >= 0)
        document_.move(row, row + by);
}

// The path is stored first, because the menu is filled from the stored list.
void EditorWindow::rememberRecent(const QString& path) {
    EditorSettings().rememberBank(path);
    fillRecentMenu();
}

// Rebuilds the menu from the settings, in the order they give, numbering the entries from 1 so
// that the digit is each one's mnemonic.
void EditorWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = EditorSettings().recentBanks();
    for (int i = 0; i < recent.size(); ++i) {
        // A copy for the slot to hold, as the list is gone when the entry is chosen.
        const QString path = recent[i];
        QAction* a =
            recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shownPath(path)));
        connect(a, &QAction::triggered, this, [this, path] {
            // openBank does not ask about unsaved changes, so the question is put here.
            if (maySafelyDiscard())
                openBank(path);
        });
    }
    // With no banks to offer, the submenu is greyed rather than opened empty.
    recentMenu_->setEnabled(!recent.isEmpty());
}

} // namespace kviz::editor
