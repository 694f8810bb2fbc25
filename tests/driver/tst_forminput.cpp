// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's keyboard and mouse under the toolkit's focus and key rules: which button a key
// presses, where Tab goes, what a keystroke does to an edit box. Handlers are observed through
// the runner (one call per handler or change) and through kilep, whose press closes the window.
#include "Dispatch.h"
#include "FormInput.h"
#include "MemoryQuestionSource.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace kviz;

using Setup = std::function<void(ControlModel&)>;
// Registers the function type with Qt's meta-type system, so that a setup step can be a column of
// a test table and be read back with QFETCH.
Q_DECLARE_METATYPE(Setup)

namespace {

// One program's form over an empty table, counting what runs through the runner.
struct Bench {
    // The profile lookup is dereferenced unchecked, so the argument must name a program that has a
    // profile. The random source and the clock are test doubles, which keeps a run repeatable.
    explicit Bench(const QString& program = QStringLiteral("Olvenar"))
        : form(
              *profileByProgram(program),
              [] { return std::make_unique<MemoryQuestionSource>(std::vector<QuestionRecord>{}); },
              std::make_unique<ScriptedRandom>(), std::make_unique<SettableClock>()),
          input(form, [this](const std::function<void()>& h) {
              // Counted before the handler starts, so a press that closes the window is in the
              // count as well.
              ++runs;
              runGuarded(h);
          }) {}

    ControlModel& c() { return form.controls(); }
    // Shows the answer box and gives it the focus, as a typed question does.
    void focusEdit(const QString& box = QStringLiteral("edit")) {
        // The answer box is hidden at start-up, so it is shown before the focus is set on it.
        c().setVisible(box, true);
        c().setFocus(box);
    }

    // The declaration order matters: members are built from top to bottom, and input is
    // constructed from form. The runner handed to input captures this, so a copied or moved Bench
    // would go on counting in the old object.
    TForm1 form;
    int runs = 0;
    FormInput input;
};

// kilep as the window's default button: its press is what Enter should reach.
void kilepIsDefault(ControlModel& c) {
    // javit has the default role at start-up and is given another kind first; otherwise two
    // buttons would compete for Enter.
    c.setKind(QStringLiteral("javit"), ButtonKind::Retry);
    c.setKind(QStringLiteral("kilep"), ButtonKind::OK);
}

} // namespace

// Qt Test finds the tests through the private slots, and pairs a table with its test by the _data
// suffix. A renamed test therefore needs its table renamed with it.
class FormInputTest : public QObject {
    Q_OBJECT

private slots:
    void enter_data();
    void enter();
    void escape_data();
    void escape();
    void tab_data();
    void tab();
    void mnemonics_data();
    void mnemonics();
    void mnemonicIgnoresCaseOfHungarianLetters();
    void clickMovesFocusThenRunsHandler();
    void clickOnDisabledOrHiddenControlDoesNothing();
    void pressingAButtonKeepsTheFocus();
    void spacePressesTheFocusedButton();
    void editing_data();
    void editing();
    void hungarianLettersAreOneChangeEach();
    void closedWindowTakesNoInput();
};

// A row needs both results. One run alone does not tell which button was pressed, but closed does:
// kilep's press closes the window, while tema1's leaves it open.
void FormInputTest::enter_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("runs");

    QTest::newRow("focused button wins over the default") << Setup([](ControlModel& c) {
        kilepIsDefault(c);
        c.setFocus("tema1");
    }) << false << 1;
    // kilepIsDefault is left out here, so javit is still the default and kilep can be reached
    // through the focus alone.
    QTest::newRow("focused kilep")
        << Setup([](ControlModel& c) { c.setFocus("kilep"); }) << true << 1;
    QTest::newRow("no focus: default button") << Setup([](ControlModel& c) {
        kilepIsDefault(c);
        c.clearFocus();
    }) << true << 1;
    QTest::newRow("focus in a box: default button") << Setup([](ControlModel& c) {
        kilepIsDefault(c);
        c.setVisible("edit", true);
        c.setFocus("edit");
    }) << true << 1;
    // With the default button unavailable, Enter is expected to do nothing at all; it does not
    // fall back to another button.
    QTest::newRow("no focus: default disabled") << Setup([](ControlModel& c) {
        kilepIsDefault(c);
        c.clearFocus();
        c.setEnabled("kilep", false);
    }) << false << 0;
    QTest::newRow("no focus: default hidden") << Setup([](ControlModel& c) {
        kilepIsDefault(c);
        c.clearFocus();
        c.setVisible("kilep", false);
    }) << false << 0;
    // javit is the default button from the start, but has no handler and starts disabled.
    QTest::newRow("no focus: javit enabled runs nothing") << Setup([](ControlModel& c) {
        c.clearFocus();
        c.setEnabled("javit", true);
    }) << false << 0;
}

void FormInputTest::enter() {
    QFETCH(Setup, setup);
    Bench b;
    setup(b.c());
    // Read after setup, because several rows move or clear the focus there. The comparison at the
    // end then shows that Enter presses a button without focusing it, and that a cleared focus
    // stays cleared.
    const QString focusBefore = b.c().focus();
    b.input.enter();
    QFETCH(bool, closed);
    QCOMPARE(b.form.closeRequested(), closed);
    QFETCH(int, runs);
    QCOMPARE(b.runs, runs);
    QCOMPARE(b.c().focus(), focusBefore);
}

// Escape goes to the button whose kind makes it the cancel button. The start-up form has none, so
// the first row leaves everything untouched, and the other rows give kilep that role with
// ButtonKind::No.
void FormInputTest::escape_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("closed");

    QTest::newRow("no cancel button") << Setup([](ControlModel&) {}) << false;
    QTest::newRow("cancel button, focus elsewhere")
        << Setup([](ControlModel& c) { c.setKind("kilep", ButtonKind::No); }) << true;
    QTest::newRow("cancel button, no focus") << Setup([](ControlModel& c) {
        c.setKind("kilep", ButtonKind::No);
        c.clearFocus();
    }) << true;
    QTest::newRow("cancel button disabled") << Setup([](ControlModel& c) {
        c.setKind("kilep", ButtonKind::No);
        c.setEnabled("kilep", false);
    }) << false;
    QTest::newRow("cancel button hidden") << Setup([](ControlModel& c) {
        c.setKind("kilep", ButtonKind::No);
        c.setVisible("kilep", false);
    }) << false;
}

void FormInputTest::escape() {
    QFETCH(Setup, setup);
    Bench b;
    setup(b.c());
    b.input.escape();
    QFETCH(bool, closed);
    QCOMPARE(b.form.closeRequested(), closed);
}

// visits lists where the focus stands after one Tab, after two, and so on, counted from the focus
// that setup leaves. At start-up that is tema1, so the first row takes eight steps and ends where
// it began.
void FormInputTest::tab_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("visits");

    const Setup asStarted = [](ControlModel&) {};
    // At start-up the disabled buttons and the hidden boxes are skipped.
    QTest::newRow("grade 5 forward, round the window")
        << "Olvenar" << asStarted << false
        << QStringList{"DBMemo1", "kilep", "tema2", "tema3", "tema4", "tema5", "DBImage1", "tema1"};
    // The first step back from tema1 already wraps round to the end of the order, DBImage1, and
    // from there the forward list is walked in reverse.
    QTest::newRow("grade 5 backward")
        << "Olvenar" << asStarted << true << QStringList{"DBImage1", "tema5", "tema4"};
    QTest::newRow("grade 7 skips the hidden memo")
        << "Kestrane" << asStarted << false
        << QStringList{"kilep", "tema2", "tema3",   "tema4", "tema5",
                       "tema6", "tema7", "BitBtn1", "tema1"};
    QTest::newRow("grade 7 backward wraps to BitBtn1")
        << "Kestrane" << asStarted << true << QStringList{"BitBtn1", "tema7"};
    QTest::newRow("no focus: Tab takes the first")
        << "Olvenar" << Setup([](ControlModel& c) { c.clearFocus(); }) << false
        << QStringList{"tema1", "DBMemo1"};
    QTest::newRow("no focus: Shift+Tab takes the last")
        << "Kestrane" << Setup([](ControlModel& c) { c.clearFocus(); }) << true
        << QStringList{"BitBtn1"};
    // Controls that become available take their own places in the order instead of being added at
    // the end. With tema1 disabled and the focus dropped, the first Tab lands on start; a and edit
    // then come between DBMemo1 and kilep.
    QTest::newRow("enabled and shown controls join in")
        << "kompetencia" << Setup([](ControlModel& c) {
               c.setEnabled("start", true);
               c.setEnabled("a", true);
               c.setVisible("edit", true);
               c.setEnabled("tema1", false); // drops the focus
           })
        << false << QStringList{"start", "DBMemo1", "a", "edit", "kilep"};
    // The single step proves that the box held the focus: from tema1 the first Tab would have gone
    // to DBMemo1, and with no focus to tema1, not to kilep.
    QTest::newRow("a read-only box still takes the focus")
        << "Olvenar" << Setup([](ControlModel& c) {
               c.setVisible("edit", true);
               c.setReadOnly("edit", true);
               c.setFocus("edit");
           })
        << false << QStringList{"kilep"};
}

void FormInputTest::tab() {
    QFETCH(QString, program);
    QFETCH(Setup, setup);
    QFETCH(bool, backwards);
    QFETCH(QStringList, visits);
    Bench b(program);
    setup(b.c());
    // The steps build on one another, since a Tab starts from where the last one ended. QCOMPARE
    // leaves the function at the first mismatch, so the rest of that row is not tried.
    for (const QString& expected : visits) {
        b.input.tab(backwards);
        QCOMPARE(b.c().focus(), expected);
    }
    // Moving the focus is neither a press nor a change of text, so nothing may have gone through
    // the runner.
    QCOMPARE(b.runs, 0);
}

// The rows watch for kilep's letter, K, by whether the window closes. With Alt the letter works
// wherever the focus is, even in the answer box; typed alone it works while a button has the
// focus, and not from a box, the memo or an unfocused window.
void FormInputTest::mnemonics_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("alt"); // Alt+letter, else the letter typed alone
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("closed");

    const Setup asStarted = [](ControlModel&) {};
    QTest::newRow("Alt+K") << asStarted << true << "K" << true;
    QTest::newRow("Alt+k") << asStarted << true << "k" << true;
    QTest::newRow("Alt+K with no focus")
        << Setup([](ControlModel& c) { c.clearFocus(); }) << true << "K" << true;
    QTest::newRow("Alt+K while typing an answer") << Setup([](ControlModel& c) {
        c.setVisible("edit", true);
        c.setFocus("edit");
    }) << true << "K" << true;
    QTest::newRow("Alt+other letter") << asStarted << true << "X" << false;
    QTest::newRow("Alt+K, kilep disabled")
        << Setup([](ControlModel& c) { c.setEnabled("kilep", false); }) << true << "K" << false;
    QTest::newRow("Alt+K, kilep hidden")
        << Setup([](ControlModel& c) { c.setVisible("kilep", false); }) << true << "K" << false;
    // A doubled ampersand stands for a literal one in a caption, so the K after it is not marked
    // as a mnemonic, although an ampersand comes right before it.
    QTest::newRow("Alt+K, doubled ampersand is no mnemonic")
        << Setup([](ControlModel& c) { c.setText("kilep", "&&Kilép"); }) << true << "K" << false;
    QTest::newRow("k on a focused button") << asStarted << false << "k" << true;
    QTest::newRow("K on a focused button") << asStarted << false << "K" << true;
    QTest::newRow("k with no focus")
        << Setup([](ControlModel& c) { c.clearFocus(); }) << false << "k" << false;
    QTest::newRow("k on the focused memo")
        << Setup([](ControlModel& c) { c.setFocus("DBMemo1"); }) << false << "k" << false;
    // Here the letter is text for the box, so it must not reach kilep as a mnemonic.
    QTest::newRow("k into the answer box") << Setup([](ControlModel& c) {
        c.setVisible("edit", true);
        c.setFocus("edit");
    }) << false << "k" << false;
    QTest::newRow("k on a focused button, kilep disabled")
        << Setup([](ControlModel& c) { c.setEnabled("kilep", false); }) << false << "k" << false;
}

void FormInputTest::mnemonics() {
    QFETCH(Setup, setup);
    QFETCH(bool, alt);
    QFETCH(QString, letter);
    Bench b;
    setup(b.c());
    const QString focusBefore = b.c().focus();
    // alt takes a single character, so the letter column must not be empty.
    if (alt)
        b.input.alt(letter[0]);
    else
        b.input.type(letter);
    QFETCH(bool, closed);
    QCOMPARE(b.form.closeRequested(), closed);
    QCOMPARE(b.c().focus(), focusBefore);
}

// Asks for the button directly instead of pressing it, so no handler is involved. An empty name
// means that no available button has the letter.
void FormInputTest::mnemonicIgnoresCaseOfHungarianLetters() {
    Bench b;
    b.c().setText("tema3", QString::fromUtf8("&Őszi rész"));
    QCOMPARE(b.input.mnemonicButton(QChar(0x0151)), QStringLiteral("tema3")); // ő
    QCOMPARE(b.input.mnemonicButton(QChar(0x0150)), QStringLiteral("tema3")); // Ő
    // Case is ignored but the accent is not: a plain o does not find the button marked with Ő.
    QCOMPARE(b.input.mnemonicButton(QChar(u'o')), QString());
    // A disabled button gives its letter up to the next button that has it.
    b.c().setText("tema4", QString::fromUtf8("&őz"));
    // This caption has the small letter and is looked up with the capital, the reverse of the
    // first lookup on tema3.
    b.c().setEnabled("tema3", false);
    QCOMPARE(b.input.mnemonicButton(QChar(0x0150)), QStringLiteral("tema4"));
}

void FormInputTest::clickMovesFocusThenRunsHandler() {
    Bench b;
    QString focusWhenRun;
    // A second input on the same form, whose runner records the focus and does not call the
    // handler. The recorded name would stay empty if the runner were never reached, and would be
    // tema1 if the focus moved afterwards.
    FormInput input(b.form, [&](const std::function<void()>&) { focusWhenRun = b.c().focus(); });
    input.click("tema3");
    QCOMPARE(focusWhenRun, QStringLiteral("tema3"));

    // A control that cannot take the focus leaves it where it is and has no handler.
    b.input.click("pont");
    QCOMPARE(b.c().focus(), QStringLiteral("tema3"));
    // Still zero, because the click on tema3 went through the other input and its own runner.
    QCOMPARE(b.runs, 0);
    // A click on the memo focuses it; the memo has no handler.
    b.input.click("DBMemo1");
    QCOMPARE(b.c().focus(), QStringLiteral("DBMemo1"));
    QCOMPARE(b.runs, 0);

    // Unlike a press by Enter or Escape, a click leaves the focus on the button it pressed.
    b.input.click("kilep");
    QCOMPARE(b.c().focus(), QStringLiteral("kilep"));
    QVERIFY(b.form.closeRequested());
}

// The focus still on tema1, where it is at start-up, shows that a refused click does not even take
// the focus away from its holder.
void FormInputTest::clickOnDisabledOrHiddenControlDoesNothing() {
    Bench b;
    b.c().setVisible("kilep", false);
    b.input.click("start");   // disabled at start-up
    b.input.click("kilep");   // hidden
    b.input.click("edit");    // hidden
    b.input.click("no-such"); // not a control of the window
    QCOMPARE(b.c().focus(), QStringLiteral("tema1"));
    QCOMPARE(b.runs, 0);
    QVERIFY(!b.form.closeRequested());
}

// Escape presses kilep while tema2 holds the focus; the press must work without passing through a
// change of focus.
void FormInputTest::pressingAButtonKeepsTheFocus() {
    Bench b;
    b.c().setFocus("tema2");
    b.c().setKind("kilep", ButtonKind::No);
    b.input.escape();
    QVERIFY(b.form.closeRequested());
    QCOMPARE(b.c().focus(), QStringLiteral("tema2"));
}

void FormInputTest::spacePressesTheFocusedButton() {
    Bench b;
    b.c().setFocus("kilep");
    b.input.type(" ");
    QVERIFY(b.form.closeRequested());

    // A fresh form is needed, as the first one has been closed and takes no more input.
    Bench other;
    other.input.type("x y"); // tema1 focused: only the space presses it
    QCOMPARE(other.runs, 1);
}

// changes is the number of calls to the runner: one for a typed character that is accepted, one
// for a whole paste however long, and none when the text ends up as it was. The box edit holds at
// most 25 characters.
void FormInputTest::editing_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action"); // type, backspace or paste
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");

    // clang-format off
    const QString full(25, QLatin1Char('x'));
    // Leaves room for two characters: of "yzw" the y and z make 24 and 25, and the w is refused
    // without a change.
    const QString x23(23, QLatin1Char('x'));
    const QString h40(40, QLatin1Char('h'));
    // Leaves room for one character. A smile takes two UTF-16 units, so a limit counted in units
    // would reach 26 and refuse it, while a limit counted in characters accepts the first and
    // refuses the second.
    const QString x24(24, QLatin1Char('x'));
    const QString smile = QStringLiteral("\U0001F600"); // one character, two UTF-16 units
    // The values are streamed in the order in which the columns were added, so a new column must
    // be added in the same place here.
    auto row = [](const char* name, const QString& box, const QString& before, const char* action,
                  const QString& argument, const QString& after, int changes) {
        QTest::newRow(name) << box << before << QString::fromLatin1(action) << argument << after
                            << changes;
    };
    // name                                    box       before  action       argument  after
    row("type appends one change a key",       "edit",   "ab",   "type",      "cde",    "abcde", 3);
    row("type inner and trailing spaces",      "edit",   "",     "type",      "a b ",   "a b ", 4);
    row("type into a full box",                "edit",   full,   "type",      "y",      full, 0);
    row("type fills, the rest refused",        "edit",   x23,    "type",      "yzw",    x23 + "yz", 2);
    // The box counts characters as the pupil types them, not UTF-16 units.
    row("type counts a surrogate pair once",   "edit",   x24,    "type",      smile + smile, x24 + smile, 1);
    // The 26 smiles are cut to 25, which is 50 UTF-16 units; the cut must not fall inside a pair.
    row("paste cut to 25 characters",          "edit",   "",     "paste",     smile.repeated(26), smile.repeated(25), 1);
    row("backspace",                           "edit",   "abc",  "backspace", "",       "ab", 1);
    row("backspace on empty",                  "edit",   "",     "backspace", "",       "", 0);
    row("paste replaces the text",             "edit",   "abc",  "paste",     "xyz",    "xyz", 1);
    row("paste of the same text",              "edit",   "abc",  "paste",     "abc",    "abc", 0);
    row("paste cut to the maximum",            "edit",   "",     "paste",     full + "t", full, 1);
    // The text is cut before it is compared: without the t it equals what the box holds, so no
    // change is reported.
    row("paste cut to what is there already",  "edit",   full,   "paste",     full + "t", full, 0);
    row("paste empty clears",                  "helyes", "abc",  "paste",     "",       "", 1);
    // Forty characters go in whole, where edit would have kept 25.
    row("helyes has no maximum",               "helyes", "",     "paste",     h40,      h40, 1);
    row("helyes takes typing",                 "helyes", full,   "type",      "!",      full + "!", 1);
    // clang-format on
}

void FormInputTest::editing() {
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QString, argument);
    Bench b;
    // Set straight on the model, past the runner, so the count of changes still starts at zero.
    b.c().setText(box, before);
    b.focusEdit(box);
    // An action other than type or backspace is run as a paste, so a misspelt one in the table
    // would not be noticed here.
    if (action == QLatin1String("type"))
        b.input.type(argument);
    else if (action == QLatin1String("backspace"))
        b.input.backspace();
    else
        b.input.paste(argument);
    QFETCH(QString, after);
    QCOMPARE(b.c()[box].text, after);
    QFETCH(int, changes);
    QCOMPARE(b.runs, changes);
    QCOMPARE(b.c().focus(), box);
}

void FormInputTest::hungarianLettersAreOneChangeEach() {
    Bench b;
    b.focusEdit();
    QStringList seen;
    // Replaces the counting runner by one that notes the text after the call, so that the state
    // after each change can be checked, not just the number of changes.
    FormInput input(b.form, [&](const std::function<void()>& h) {
        h();
        seen << b.c()["edit"].text;
    });
    input.type(QString::fromUtf8("őű"));
    // Each letter is two bytes in UTF-8 but one keystroke, so two entries are expected and no
    // half-finished one between them.
    QCOMPARE(seen, (QStringList{QString::fromUtf8("ő"), QString::fromUtf8("őű")}));
    input.backspace();
    QCOMPARE(seen.last(), QString::fromUtf8("ő"));

    // A read-only box takes no key, and neither does anything with no control focused.
    b.c().setReadOnly("edit", true);
    input.type("x");
    input.backspace();
    input.paste("y");
    b.c().clearFocus();
    input.type("z");
    // Two typed letters and one backspace make three entries; the attempts on the read-only box
    // and without a focus add none.
    QCOMPARE(seen.size(), 3);
    QCOMPARE(b.c()["edit"].text, QString::fromUtf8("ő"));
}

void FormInputTest::closedWindowTakesNoInput() {
    Bench b;
    // tema1 has the focus at start-up, so the k works as a mnemonic. If the rest of the string
    // were still handled, the space would press tema1 and the count would be two.
    b.input.type("k "); // K closes; the space after it must not press tema1
    QVERIFY(b.form.closeRequested());
    QCOMPARE(b.runs, 1);
    b.input.click("tema2");
    b.input.enter();
    // Input after closing is dropped whatever its source: the click, Enter and the tick all leave
    // the count at one.
    b.input.tick();
    QCOMPARE(b.runs, 1);
}

// Runs the tests without creating an application object, so nothing here may depend on real
// widgets or an event loop.
QTEST_APPLESS_MAIN(FormInputTest)
#include "tst_forminput.moc"
