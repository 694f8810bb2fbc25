// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace kviz::editor {

// A menu of the menu bar: its object name (by which the rows and `EditorWindow::menu` find it)
// and its title with its mnemonic.
struct MenuTitle {
    QString name;
    QString title;
};

// Whether the tool bar has a row's action, and whether a separator goes before it there.
enum class OnToolBar { No, Yes, AfterSeparator };

// One row of a window's table of actions, in the order its menus show them. The columns: the
// menu it stands in, its text (with its mnemonic), its shortcuts, its icon, whether the tool bar
// has it, what it does, where the window keeps it (when it changes it later), and its tool tip
// (the text without the mnemonic when empty). A row without text is a separator of its menu. A
// row with `source` places an action the window has already (the undo stack's, a panel's
// switch) and gives it the row's text, shortcuts and icon; a row with `submenu` opens a submenu
// there, for the window to fill, kept in *submenu.
struct ActionRow {
    QString menu;
    QString text = {};
    QList<QKeySequence> keys = {};
    std::optional<QStyle::StandardPixmap> icon = {};
    OnToolBar toolBar = OnToolBar::No;
    std::function<void()> slot = {};
    QAction** keep = nullptr;
    QString toolTip = {};
    std::function<QAction*(const QString& text)> source = {};
    QMenu** submenu = nullptr;
};

// Adds the menus to the window's menu bar and each row to its menu and, where it says so, to
// `toolBar`, in the table's order; a row's slot runs when its action is triggered.
void buildActions(QMainWindow* window, const std::vector<MenuTitle>& menus,
                  const std::vector<ActionRow>& rows, QToolBar* toolBar);

} // namespace kviz::editor
