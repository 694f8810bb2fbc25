// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mnemonic letters of a window (Alt+letter), for the tests that check none is used twice.
#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace kviz::testsupport {

// The mnemonic letter of a text ("&Fájl" → "f"), "" without one ("&&" is a plain "&").
inline QString mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text.mid(i + 1, 1).toLower();
    }
    return {};
}

// Every mnemonic that works anywhere in `window` while no menu is open, each with what it
// belongs to: the menu bar's titles, labels and buttons. Then each menu's own, which work only
// while that menu is open. Returns the letters used twice within one of those scopes.
inline QStringList mnemonicClashes(QWidget* window) {
    QStringList clashes;
    const auto check = [&clashes](const QString& scope,
                                  const QList<std::pair<QString, QString>>& texts) {
        QMap<QString, QString> seen;
        for (const auto& [letter, what] : texts) {
            if (letter.isEmpty())
                continue;
            if (seen.contains(letter))
                clashes << QStringLiteral("%1: „%2” in %3 and %4")
                               .arg(scope, letter, seen[letter], what);
            seen[letter] = what;
        }
    };
    QList<std::pair<QString, QString>> windowWide;
    QList<QMenu*> menus;
    if (auto* bar = window->findChild<QMenuBar*>()) {
        for (QAction* a : bar->actions()) {
            windowWide.append({mnemonicOf(a->text()), a->text()});
            if (a->menu())
                menus << a->menu();
        }
    }
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy())
            windowWide.append({mnemonicOf(label->text()), label->text()});
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        windowWide.append({mnemonicOf(button->text()), button->text()});
    check(QStringLiteral("window"), windowWide);
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        QList<std::pair<QString, QString>> inMenu;
        for (QAction* a : menu->actions()) {
            inMenu.append({mnemonicOf(a->text()), a->text()});
            if (a->menu())
                menus << a->menu();
        }
        check(menu->title(), inMenu);
    }
    return clashes;
}

} // namespace kviz::testsupport
