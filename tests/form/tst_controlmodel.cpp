// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as plain state: the initial state of each program and the rules of
// captions, kinds, visibility and focus that the quiz relies on.
#include "ControlModel.h"
#include "Profile.h"

#include <QTest>

using namespace kviz;

// Each test builds its own ControlModel from a Profile and looks controls up by name, so nothing
// carries over from one test or data row to the next. A slot ending in _data fills a table, and Qt
// Test runs the slot of the same name once per row. The first two pairs read a model as
// constructed; the others call its setters and then check captions, kinds, focus or the names
// passed to the change listener. Those later tests start from the state that initialState pins
// down, such as the kind of "javit" and the focus on "tema1".
class ControlModelTest : public QObject {
    Q_OBJECT

private slots:
    void initialState_data();
    void initialState();
    void profilesDiffer_data();
    void profilesDiffer();
    void kindRules_data();
    void kindRules();
    void sameValueChangesNothing();
    void focusLeavesDisabledOrHiddenControl_data();
    void focusLeavesDisabledOrHiddenControl();
    void editKeepsItsMaximumLength();
};

// The lookup result is dereferenced unchecked, so the name must be one that profileByProgram
// finds. The data rows pass either a profile's own program field or a literal program name.
static const Profile& profileNamed(const QString& name) {
    return *profileByProgram(name);
}

void ControlModelTest::initialState_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("kind");

    // The rows are built for every profile, and the program name leads each tag, which keeps the
    // same control apart between programs, as in "Olvenar/start" and "Kestrane/start".
    for (const Profile* p : allProfiles()) {
        const QByteArray g = p->program.toUtf8();
        auto row = [&](const char* c, const QString& text, bool en, bool vis, const QString& kind) {
            QTest::newRow(g + "/" + c)
                << p->program << QString::fromLatin1(c) << text << en << vis << kind;
        };
        // The kind is already bkOK while the caption is "?". kindRules depends on this: a first
        // right answer is no change of kind, a first wrong one is.
        row("javit", "?", false, true, "bkOK");
        row("start", "Gyakorlás", false, true, "");
        row("teszt", "Teszt", false, true, "");
        row("jegy", "teljesítmény", false, true, "");
        row("menu", "Menü", false, true, "");
        row("kilep", "&Kilép", true, true, "bkRetry");
        row("edit", "", true, false, "");
        row("helyes", "A helyes válasz:", true, false, "");
        row("helyesen", "", true, false, "");
        row("pont", "0", true, true, "");
        row("sor", "", true, true, "");
        row("ido", "ido", true, true, "");
        row("Label1", p->gradeLabel, true, true, "");
        row("Label3", ". feladat", true, true, "");
        row("Label4", " pont", true, true, "");
        row("a", "A", false, true, "");
        row("e", "E", false, true, "");
        row("DBMemo1", "", true, p->grade != 7, "");
        for (const TopicButton& t : p->topics)
            row(qPrintable(t.control), t.caption, true, true, "");
    }
}

void ControlModelTest::initialState() {
    QFETCH(QString, program);
    QFETCH(QString, control);
    const ControlModel m(profileNamed(program));
    const Control& c = m[control];
    QTEST(c.text, "text");
    QTEST(c.enabled, "enabled");
    QTEST(c.visible, "visible");
    // The kind is compared by name, and a control that is not a button with a glyph is expected to
    // give an empty one.
    QTEST(buttonKindName(c.kind), "kind");
    QCOMPARE(m.focus(), QStringLiteral("tema1"));
}

void ControlModelTest::profilesDiffer_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("grade 5") << "Olvenar" << QStringList{"f", "cim", "DBImage1", "tema5", "Bevel5"}
                             << QStringList{"tema6", "tema7", "BitBtn1"};
    QTest::newRow("grade 6") << "kompetencia" << QStringList{"e", "cim", "DBImage1", "tema5"}
                             << QStringList{"f", "tema6", "tema7", "BitBtn1"};
    QTest::newRow("grade 7") << "Kestrane" << QStringList{"f", "tema6", "tema7", "BitBtn1"}
                             << QStringList{"cim", "DBImage1", "Bevel5"};
}

// Absence is tested as well as presence, so a control that leaks from one grade's window into
// another fails here: "f" belongs to grades 5 and 7 but not to 6.
void ControlModelTest::profilesDiffer() {
    QFETCH(QString, program);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const ControlModel m(profileNamed(program));
    for (const QString& name : present)
        QVERIFY2(m.has(name), qPrintable(name));
    for (const QString& name : absent)
        QVERIFY2(!m.has(name), qPrintable(name));
    // Every control of the tab order exists in the window.
    for (const QString& name : profileNamed(program).tabOrder)
        QVERIFY2(m.has(name) && m[name].canTakeFocus(), qPrintable(name));
}

void ControlModelTest::kindRules_data() {
    QTest::addColumn<QStringList>("answers"); // "right" or "wrong", in order
    QTest::addColumn<QStringList>("captions");
    // The quiz writes "OK"/"NO" and then sets the kind: a change of kind replaces the caption.
    QTest::newRow("first wrong answer shows &No") << QStringList{"wrong"} << QStringList{"&No"};
    QTest::newRow("wrong after wrong keeps NO")
        << QStringList{"wrong", "wrong"} << QStringList{"&No", "NO"};
    QTest::newRow("wrong after right shows &No")
        << QStringList{"right", "wrong"} << QStringList{"OK", "&No"};
    QTest::newRow("right after wrong shows OK")
        << QStringList{"wrong", "right"} << QStringList{"&No", "OK"};
}

void ControlModelTest::kindRules() {
    QFETCH(QStringList, answers);
    QFETCH(QStringList, captions);
    ControlModel m(olvenarProfile());
    for (int i = 0; i < answers.size(); ++i) {
        const bool right = answers[i] == QLatin1String("right");
        // The order matters: the caption goes in first so that a change of kind can overwrite it.
        // For wrong, wrong: "NO" is set, the kind goes from OK to No and the caption becomes
        // "&No"; the second time the kind is already No, so "NO" stays.
        m.setText("javit", right ? "OK" : "NO");
        m.setKind("javit", right ? ButtonKind::OK : ButtonKind::No);
        QCOMPARE(m["javit"].text, captions[i]);
        // The "?" of the next question keeps the glyph of the last answer.
        m.setText("javit", "?");
        QCOMPARE(m["javit"].kind, right ? ButtonKind::OK : ButtonKind::No);
    }
    // After the last answer exactly one of the two is set: the default button when the kind is OK,
    // the cancel button when it is No.
    QCOMPARE(m.defaultButton().isEmpty(), m["javit"].kind != ButtonKind::OK);
    QCOMPARE(m.cancelButton().isEmpty(), m["javit"].kind != ButtonKind::No);
}

// Each of the first four calls repeats the value the control starts with, so the listener must
// stay silent.
void ControlModelTest::sameValueChangesNothing() {
    ControlModel m(kestraneProfile());
    QStringList heard;
    m.setChangeListener([&](const QString& name) { heard << name; });
    m.setText("start", "Gyakorlás");
    m.setEnabled("kilep", true);
    m.setVisible("edit", false);
    m.setKind("javit", ButtonKind::OK);
    QVERIFY(heard.isEmpty());
    // Setting the kind it already has must not bring in that kind's caption, or the "?" would be
    // lost.
    QCOMPARE(m["javit"].text, QStringLiteral("?"));
    // A real change, since "start" begins disabled. It proves that the listener is connected and
    // that the silence above means something.
    m.setEnabled("start", true);
    QCOMPARE(heard, QStringList{"start"});
}

void ControlModelTest::focusLeavesDisabledOrHiddenControl_data() {
    QTest::addColumn<bool>("hide");
    QTest::newRow("disabled") << false;
    QTest::newRow("hidden") << true;
}

void ControlModelTest::focusLeavesDisabledOrHiddenControl() {
    QFETCH(bool, hide);
    ControlModel m(olvenarProfile());
    QCOMPARE(m.focus(), QStringLiteral("tema1"));
    if (hide)
        m.setVisible("tema1", false);
    else
        m.setEnabled("tema1", false);
    // No control has the focus: it does not move on to the next one.
    QCOMPARE(m.focus(), QString());
    // A disabled or hidden control cannot be given the focus, and labels never take it.
    m.setFocus("tema1");
    m.setFocus("pont");
    // "start" is visible but still disabled in a new model, so it is refused for another reason
    // than the label "pont". "kilep" is enabled and visible from the beginning and is accepted.
    m.setFocus("start");
    QCOMPARE(m.focus(), QString());
    m.setFocus("kilep");
    QCOMPARE(m.focus(), QStringLiteral("kilep"));
}

void ControlModelTest::editKeepsItsMaximumLength() {
    ControlModel m(kompetenciaProfile());
    // The limit counts characters, not UTF-8 bytes: 30 letters are cut to 25, although each takes
    // two bytes in UTF-8. "helyes" has no such limit at 40.
    m.setText("edit", QString(30, QChar(u'ő')));
    QCOMPARE(m["edit"].text, QString(25, QChar(u'ő')));
    m.setText("helyes", QString(40, 'x'));
    QCOMPARE(m["helyes"].text.size(), 40);
}

// The model needs no widgets, so the test runs on a QCoreApplication and requires no display.
QTEST_GUILESS_MAIN(ControlModelTest)
#include "tst_controlmodel.moc"
