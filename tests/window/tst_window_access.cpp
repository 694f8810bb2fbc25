// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader meets it through Qt's accessibility interface: every control
// with its role, Hungarian name and state; the question, each verdict, the grade and the time
// announced once the handler is through; the reader's focus resting on the news when no control
// has the focus; and nothing of the questions a draw passed over.
#include "BmpFixture.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QHash>
#include <QPlainTextEdit>

using namespace kviz;
using namespace kviz::testing;

namespace {

// Every accessible object below `root`, by the name of the control it stands for.
void collect(QAccessibleInterface* root, QHash<QString, QAccessibleInterface*>& out) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child)
            continue;
        if (child->object() && !child->object()->objectName().isEmpty())
            out.insert(child->object()->objectName(), child);
        collect(child, out);
    }
}

// What reached the screen reader: the announcements, and every text the question memo was
// given (each one a text event to an assistive technology).
QStringList heard;
QStringList memoTexts;

void listen(Shown& s) {
    QObject::connect(&s.window, &MainWindow::announced, [](const QString& text) { heard << text; });
    auto* memo = qobject_cast<QPlainTextEdit*>(s.w(QStringLiteral("DBMemo1")));
    QObject::connect(memo, &QPlainTextEdit::textChanged,
                     [memo] { memoTexts << memo->toPlainText(); });
}

// The accessible object Qt's focus is on, by role and name.
QString focusedForReader() {
    QWidget* w = QApplication::focusWidget();
    QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    if (!iface)
        return QStringLiteral("(nothing)");
    return QString::number(int(iface->role()), 16) + u' ' + iface->text(QAccessible::Name);
}

// Two questions of topic 2 before the one of topic 1 that the draw stops on.
std::vector<QuestionRecord> questionsPassedOver() {
    return {question(QStringLiteral("Mi a monitor?"), 4, 1, {}, 2),
            question(QStringLiteral("Mi a billentyűzet?"), 4, 1, {}, 2),
            question(QStringLiteral("ÁRVÍZTŰRŐ tükörfúrógép: hány betű?"), 4, 2, {}, 1)};
}

std::unique_ptr<RandomSource> drawsInOrder() {
    auto random = std::make_unique<ScriptedRandom>();
    for (int v : {0, 1, 2})
        random->queue(v);
    return random;
}

} // namespace

class WindowAccessTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        heard.clear();
        memoTexts.clear();
    }
    void treeNamesEveryControl_data() { programRows(); }
    void treeNamesEveryControl();
    void questionAndVerdictAreAnnounced_data() { programRows(); }
    void questionAndVerdictAreAnnounced();
    void readerRestsOnTheNewsWithoutAFocusedControl();
    void rightAnswerIsReadableAfterAWrongOne();
    void testTimeIsSaid();
    void pictureIsDescribed_data();
    void pictureIsDescribed();
};

void WindowAccessTest::treeNamesEveryControl() {
    QFETCH(QString, program);
    Shown s(profileNamed(program), tableOf(questionsPassedOver()), drawsInOrder());
    FormInput& input = s.window.input();
    input.tick();
    input.click(QStringLiteral("tema1"));
    input.click(QStringLiteral("start"));

    QHash<QString, QAccessibleInterface*> tree;
    collect(QAccessible::queryAccessibleInterface(&s.window), tree);

    struct Expected {
        const char* control;
        QAccessible::Role role;
        QString name; // the start of the name
    };
    const QString question = QStringLiteral("ÁRVÍZTŰRŐ tükörfúrógép: hány betű?");
    const std::vector<Expected> expected{
        {"sor", QAccessible::StaticText, QStringLiteral("1. feladat")},
        {"pont", QAccessible::StaticText, QStringLiteral("0 pont")},
        {"ido", QAccessible::StaticText, QStringLiteral("idő$")},
        {"jegy", QAccessible::Button, QStringLiteral("teljesítmény$")},
        {"javit", QAccessible::Button, QStringLiteral("értékelés: nincs még válasz")},
        {"DBMemo1", QAccessible::EditableText, QStringLiteral("kérdés")},
        {"edit", QAccessible::EditableText, QStringLiteral("válasz")},
        {"tema1", QAccessible::Button, s.form.profile().topics[0].caption},
        {"kilep", QAccessible::Button, QStringLiteral("Kilép")},
        {"a", QAccessible::Button, QStringLiteral("A")},
    };
    for (const Expected& e : expected) {
        const QString name = QString::fromLatin1(e.control);
        QAccessibleInterface* iface = tree.value(name);
        QVERIFY2(iface, e.control);
        QCOMPARE(iface->role(), e.role);
        // A name ending in "$" is the whole name, the others its start.
        const QString said = iface->text(QAccessible::Name);
        QVERIFY2(e.name.endsWith(u'$') ? said + u'$' == e.name : said.startsWith(e.name),
                 qPrintable(name + QStringLiteral(": ") + iface->text(QAccessible::Name)));
        // Whatever can take the focus says so; labels do not.
        QCOMPARE(bool(iface->state().focusable), s.model()[name].canTakeFocus());
        QCOMPARE(bool(iface->state().disabled), !s.model()[name].enabled);
    }
    // The question drawn is the memo's text, read-only; the focus is where the model has it.
    QAccessibleInterface* memo = tree.value(QStringLiteral("DBMemo1"));
    QAccessibleTextInterface* text = memo ? memo->textInterface() : nullptr;
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), question);
    QVERIFY(memo->state().readOnly);
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        QVERIFY2(bool(it.value()->state().focused) == (it.key() == s.model().focus()),
                 qPrintable(it.key()));
    if (s.form.profile().hasPicture)
        QCOMPARE(tree.value(QStringLiteral("DBImage1"))->text(QAccessible::Name),
                 QStringLiteral("a kérdés képe: nincs kép"));
}

void WindowAccessTest::questionAndVerdictAreAnnounced() {
    QFETCH(QString, program);
    Shown s(profileNamed(program), tableOf(questionsPassedOver()), drawsInOrder());
    FormInput& input = s.window.input();
    listen(s);
    input.click(QStringLiteral("tema1"));
    heard.clear();
    memoTexts.clear();
    input.click(QStringLiteral("start"));

    // The questions passed over reach no one; the one drawn is said once, with its number and
    // the letters the pupil can choose.
    const QString question =
        QStringLiteral("1. feladat: ÁRVÍZTŰRŐ tükörfúrógép: hány betű? Válasszon: A, B, C, D.");
    const QString all = (heard + memoTexts).join(u'\n');
    QVERIFY2(!all.contains(QStringLiteral("monitor")) && !all.contains(QStringLiteral("billent")),
             qPrintable(all));
    QCOMPARE(heard.count(question), 1);

    heard.clear();
    input.click(QStringLiteral("b")); // the right answer
    QCOMPARE(heard, QStringList{QStringLiteral("Helyes. 4 pont, 100 százalék.")});

    // Back to the menu and the same question again: it is new to the pupil, and said again.
    input.click(QStringLiteral("menu"));
    input.click(QStringLiteral("tema1"));
    heard.clear();
    input.click(QStringLiteral("start"));
    QCOMPARE(heard.count(question), 1);
    heard.clear();
    input.click(QStringLiteral("a")); // wrong
    QCOMPARE(heard, QStringList{QStringLiteral("Rossz válasz. 0 pont, 0 százalék.")});

    // The grade, once; asking again brings nothing new.
    heard.clear();
    input.click(QStringLiteral("jegy"));
    QCOMPARE(heard, QStringList{QStringLiteral("Vége. Jegy: 1, 0 pont, 0 százalék.")});
    heard.clear();
    input.click(QStringLiteral("jegy"));
    QCOMPARE(heard, QStringList{});
}

void WindowAccessTest::readerRestsOnTheNewsWithoutAFocusedControl() {
    // Grade 5: the pressed letter is disabled, so no control has the focus; the keys act as for
    // no focus (Enter presses javit, the default button: nothing), while the reader's focus rests
    // on the verdict, never on the bare window. After the grade it rests on the grade.
    Shown s(profileNamed(QStringLiteral("Olvenar")), tableOf(questionsPassedOver()),
            drawsInOrder());
    FormInput& input = s.window.input();
    input.click(QStringLiteral("tema1"));
    input.click(QStringLiteral("start"));
    QCOMPARE(s.model().focus(), QString());
    const QString notification = QString::number(int(QAccessible::Notification), 16);
    QCOMPARE(focusedForReader(), notification + QStringLiteral(" 1. feladat: ÁRVÍZTŰRŐ "
                                                               "tükörfúrógép: hány betű? "
                                                               "Válasszon: A, B, C, D."));
    input.click(QStringLiteral("b"));
    QCOMPARE(s.model().focus(), QString());
    QCOMPARE(focusedForReader(), notification + QStringLiteral(" Helyes. 4 pont, 100 százalék."));
    key(s, Qt::Key_Return);
    QCOMPARE(s.model()[QStringLiteral("javit")].text, QStringLiteral("OK"));
    QCOMPARE(focusedForReader(), notification + QStringLiteral(" Helyes. 4 pont, 100 százalék."));
    // Tab leaves the rest for the first control, as with no focus.
    key(s, Qt::Key_Tab);
    QCOMPARE(s.model().focus(), QStringLiteral("tema1"));
    QCOMPARE(QApplication::focusWidget(), s.w(QStringLiteral("tema1")));
}

void WindowAccessTest::rightAnswerIsReadableAfterAWrongOne() {
    // Practice, a wrong typed answer: the verdict says the right answer, and the caption the pupil
    // can Tab to carries it too; the caption is a box the pupil may type into, as designed.
    Shown s(profileNamed(QStringLiteral("Kestrane")),
            tableOf({question(QStringLiteral("Hány bit egy bájt?"), 10, 0, QStringLiteral("8"))}));
    listen(s);
    FormInput& input = s.window.input();
    input.click(QStringLiteral("tema1"));
    input.click(QStringLiteral("start"));
    QVERIFY2(heard.contains(QStringLiteral("1. feladat: Hány bit egy bájt? Írja be a választ.")),
             qPrintable(heard.join(u'\n')));
    heard.clear();
    input.type(QStringLiteral("7"));
    QCOMPARE(heard,
             QStringList{QStringLiteral("Rossz válasz. A helyes válasz: 8. 0 pont, 0 százalék.")});
    QCOMPARE(s.w(QStringLiteral("helyes"))->accessibleName(), QStringLiteral("a helyes válasz: 8"));
}

void WindowAccessTest::testTimeIsSaid() {
    // Grade 7: the time a test has with its first question, the last minute, the end of the time
    // with the grade; each once, from the clock's ticks.
    Shown s(profileNamed(QStringLiteral("Kestrane")),
            tableOf({question(QStringLiteral("Mi a bit?"), 4, 1)}), drawsInOrder());
    listen(s);
    FormInput& input = s.window.input();
    input.click(QStringLiteral("tema1"));
    heard.clear();
    input.click(QStringLiteral("teszt"));
    QVERIFY2(heard.contains(QStringLiteral(
                 "9 perc áll rendelkezésre. 1. feladat: Mi a bit? Válasszon: A, B, C, D.")),
             qPrintable(heard.join(u'\n')));
    input.click(QStringLiteral("a"));
    heard.clear();
    for (int i = 0; i < 8 * 60; ++i)
        input.tick();
    QCOMPARE(heard, QStringList{QStringLiteral("Még egy perc.")});
    heard.clear();
    for (int i = 0; i < 60; ++i)
        input.tick();
    // One question of 20 answered: graded as if the 19 not shown had been worth 4 points each.
    QCOMPARE(heard,
             QStringList{QStringLiteral("Lejárt az idő. Vége. Jegy: 1, 4 pont, 5 százalék.")});
    heard.clear();
    for (int i = 0; i < 5; ++i)
        input.tick();
    QCOMPARE(heard, QStringList{});
    // The clock keeps its name; its value is its text.
    QAccessibleInterface* ido = QAccessible::queryAccessibleInterface(s.w(QStringLiteral("ido")));
    QVERIFY(ido);
    QCOMPARE(ido->text(QAccessible::Name), QStringLiteral("idő"));
    QAccessibleTextInterface* shown = ido->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("9 : 5"));
}

QTEST_MAIN(WindowAccessTest)
#include "tst_window_access.moc"

void WindowAccessTest::pictureIsDescribed_data() {
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("said");
    QTest::newRow("described") << QStringLiteral("Egy monitor, előtte\r\negy billentyűzet")
                               << QStringLiteral(" A kérdéshez kép tartozik: Egy monitor, előtte "
                                                 "egy billentyűzet.");
    QTest::newRow("not described") << QString() << QStringLiteral(" A kérdéshez kép tartozik.");
}

void WindowAccessTest::pictureIsDescribed() {
    QFETCH(QString, description);
    QFETCH(QString, said);
    QuestionRecord r = question(QStringLiteral("Mit mutat a kép?"), 4, 1);
    r.kep = testsupport::makeBmp({});
    r.kepLeiras = description;
    Shown s(profileNamed(QStringLiteral("Olvenar")), tableOf({r}), drawsInOrder());
    listen(s);
    FormInput& input = s.window.input();
    input.click(QStringLiteral("tema1"));
    heard.clear();
    input.click(QStringLiteral("start"));

    QCOMPARE(heard, QStringList{QStringLiteral("1. feladat: Mit mutat a kép?") + said +
                                QStringLiteral(" Válasszon: A, B, C, D.")});
    QAccessibleInterface* view =
        QAccessible::queryAccessibleInterface(s.w(QStringLiteral("DBImage1")));
    QVERIFY(view);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("a kérdés képe"));
    QCOMPARE(view->text(QAccessible::Description), description.simplified());
}
