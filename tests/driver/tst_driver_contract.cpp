// SPDX-License-Identifier: GPL-3.0-or-later
// The quiz-driver as other tests rely on it, before any question table is needed: the start-up
// state of each program, the script rules, the ways the window closes.
#include "DriverProcess.h"

#include <QJsonArray>
#include <QTest>

using namespace kviz::drivertest;

namespace {

// A button without a kind must carry "kind": null rather than lack the key, because initialState
// compares whole objects; the default QJsonValue() is that null.
QJsonObject button(const QString& text, bool enabled, const QJsonValue& kind = QJsonValue()) {
    return {{"text", text}, {"enabled", enabled}, {"visible", true}, {"kind", kind}};
}
// No "kind" key here: a label that printed one would fail the whole-object comparison.
QJsonObject label(const QString& text, bool visible = true) {
    return {{"text", text}, {"enabled", true}, {"visible", visible}};
}
// Hidden but still enabled, and with a "readOnly" key; the caption box "helyes" is expected in
// this form too, not just "edit".
QJsonObject hiddenBox(const QString& text) {
    return {{"text", text}, {"enabled", true}, {"visible", false}, {"readOnly", false}};
}

// Every control of the program's window as it first opens (bevels aside).
QJsonObject initialControls(const QString& program) {
    // A name other than the first two falls through to grade 7, so a misspelt program is compared
    // with the grade 7 window.
    const int grade = program == "Olvenar" ? 5 : program == "kompetencia" ? 6 : 7;
    // The controls the three programs share. The answer letters and the buttons start, teszt, jegy
    // and menu begin disabled; of the buttons listed here kilep alone can be pressed.
    QJsonObject c{
        {"Label1", label(QStringLiteral("%1.osztály").arg(grade))},
        {"sor", label("")},
        {"Label3", label(". feladat")},
        {"pont", label("0")},
        {"Label4", label(" pont")},
        {"ido", label("ido")},
        {"DBMemo1", label("", grade != 7)},
        {"Image1", QJsonObject{{"enabled", true}, {"visible", true}}},
        {"javit", button("?", false, "bkOK")},
        {"a", button("A", false)},
        {"b", button("B", false)},
        {"c", button("C", false)},
        {"d", button("D", false)},
        {"e", button("E", false)},
        {"start", button("Gyakorlás", false)},
        {"teszt", button("Teszt", false)},
        {"jegy", button("teljesítmény", false)},
        {"menu", button("Menü", false)},
        {"kilep", button("&Kilép", true, "bkRetry")},
        {"edit", hiddenBox("")},
        {"helyes", hiddenBox("A helyes válasz:")},
        {"helyesen", label("", false)},
        {"Timer1", QJsonObject{{"enabled", true}}},
    };
    // Grade 6 stops at the letter e, which is also why "click f" is a script error there.
    if (grade != 6)
        c.insert("f", button("F", false));
    // The topic title and the picture belong to grades 5 and 6; in grade 7 "click cim" is a script
    // error.
    if (grade != 7) {
        c.insert("cim", label(""));
        c.insert("DBImage1", QJsonObject{{"enabled", true}, {"visible", true}, {"picture", false}});
    }
    // The length of the list decides how many tema buttons are expected: five in grades 5 and 6,
    // seven in grade 7.
    QStringList topics;
    if (grade == 5)
        topics = {"Alapismeretek", "Imagine Logo", "Számológép", "Rajzkészítés", "Összefoglalás"};
    else if (grade == 6)
        topics = {"1. rész", "2. rész", "3. rész", "4. rész", "Összefoglalás"};
    else
        topics = {"Információ és kommunikáció",
                  "Hardver",
                  "Operációs rendszer",
                  "Szövegszerkesztés",
                  "Programozás",
                  "Számrendszerek",
                  "Összefoglalás"};
    // Names count from 1 and the list from 0, so topics[0] is the caption of tema1.
    for (int i = 0; i < topics.size(); ++i)
        c.insert(QStringLiteral("tema%1").arg(i + 1), button(topics[i], true));
    if (grade == 7)
        c.insert("BitBtn1", button("Tárolók", true));
    return c;
}

// Serves the failure messages only. An object has to go through QJsonDocument, since a QVariant
// holding a map gives an empty string.
QString compact(const QJsonValue& v) {
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    return v.isUndefined() ? QStringLiteral("(missing)") : v.toVariant().toString();
}

} // namespace

class DriverContractTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: initialState runs once for each row that initialState_data
    // adds, so the two must be renamed together.
    void initialState_data();
    void initialState();
    void scriptErrors_data();
    void scriptErrors();
    void commentsBlankLinesAndEndOfInput();
    void wrongCommandLine();
    void closing_data();
    void closing();
};

void DriverContractTest::initialState_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("grade 5") << "Olvenar";
    QTest::newRow("grade 6") << "kompetencia";
    QTest::newRow("grade 7") << "Kestrane";
}

void DriverContractTest::initialState() {
    QFETCH(QString, program);
    DriverWorkspace ws;
    ws.writeAliases();
    // One command and exactly one line of output: a program that printed something on its own at
    // start-up would fail the count below.
    const DriverResult r = ws.run(program, "state\n");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines.size(), 1);
    const QJsonObject s = r.lastState();

    QCOMPARE(s["program"].toString(), program);
    // The closing rows build on this focus: their keys and typed letters go to tema1 unless a Tab
    // comes first.
    QCOMPARE(s["focus"].toString(), QStringLiteral("tema1"));

    const QJsonObject expected = initialControls(program);
    const QJsonObject controls = s["controls"].toObject();
    // QJsonObject gives its keys sorted, so the order of the inserts in initialControls does not
    // matter, and comparing the lists catches a control too many as well as one too few.
    QStringList names = controls.keys();
    names.removeIf([](const QString& n) { return n.startsWith("Bevel"); });
    QCOMPARE(names, expected.keys());
    for (const QString& name : expected.keys())
        QVERIFY2(controls[name] == expected[name],
                 qPrintable(name + ": " + compact(controls[name]) + " expected " +
                            compact(expected[name])));

    const QJsonObject quiz = s["quiz"].toObject();
    // Compared as JSON values and not through toInt(), which would turn a missing counter into 0
    // and let it pass.
    for (const char* counter :
         {"questionNo", "points", "maxPoints", "testNo", "topic", "usedCount", "drawnRecord",
          "blockFirst", "blockLast", "blockPos", "elapsedSeconds", "elapsedMinutes"})
        QVERIFY2(quiz[counter] == QJsonValue(0), qPrintable(counter));
    QCOMPARE(quiz["summaryMode"], QJsonValue(false));
    QCOMPARE(quiz["finished"], QJsonValue(false));
    QCOMPARE(quiz["usedRecords"], QJsonValue(QJsonArray()));

    // A closed table keeps its four keys and sets three of them to null, so a reader of the state
    // can rely on their being there.
    const QJsonObject closed{{"open", false},
                             {"recordCount", QJsonValue::Null},
                             {"offset", QJsonValue::Null},
                             {"record", QJsonValue::Null}};
    QCOMPARE(s["table"].toObject(), closed);
}

void DriverContractTest::scriptErrors_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("line");

    QTest::newRow("unknown command") << "Olvenar"
                                     << "press tema1";
    QTest::newRow("no such control") << "Olvenar"
                                     << "click tema9";
    QTest::newRow("click without a name") << "Olvenar"
                                          << "click";
    // The same line is valid for the other two programs, which have an f; control names are
    // checked against the program that runs.
    QTest::newRow("grade 6 has no f") << "kompetencia"
                                      << "click f";
    QTest::newRow("grade 7 has no cim") << "Kestrane"
                                        << "click cim";
    QTest::newRow("grade 5 has no BitBtn1") << "Olvenar"
                                            << "click BitBtn1";
    QTest::newRow("tick count not a number") << "Olvenar"
                                             << "tick x";
    QTest::newRow("tick count negative") << "Olvenar"
                                         << "tick -1";
    QTest::newRow("random without values") << "Olvenar"
                                           << "random";
    // One good value before the bad one does not save the line.
    QTest::newRow("random value not a number") << "Olvenar"
                                               << "random 3 x";
    QTest::newRow("time out of range") << "Olvenar"
                                       << "time 25:00:00";
    QTest::newRow("time without seconds") << "Olvenar"
                                          << "time 08:05";
    QTest::newRow("unknown key") << "Olvenar"
                                 << "key Ctrl+K";
    QTest::newRow("key without a name") << "Olvenar"
                                        << "key";
    QTest::newRow("state with an argument") << "Olvenar"
                                            << "state now";
    QTest::newRow("backspace with an argument") << "Olvenar"
                                                << "backspace 2";
}

// Each row puts its bad line between two `state` commands, so the output shows both where the
// script stopped and that the earlier part ran.
void DriverContractTest::scriptErrors() {
    QFETCH(QString, program);
    QFETCH(QString, line);
    DriverWorkspace ws;
    ws.writeAliases();
    // What ran before the bad line stays printed; nothing after it runs.
    const DriverResult r = ws.run(program, "state\n" + line + "\nstate\n");
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.states.size(), 1);
    QCOMPARE(r.lines.size(), 2);
    QVERIFY2(r.lines[1].startsWith("script error: "), qPrintable(r.lines[1]));
    QVERIFY2(r.lines[1].contains("line 2"), qPrintable(r.lines[1]));
}

void DriverContractTest::commentsBlankLinesAndEndOfInput() {
    DriverWorkspace ws;
    ws.writeAliases();
    // "click nowhere" would be a script error if it were read as a command, so exit code 0 shows
    // that an indented # still starts a comment. The last `state` has no newline and must run too.
    DriverResult r =
        ws.run("Kestrane", "# a comment\n\n   \r\n  # click nowhere\n  state\r\nstate");
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.lines.size(), 2);
    QCOMPARE(r.states.size(), 2);

    r = ws.run("Kestrane", "");
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.lines.isEmpty());
}

// Exit code 2 as for a script error, but the text goes to the error output and nothing is printed
// as a result line. The program's name must match exactly, without ".exe".
void DriverContractTest::wrongCommandLine() {
    DriverWorkspace ws;
    for (const QString& program : {QString(), QStringLiteral("Olvenar.exe")}) {
        const DriverResult r = ws.run(program, "state\n");
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.lines.isEmpty());
        QVERIFY(r.errorOutput.contains("usage"));
    }
}

void DriverContractTest::closing_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("closes");

    QTest::newRow("click kilep") << "Olvenar"
                                 << "click kilep" << true;
    QTest::newRow("Alt+K") << "kompetencia"
                           << "key Alt+K" << true;
    QTest::newRow("Alt+k") << "Kestrane"
                           << "key Alt+k" << true;
    // The focus is on a button, which takes no text, so the plain letter works like Alt+K.
    QTest::newRow("K on the focused topic button") << "Olvenar"
                                                   << "type K" << true;
    // The o matches nothing and is passed over; the k after it closes the window.
    QTest::newRow("k inside a word") << "Kestrane"
                                     << "type ok" << true;
    QTest::newRow("Enter on a focused kilep")
        << "Kestrane"
        << "key Tab\nkey Enter" << true; // the memo is hidden: Tab reaches kilep
    // The first space ends the command word and the second is the key typed, so trailing spaces of
    // a line must survive.
    QTest::newRow("space on a focused kilep") << "Kestrane"
                                              << "key Tab\ntype  " << true;
    // In grade 5 the memo is visible, takes the Tab and keeps the letter for itself.
    QTest::newRow("k on the focused memo") << "Olvenar"
                                           << "key Tab\ntype k" << false;
    // A key that no control answers is not an error, unlike the unknown key Ctrl+K in
    // scriptErrors.
    QTest::newRow("Alt+other letter") << "Olvenar"
                                      << "key Alt+X" << false;
    QTest::newRow("click on a disabled button") << "Olvenar"
                                                << "click start" << false;
}

void DriverContractTest::closing() {
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(bool, closes);
    DriverWorkspace ws;
    ws.writeAliases();
    // A state line after the closing command is never reached.
    const DriverResult r = ws.run(program, script + "\nstate\n");
    QCOMPARE(r.exitCode, 0);
    if (closes) {
        // The whole output is this one word, which also proves that the `state` after it did not
        // run.
        QCOMPARE(r.lines, QStringList{"closed"});
    } else {
        QCOMPARE(r.lines.size(), 1);
        QCOMPARE(r.states.size(), 1);
    }
}

QTEST_GUILESS_MAIN(DriverContractTest)
#include "tst_driver_contract.moc"
