// SPDX-License-Identifier: GPL-3.0-or-later
// The window as the pupil meets it: placed, sized, coloured and lettered as each program's looks
// say, with every key going through the same rules as the headless driver.
#include "Looks.h"
#include "TableError.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>

using namespace kviz;

namespace {

using namespace kviz::testing;

// Stands for any error of the table, worded as the row of the test needs.
constexpr ErrorKind AnyTableError{"test.any-table-error", "%1"};

Tabla::Opener failingTable(const QString& message) {
    return [message]() -> std::unique_ptr<QuestionSource> {
        throw TableError(AnyTableError, {message}, "test");
    };
}

// One typed question of topic 1 whose expected answer is `answer`.
std::vector<QuestionRecord> typedQuestion(const QString& answer) {
    return {question(QStringLiteral("Melyik szót keressük?"), 10, 1, answer)};
}

QColor rgb(quint32 v) {
    return QColor::fromRgb(QRgb(0xFF000000u | v));
}

QByteArray bmp(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

class WindowTest : public QObject {
    Q_OBJECT
private slots:
    void designedLooks_data();
    void designedLooks();
    void looksOfEveryControl_data() { programRows(); }
    void looksOfEveryControl();
    void fontsCarryHungarianLetters();
    void showsModelChanges();
    void timerTicksFromCreation();
    void tabOrder_data() { programRows(); }
    void tabOrder();
    void keys_data();
    void keys();
    void focusStaysWhenFocusedButtonIsDisabled();
    void typedHungarianAnswer_data();
    void typedHungarianAnswer();
    void errorFromHandlerReachesMessageBox();
};

void WindowTest::designedLooks_data() {
    // Controls where the three windows differ most, as the window designer left them.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<uint>("colour");
    const auto row = [](const char* name, const char* program, const char* control, QRect r,
                        const char* family, int points, bool bold, quint32 c) {
        QTest::newRow(name) << QString::fromUtf8(program) << QString::fromUtf8(control) << r
                            << QString::fromUtf8(family) << points << bold << uint(c);
    };
    row("5 memo", "Olvenar", "DBMemo1", {8, 40, 377, 217}, "System", 10, true, colour::black);
    row("5 summary", "Olvenar", "tema5", {496, 416, 129, 25}, "MS Sans Serif", 10, true,
        colour::teal);
    row("5 f", "Olvenar", "f", {184, 288, 25, 25}, "MS Sans Serif", 10, true, colour::navy);
    row("5 kilep", "Olvenar", "kilep", {656, 408, 81, 33}, "MS Sans Serif", 10, true,
        colour::purple);
    row("6 edit", "kompetencia", "edit", {10, 294, 216, 29}, "Arial", 11, false, colour::navy);
    row("6 kilep", "kompetencia", "kilep", {771, 459, 81, 33}, "Verdana", 10, true, colour::purple);
    row("6 grid", "kompetencia", "tema4", {643, 83, 81, 25}, "Verdana", 11, false, colour::navy);
    row("6 helyesen", "kompetencia", "helyesen", {651, 280, 153, 25}, "Arial", 14, false,
        colour::yellow);
    row("7 first topic", "Kestrane", "tema1", {472, 264, 177, 25}, "MS Sans Serif", 10, false,
        colour::teal);
    row("7 summary", "Kestrane", "tema7", {496, 486, 129, 33}, "MS Sans Serif", 10, false,
        colour::blue);
    row("7 letters", "Kestrane", "e", {152, 280, 25, 25}, "MS Sans Serif", 10, true,
        colour::purple);
    row("7 memo", "Kestrane", "DBMemo1", {16, 40, 633, 177}, "Arial", 10, true, colour::black);
}

void WindowTest::designedLooks() {
    QFETCH(QString, program);
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(bool, bold);
    QFETCH(uint, colour);
    const ControlLook* look = looksFor(profileNamed(program)).find(control);
    QVERIFY(look);
    QCOMPARE(look->rect, rect);
    QCOMPARE(look->font.family, family);
    QCOMPARE(look->font.pointSize, points);
    QCOMPARE(look->font.bold, bold);
    QCOMPARE(look->font.colour, colour);
    // 10, 11 and 14 points are characters of 13, 15 and 19 pixels.
    const int pixels = points == 10 ? 13 : points == 11 ? 15 : 19;
    QCOMPARE(look->font.pixelHeight(), pixels);
}

void WindowTest::looksOfEveryControl() {
    QFETCH(QString, program);
    Shown s(profileNamed(program));
    const WindowLooks& looks = s.window.looks();
    // Which family really draws is checked where the designed fonts are installed.
    const bool designedFonts = missingDesignedFamilies().isEmpty();

    QCOMPARE(s.window.pos(), looks.place);
    // The outer size counts the frame; where the platform draws none, a classic frame is assumed.
    if (s.window.frameGeometry().size() == s.window.size())
        QCOMPARE(s.window.size(), looks.clientSizeForClassicFrame());
    else
        QCOMPARE(s.window.frameGeometry().size(), looks.outerSize);
    QCOMPARE(s.window.palette().color(QPalette::Window), rgb(looks.background));
    QVERIFY(!s.window.windowIcon().isNull());
    QCOMPARE(s.window.windowTitle(), s.form.profile().windowCaption);

    // Every control but the timer has a look, and no look names a control the window lacks.
    std::set<QString> withLooks;
    for (const ControlLook& look : looks.controls)
        withLooks.insert(look.name);
    std::set<QString> inModel;
    for (const Control& c : s.model().all())
        if (c.type != ControlType::Timer)
            inModel.insert(c.name);
    QCOMPARE(withLooks, inModel);

    // Nothing is anchored: a resized window leaves every control where it was.
    s.window.resize(420, 300);

    for (const ControlLook& look : looks.controls) {
        const QString where = program + QLatin1Char('/') + look.name;
        QWidget* w = s.w(look.name);
        QVERIFY2(w, qPrintable(where));
        if (look.autoSize == AutoSize::None) {
            QVERIFY2(w->geometry() == look.rect, qPrintable(where));
        } else {
            QVERIFY2(w->y() == look.rect.y() && w->height() == look.rect.height(),
                     qPrintable(where));
            QVERIFY2(w->width() >= look.rect.width(), qPrintable(where));
            if (look.autoSize == AutoSize::GrowLeft)
                QVERIFY2(w->geometry().right() == look.rect.right(), qPrintable(where));
            else
                QVERIFY2(w->x() == look.rect.x(), qPrintable(where));
        }

        const QFont font = w->font();
        QVERIFY2(font.family() == look.font.screenFamily(), qPrintable(where));
        if (designedFonts)
            QVERIFY2(QFontInfo(font).family() == look.font.screenFamily(), qPrintable(where));
        QVERIFY2(font.pixelSize() == look.font.pixelHeight(), qPrintable(where));
        QVERIFY2(font.bold() == look.font.bold, qPrintable(where));

        const QPalette pal = w->palette();
        const QColor text = rgb(look.font.colour);
        if (qobject_cast<QPushButton*>(w)) {
            QVERIFY2(pal.color(QPalette::Active, QPalette::ButtonText) == text, qPrintable(where));
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            QVERIFY2(pal.color(QPalette::Active, QPalette::Text) == text, qPrintable(where));
            QVERIFY2(pal.color(QPalette::Active, QPalette::Base) == rgb(*look.background),
                     qPrintable(where));
        } else if (s.model()[look.name].type == ControlType::Label) {
            // Opaque, in the window's colour.
            QVERIFY2(w->autoFillBackground(), qPrintable(where));
            QVERIFY2(pal.color(QPalette::Active, QPalette::WindowText) == text, qPrintable(where));
            QVERIFY2(pal.color(QPalette::Active, QPalette::Window) == rgb(looks.background),
                     qPrintable(where));
        }
    }

    // Every caption of the starting window fits its control in the stand-in fonts (or the
    // designed ones).
    for (const Control& c : s.model().all()) {
        if (!designedFonts)
            break;
        QWidget* w = s.w(c.name);
        if (!w || (!c.isButton() && c.type != ControlType::Label))
            continue;
        QString shown = c.text;
        shown.remove(QLatin1Char('&'));
        // A button needs room for its glyph and its frame as well.
        const int extra = !c.isButton() ? 0 : c.kind == ButtonKind::None ? 4 : 4 + 16 + 4;
        QVERIFY2(w->fontMetrics().horizontalAdvance(shown) + extra <= w->width(),
                 qPrintable(program + QLatin1Char('/') + c.name));
    }

    // The question memo: white, word-wrapped, no scroll bars, the no-entry pointer.
    auto* memo = qobject_cast<QPlainTextEdit*>(s.w("DBMemo1"));
    QVERIFY(memo);
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(Qt::white));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->wordWrapMode(), QTextOption::WordWrap);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->viewport()->cursor().shape(), Qt::ForbiddenCursor);

    // The decoration is drawn from its top-left corner, larger than its place, so it is cut.
    auto* image = qobject_cast<QLabel*>(s.w("Image1"));
    QVERIFY(image);
    const QPixmap picture = image->pixmap();
    QVERIFY(!picture.isNull());
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(picture.width() > image->width() && picture.height() > image->height());
}

void WindowTest::fontsCarryHungarianLetters() {
    // Each stand-in family must be the one really used and draw ő, ű, Ő, Ű itself, not borrow
    // them from a fallback font.
    KVIZ_SKIP_WITHOUT_DESIGNED_FONTS();
    Shown s(olvenarProfile());
    std::set<QString> families;
    for (const Profile* p : allProfiles())
        for (const ControlLook& look : looksFor(*p).controls)
            families.insert(look.font.screenFamily());
    QVERIFY(families.count(QStringLiteral("Tahoma")) == 1);
    for (const QString& family : families) {
        for (bool bold : {false, true}) {
            QFont font(family);
            font.setPixelSize(13);
            font.setBold(bold);
            const QRawFont raw = QRawFont::fromFont(font);
            QCOMPARE(raw.familyName(), family);
            for (char32_t letter : {U'ő', U'ű', U'Ő', U'Ű'})
                QVERIFY2(raw.supportsCharacter(letter), qPrintable(family));
        }
    }
}

void WindowTest::showsModelChanges() {
    Shown s(olvenarProfile());
    ControlModel& m = s.model();

    // The "&" shows as a mnemonic underline but is not a Qt shortcut: FormInput presses kilep.
    auto* kilep = qobject_cast<QPushButton*>(s.w("kilep"));
    QCOMPARE(kilep->text(), QStringLiteral("&Kilép"));
    QVERIFY(kilep->shortcut().isEmpty());

    // Each kind has its own glyph; a changed kind changes the glyph.
    auto* javit = qobject_cast<QPushButton*>(s.w("javit"));
    const qint64 okGlyph = javit->icon().cacheKey();
    QVERIFY(!javit->icon().isNull());
    m.setKind("javit", ButtonKind::No);
    QCOMPARE(javit->text(), QStringLiteral("&No"));
    QVERIFY(!javit->icon().isNull() && javit->icon().cacheKey() != okGlyph);
    QVERIFY(!kilep->icon().isNull() && kilep->icon().cacheKey() != okGlyph);

    m.setEnabled("start", true);
    QVERIFY(s.w("start")->isEnabled());
    m.setVisible("edit", true);
    QVERIFY(s.w("edit")->isVisible());
    m.setReadOnly("edit", true);
    QVERIFY(qobject_cast<QLineEdit*>(s.w("edit"))->isReadOnly());
    m.setText("DBMemo1", QStringLiteral("Mi a bit?"));
    QCOMPARE(qobject_cast<QPlainTextEdit*>(s.w("DBMemo1"))->toPlainText(),
             QStringLiteral("Mi a bit?"));

    // The question's picture appears and goes with the record.
    auto* view = qobject_cast<QLabel*>(s.w("DBImage1"));
    m.setPicture("DBImage1", bmp(40, 30));
    QCOMPARE(view->pixmap().size(), QSize(40, 30));
    m.setPicture("DBImage1", {});
    QVERIFY(view->pixmap().isNull());

    // sor and pont keep their right edge and grow to the left; cim grows to the right.
    const int sorRight = s.w("sor")->geometry().right();
    m.setText("sor", QStringLiteral("120"));
    QCOMPARE(s.w("sor")->geometry().right(), sorRight);
    QVERIFY(s.w("sor")->width() >= s.w("sor")->fontMetrics().horizontalAdvance("120"));
    const int pontRight = s.w("pont")->geometry().right();
    m.setText("pont", QStringLiteral("1000"));
    QCOMPARE(s.w("pont")->geometry().right(), pontRight);
    QVERIFY(s.w("pont")->x() < 176);
    m.setText("cim", QStringLiteral("Rajzkészítés"));
    QCOMPARE(s.w("cim")->x(), 288);
    QVERIFY(s.w("cim")->width() >= s.w("cim")->fontMetrics().horizontalAdvance("Rajzkészítés"));
}

void WindowTest::timerTicksFromCreation() {
    Shown s(kestraneProfile());
    QVERIFY(s.window.timer().isActive());
    QCOMPARE(s.window.timer().interval(), 1000);
    // Grade 7's clock counts the seconds since the first question; before one it stays at zero,
    // but the tick has reached the handler and written the clock.
    QTRY_VERIFY_WITH_TIMEOUT(s.model()["ido"].text != QStringLiteral("ido"), 2500);
    QCOMPARE(qobject_cast<QLabel*>(s.w("ido"))->text(), s.model()["ido"].text);
}

void WindowTest::tabOrder() {
    QFETCH(QString, program);
    Shown s(profileNamed(program));
    ControlModel& m = s.model();
    const QStringList order = s.form.profile().tabOrder;

    // At start only the topics, kilep and the visible memo and picture can take the focus.
    QCOMPARE(m.focus(), QStringLiteral("tema1"));
    key(s, Qt::Key_Tab);
    QCOMPARE(m.focus(),
             s.form.profile().hasPicture ? QStringLiteral("DBMemo1") : QStringLiteral("kilep"));
    key(s, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(m.focus(), QStringLiteral("tema1"));

    // With every control available, Tab walks the whole order round, and Qt's focus follows.
    for (const Control& c : m.all()) {
        if (pupilDialogControls().contains(c.name))
            continue; // the name dialog keeps the rest of the window from answering
        m.setVisible(c.name, true);
        m.setEnabled(c.name, true);
    }
    for (qsizetype i = 1; i <= order.size(); ++i) {
        key(s, Qt::Key_Tab);
        const QString expected = order[i % order.size()];
        QCOMPARE(m.focus(), expected);
        QCOMPARE(QApplication::focusWidget(), s.w(expected));
    }
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        key(s, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(m.focus(), order[i]);
    }
}

void WindowTest::keys_data() {
    // How the window is set up before the key: where the focus is and which button has which kind.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("editText");
    const int none = Qt::NoModifier;
    QTest::newRow("Enter presses the focused topic button")
        << "start" << int(Qt::Key_Return) << none << "\r" << false << 1 << "";
    QTest::newRow("Alt+K quits") << "start" << int(Qt::Key_K) << int(Qt::AltModifier) << "k" << true
                                 << 0 << "";
    QTest::newRow("k alone on a focused button quits")
        << "start" << int(Qt::Key_K) << none << "k" << true << 0 << "";
    QTest::newRow("other letters on a button do nothing")
        << "start" << int(Qt::Key_X) << none << "x" << false << 0 << "";
    QTest::newRow("Space presses the focused button")
        << "start" << int(Qt::Key_Space) << none << " " << false << 1 << "";
    QTest::newRow("K in the answer box is typed")
        << "answerBox" << int(Qt::Key_K) << int(Qt::ShiftModifier) << "K" << false << 0 << "ÖtK";
    QTest::newRow("Backspace in the answer box deletes")
        << "answerBox" << int(Qt::Key_Backspace) << none << "" << false << 0 << "Ö";
    QTest::newRow("Ctrl+V pastes into the answer box")
        << "answerBox" << int(Qt::Key_V) << int(Qt::ControlModifier) << "" << false << 0 << "Őrző";
    QTest::newRow("Alt+K in the answer box still quits")
        << "answerBox" << int(Qt::Key_K) << int(Qt::AltModifier) << "k" << true << 0 << "Öt";
    QTest::newRow("Enter without focus presses the default button")
        << "kilepDefault" << int(Qt::Key_Return) << none << "\r" << true << 0 << "";
    QTest::newRow("Escape presses the cancel button")
        << "kilepCancel" << int(Qt::Key_Escape) << none << "" << true << 0 << "";
    QTest::newRow("Enter without focus, default disabled: nothing")
        << "noFocus" << int(Qt::Key_Return) << none << "\r" << false << 0 << "";
}

void WindowTest::keys() {
    QFETCH(QString, setup);
    QFETCH(int, code);
    QFETCH(int, mods);
    QFETCH(QString, text);
    QFETCH(bool, closed);
    QFETCH(int, topic);
    QFETCH(QString, editText);

    Shown s(olvenarProfile());
    ControlModel& m = s.model();
    if (setup == QLatin1String("answerBox")) {
        m.setVisible("edit", true);
        m.setFocus("edit");
        m.setText("edit", QStringLiteral("Öt"));
        QGuiApplication::clipboard()->setText(QStringLiteral("Őrző"));
    } else if (setup == QLatin1String("kilepDefault")) {
        m.setKind("javit", ButtonKind::Retry);
        m.setKind("kilep", ButtonKind::OK);
        m.clearFocus();
    } else if (setup == QLatin1String("kilepCancel")) {
        m.setKind("kilep", ButtonKind::No);
    } else if (setup == QLatin1String("noFocus")) {
        m.clearFocus();
    }
    const QString focusBefore = m.focus();

    key(s, Qt::Key(code), Qt::KeyboardModifiers(mods), text);

    QCOMPARE(!s.window.isVisible(), closed);
    QCOMPARE(s.form.closeRequested(), closed);
    QCOMPARE(s.form.topic, topic);
    QCOMPARE(m["edit"].text, editText);
    QCOMPARE(qobject_cast<QLineEdit*>(s.w("edit"))->text(), m["edit"].text);
    // Pressing a button by a key never moves the focus.
    if (!closed)
        QCOMPARE(m.focus(), focusBefore);
}

void WindowTest::focusStaysWhenFocusedButtonIsDisabled() {
    Shown s(olvenarProfile());
    ControlModel& m = s.model();
    QCOMPARE(QApplication::focusWidget(), s.w("tema1"));

    // Qt would move on to tema2; the window keeps the focus instead, so a following Enter cannot
    // press the next button.
    m.setEnabled("tema1", false);
    QCOMPARE(m.focus(), QString());
    QCOMPARE(QApplication::focusWidget(), s.window.restingFocus());
    key(s, Qt::Key_Return, Qt::NoModifier, "\r");
    QCOMPARE(s.form.topic, 0);
    QCOMPARE(m.focus(), QString());

    // A mouse click moves the focus to the button, in the model and in Qt, and runs its handler.
    QTest::mouseClick(s.w("tema2"), Qt::LeftButton);
    QCOMPARE(s.form.topic, 2);
    QCOMPARE(m.focus(), QStringLiteral("tema2"));
    QCOMPARE(QApplication::focusWidget(), s.w("tema2"));

    // So does a click into the answer box, which takes no text from the mouse.
    m.setVisible("edit", true);
    QTest::mouseClick(s.w("edit"), Qt::MiddleButton);
    QCOMPARE(m.focus(), QStringLiteral("edit"));
    QCOMPARE(QApplication::focusWidget(), s.w("edit"));
    QCOMPARE(m["edit"].text, QString());
}

void WindowTest::typedHungarianAnswer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("right") << QStringLiteral("Összefűző") << true;
    QTest::newRow("ö for ő is wrong") << QStringLiteral("Összefűzö") << false;
    QTest::newRow("u for ű is wrong") << QStringLiteral("Összefuző") << false;
}

void WindowTest::typedHungarianAnswer() {
    QFETCH(QString, typed);
    QFETCH(bool, right);
    const QString expected = QStringLiteral("Összefűző");
    Shown s(olvenarProfile(), tableOf(typedQuestion(expected)));
    ControlModel& m = s.model();

    key(s, Qt::Key_Return, Qt::NoModifier, "\r");    // tema1
    QTest::mouseClick(s.w("start"), Qt::LeftButton); // a typed question
    QCOMPARE(m.focus(), QStringLiteral("edit"));
    QCOMPARE(QApplication::focusWidget(), s.w("edit"));

    // Every character is a change of its own, and the box shows it at once.
    typeKeys(s, typed.left(4));
    QCOMPARE(m["edit"].text, typed.left(4));
    QCOMPARE(qobject_cast<QLineEdit*>(s.w("edit"))->text(), typed.left(4));
    QCOMPARE(m["javit"].text, QStringLiteral("?"));
    typeKeys(s, typed.mid(4));

    QCOMPARE(m["edit"].text, typed);
    QCOMPARE(s.form.points, right ? 5 : 0);
    QCOMPARE(qobject_cast<QPushButton*>(s.w("javit"))->text(),
             right ? QStringLiteral("OK") : QStringLiteral("&No"));
    QCOMPARE(qobject_cast<QLineEdit*>(s.w("edit"))->isReadOnly(), true);
    QCOMPARE(s.w("helyesen")->isVisible(), !right);
    if (!right)
        QCOMPARE(qobject_cast<QLabel*>(s.w("helyesen"))->text(), expected);
    // After the answer the focus is on "Tovább", in the model and in Qt.
    QCOMPARE(m.focus(), QStringLiteral("start"));
    QCOMPARE(QApplication::focusWidget(), s.w("start"));
}

void WindowTest::errorFromHandlerReachesMessageBox() {
    const QString message = QStringLiteral("A „konyvtar” álnév nincs beállítva.");
    Shown s(olvenarProfile(), failingTable(message));
    ControlModel& m = s.model();
    key(s, Qt::Key_Return, Qt::NoModifier, "\r"); // tema1: no table needed yet
    QCOMPARE(s.form.topic, 1);

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool seen = false;
    // The box runs its own loop; look at it from inside that loop and close it.
    std::function<void()> closeBox = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, &s.window, closeBox);
            return;
        }
        seen = true;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    };
    QTimer::singleShot(0, &s.window, closeBox);
    QTest::mouseClick(s.w("start"), Qt::LeftButton); // opens the table: fails

    QVERIFY(seen);
    QCOMPARE(title, QStringLiteral("Számítástechnika"));
    QCOMPARE(text, message);
    QCOMPARE(icon, QMessageBox::Critical);
    // What the handler changed before the failure stays, in the model and on the screen.
    QVERIFY(m["menu"].enabled);
    QVERIFY(s.w("menu")->isEnabled());
    QVERIFY(s.w("a")->isEnabled());
    QCOMPARE(m["start"].text, QStringLiteral("Gyakorlás"));
    // The program goes on.
    QVERIFY(s.window.isVisible());
    QTest::mouseClick(s.w("kilep"), Qt::LeftButton);
    QVERIFY(!s.window.isVisible());
}

QTEST_MAIN(WindowTest)
#include "tst_window.moc"
