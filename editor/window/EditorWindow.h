// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankDocument.h"

#include <QMainWindow>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollArea;
class QTableView;

namespace kviz::editor {

class GuideWindow;
class PreviewPane;
class QuestionFilter;
class QuestionPanel;
class ResultsWindow;

// The teacher's question editor: the list of the bank's questions (filtered by topic, searched,
// sorted), the fields of the selected question, the pupil's window as its preview and the panel of
// problems the checks find. Menus, a tool bar and the usual shortcuts; it remembers its place and
// the recent banks, and never drops unsaved changes without asking.
class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);

    BankDocument& document() { return document_; }
    // Opens a bank, asking for its program when its name does not tell; shows failures in a box.
    // Returns whether it was opened.
    bool openBank(const QString& dbPath);
    // The row of the question being edited, or -1.
    int currentRow() const;
    void selectRow(int row);
    // Selects `row`, first showing every question again when the filter hides it.
    void showRow(int row);

    QTableView* list() const { return list_; }
    QuestionPanel* questionPanel() const { return panel_; }
    PreviewPane* preview() const { return preview_; }
    QListWidget* problems() const { return problems_; }
    QuestionFilter* filter() const { return filter_; }

    // Saves; on failure shows why, offers "Mentés másként" and returns whether it was saved.
    bool save();
    // Asks where and in which code page, then saves there.
    bool saveAs();
    bool saveAs(const QString& dbPath, int codepage);
    // At start without a bank named: the bank the editor last had, or the teacher is asked.
    void startUp();
    // "Útmutató" (F1): the teachers' guide, in a window of its own.
    void showGuide();
    // Asks about unsaved changes: true when the teacher saved them or let them go.
    bool maySafelyDiscard();

    // The room the list keeps for the question's text, in average characters.
    static constexpr int kTextColumnRoom = 30;

    // A menu of the window by its object name ("bank", "edit", "view", "help"), so a later window
    // can add its action: menu("view")->addAction(...).
    QMenu* menu(const QString& name) const;
    // "Eredmények": the lab's test results, in a window of their own (Nézet menu, Ctrl+R).
    void showResults();
    ResultsWindow* resultsWindow() const { return results_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The menus and the tool bar, from the window's table of actions.
    void createActions();
    void showAbout();
    void createDocks();
    void shareTheWidth();
    void newBank();
    void openFile();
    void openProgramBank(const Profile& profile);
    // The question chosen in the results' view by question: its program's bank opened (unless it
    // is open), the record selected and shown even where the filter hid it; a record that asks
    // another question now, or is no longer there, is said.
    void openAskedQuestion(const QString& program, int record, const QString& text);
    void importCsv();
    void exportCsv();

public:
    // "Nyomtatás…" (Ctrl+P): a paper test of the bank as a PDF, its key on a page of its own.
    void printTest();

private:
    void addQuestion();
    void duplicateQuestion();
    void deleteQuestions();
    // Ctrl+C and Ctrl+V in the list: the selected questions whole, pictures and descriptions
    // included, to another editor window; pasted after the current question as this bank
    // stores them.
    void copyQuestions();
    void pasteQuestions();
    // The selected questions' rows (the current one when none is selected), in order.
    std::vector<int> selectedRows() const;
    void moveQuestion(int by);
    void currentChanged();
    void showPreview();
    void showProblems();
    void bankOpened();
    void updateTitle();
    void updateStatus();
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    const Profile* askProgram(const QString& why, const Profile* preselected);
    // Opens `dbPath`; when another editor holds its lock, the teacher is told who, where and
    // since when, and chooses to open it read-only (the default), to open it anyway, or not at
    // all. Returns whether it was opened; throws what BankDocument::open throws.
    bool openLocked(const QString& dbPath, const Profile* program, int fallbackCodepage = 0);
    void failed(const QString& message);

    BankDocument document_;
    QuestionFilter* filter_;
    QTableView* list_;
    QComboBox* topicFilter_;
    QLineEdit* search_;
    QuestionPanel* panel_;
    PreviewPane* preview_;
    QListWidget* problems_;
    QLabel* summary_; // the bank's size, program, code page and problems, in the status bar
    QMenu* recentMenu_ = nullptr;
    ResultsWindow* results_ = nullptr;
    GuideWindow* guide_ = nullptr;
    QScrollArea* panelScroll_ = nullptr;
    bool placeDocks_ = false; // the first start: the docks get their share once it is shown
    QAction* deleteAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* duplicateAction_ = nullptr;
    QAction* upAction_ = nullptr;
    QAction* downAction_ = nullptr;
    QAction* toText_ = nullptr; // "Ugrás a kérdés szövegére", Ctrl+E
};

} // namespace kviz::editor
