// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts, which the programs do not write themselves, reach the pupil and the teacher in
// Hungarian: the buttons of message boxes and the right-click menu of a text box.
#include "QtHungarian.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace kviz;

class QtHungarianTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void textBoxMenu();
};

void QtHungarianTest::initTestCase() {
    QVERIFY2(installQtHungarian(*QCoreApplication::instance()),
             "Qt's Hungarian translation (qt6-translations-l10n) is not installed");
}

void QtHungarianTest::messageBoxButtons_data() {
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    // The pupil's error box keeps its "OK".
    QTest::newRow("ok") << QMessageBox::Ok << QStringLiteral("OK");
    QTest::newRow("cancel") << QMessageBox::Cancel << QStringLiteral("Mégse");
    QTest::newRow("yes") << QMessageBox::Yes << QStringLiteral("&Igen");
    QTest::newRow("no") << QMessageBox::No << QStringLiteral("&Nem");
}

void QtHungarianTest::messageBoxButtons() {
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, text);
    QMessageBox box;
    box.setStandardButtons(button);
    QCOMPARE(box.button(button)->text(), text);
}

void QtHungarianTest::textBoxMenu() {
    QLineEdit edit;
    edit.setText(QStringLiteral("processzor"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0); // without the shortcut
    QVERIFY2(texts.contains(QStringLiteral("&Beillesztés")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Összes kijelölése")), qPrintable(texts.join(u'|')));
}

QTEST_MAIN(QtHungarianTest)
#include "tst_qt_hungarian.moc"
