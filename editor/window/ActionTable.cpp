// SPDX-License-Identifier: GPL-3.0-or-later
#include "ActionTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <map>

namespace kviz::editor {

// Turns a table of rows into menus, tool bar buttons and connected actions, in one pass over the
// rows. The menus are made first, since each row finds its own by object name; a separator or
// submenu row ends early, and the others run on to shortcuts, icon, slot and tool bar.
void buildActions(QMainWindow* window, const std::vector<MenuTitle>& menus,
                  const std::vector<ActionRow>& rows, QToolBar* toolBar) {
    std::map<QString, QMenu*> menuNamed;
    for (const MenuTitle& m : menus) {
        QMenu* menu = window->menuBar()->addMenu(m.title);
        menu->setObjectName(m.name);
        menuNamed[m.name] = menu;
    }
    for (const ActionRow& row : rows) {
        const auto found = menuNamed.find(row.menu);
        Q_ASSERT_X(found != menuNamed.end(), "buildActions", "a row names a menu not in the table");
        QMenu* menu = found->second;
        if (row.text.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        if (row.submenu) {
            *row.submenu = menu->addMenu(row.text);
            continue;
        }
        QAction* action = nullptr;
        if (row.source) {
            action = row.source(row.text);
            // A source may ignore the text it is given, as a panel's own switch does, so the text
            // is set here too.
            action->setText(row.text);
            menu->addAction(action);
        } else {
            action = menu->addAction(row.text);
        }
        // A standard key without a binding on this platform is an empty sequence. Those are
        // dropped, and when none is left the action's shortcuts are not touched.
        QList<QKeySequence> keys;
        for (const QKeySequence& key : row.keys)
            if (!key.isEmpty())
                keys << key;
        if (!keys.isEmpty())
            action->setShortcuts(keys);
        if (row.icon)
            action->setIcon(window->style()->standardIcon(*row.icon));
        if (!row.toolTip.isEmpty())
            action->setToolTip(row.toolTip);
        if (row.slot)
            QObject::connect(action, &QAction::triggered, window, [slot = row.slot] { slot(); });
        if (row.toolBar == OnToolBar::AfterSeparator)
            toolBar->addSeparator();
        if (row.toolBar != OnToolBar::No)
            toolBar->addAction(action);
        if (row.keep)
            *row.keep = action;
    }
}

} // namespace kviz::editor
