// The window as a screen reader meets it through Qt's accessibility interface: every control
// with its role, Hungarian name and state; the question and each verdict announced once the
// handler is through; and nothing of the questions a draw passed over.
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

// What reached the screen reader: the announcements and every text the question memo was
// given (each one a text event to an assistive technology), one line each, "control: text".
QStringList heard;

void listen(Shown& s) {
    QObject::connect(&s.window, &MainWindow::announced,
                     [](const QString& control, const QString& text) {
                         heard << control + QStringLiteral(": ") + text;
                     });
    auto* memo = qobject_cast<QPlainTextEdit*>(s.w(QStringLiteral("DBMemo1")));
    QObject::connect(memo, &QPlainTextEdit::textChanged,
                     [memo] { heard << QStringLiteral("text: ") + memo->toPlainText(); });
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
    void init() { heard.clear(); }
    void treeNamesEveryControl_data() { programRows(); }
    void treeNamesEveryControl();
    void questionAndVerdictAreAnnounced_data() { programRows(); }
    void questionAndVerdictAreAnnounced();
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
        {"ido", QAccessible::StaticText, QStringLiteral("idő: ")},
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
    input.click(QStringLiteral("start"));

    // The questions passed over reach no one; the one drawn is said with its number.
    const QString all = heard.join(u'\n');
    QVERIFY2(!all.contains(QStringLiteral("monitor")) && !all.contains(QStringLiteral("billent")),
             qPrintable(all));
    QVERIFY2(
        heard.contains(QStringLiteral("DBMemo1: 1. feladat: ÁRVÍZTŰRŐ tükörfúrógép: hány betű?")),
        qPrintable(all));

    heard.clear();
    input.click(QStringLiteral("b")); // the right answer
    QVERIFY2(heard.contains(QStringLiteral("javit: értékelés: helyes")),
             qPrintable(heard.join(u'\n')));

    // Back to the menu and the same question again: it is new to the pupil, and said again.
    input.click(QStringLiteral("menu"));
    input.click(QStringLiteral("tema1"));
    heard.clear();
    input.click(QStringLiteral("start"));
    QVERIFY2(
        heard.contains(QStringLiteral("DBMemo1: 1. feladat: ÁRVÍZTŰRŐ tükörfúrógép: hány betű?")),
        qPrintable(heard.join(u'\n')));
    heard.clear();
    input.click(QStringLiteral("a")); // wrong
    QVERIFY2(heard.contains(QStringLiteral("javit: értékelés: rossz válasz")),
             qPrintable(heard.join(u'\n')));
}

QTEST_MAIN(WindowAccessTest)
#include "tst_window_access.moc"
