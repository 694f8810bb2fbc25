// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the window can show is drawn whole: the accents of Hungarian capitals, the double
// acute of ő and ű and the descenders stay inside each control at its designed size and font.
#include "WindowFixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kviz;
using namespace kviz::testing;

namespace {

// Capitals with accents, their small letters and the letters that reach lowest.
const QString hungarianLetters = QStringLiteral("ÁÉÍÓÖŐÚÜŰáéíóöőúüűgjpqyŐű");

// The letters cut into runs that each fit `width` pixels in `fm`, so a narrow control (a letter
// button) shows them one by one and a wide one many at once.
QStringList runsFitting(const QString& text, const QFontMetrics& fm, int width) {
    QStringList runs;
    QString run;
    for (QChar c : text) {
        if (!run.isEmpty() && fm.horizontalAdvance(run + c) > width) {
            runs << run;
            run.clear();
        }
        run += c;
    }
    if (!run.isEmpty())
        runs << run;
    return runs;
}

} // namespace

class WindowTextTest : public QObject {
    Q_OBJECT
private slots:
    void lettersStayInsideEveryControl_data() { programRows(); }
    void lettersStayInsideEveryControl();
};

void WindowTextTest::lettersStayInsideEveryControl() {
    QFETCH(QString, program);
    KVIZ_SKIP_WITHOUT_DESIGNED_FONTS();
    Shown s(profileNamed(program));
    ControlModel& m = s.model();
    m.clearFocus(); // no focus rectangle or caret in the pictures

    for (const Control& c : m.all()) {
        const bool framed = c.isButton() || c.type == ControlType::Edit;
        if (!framed && c.type != ControlType::Label && c.type != ControlType::Memo)
            continue;
        QWidget* w = s.w(c.name);
        if (c.isButton())
            m.setKind(c.name, ButtonKind::None); // the glyph is no text
        m.setVisible(c.name, true);
        m.setEnabled(c.name, true);
        m.setText(c.name, QString());
        const QImage blank = picture(w);
        const QFontMetrics fm(w->font());
        // Self-sizing labels grow with their text; the others keep their designed width, less
        // their frame and margins.
        const bool grows = c.type == ControlType::Label && w->width() < fm.averageCharWidth() * 4;
        const int room = grows ? 10000
                               : w->width() - (framed                        ? 12
                                               : c.type == ControlType::Memo ? 16
                                                                             : 0);

        for (const QString& run : runsFitting(hungarianLetters, fm, room)) {
            const QString where = QStringLiteral("%1/%2 \"%3\"").arg(program, c.name, run);
            m.setText(c.name, run);
            const QImage lettered = picture(w);
            QImage base = blank;
            if (c.type == ControlType::Label) {
                base = QImage(lettered.size(), QImage::Format_RGB32);
                base.fill(w->palette().color(QPalette::Window));
            }
            const QRect ink = changedBetween(base, lettered);
            const QRect expected = fm.tightBoundingRect(run);
            QVERIFY2(!ink.isEmpty(), qPrintable(where));
            // Cut glyphs leave less ink than the font draws; a frame must not be drawn over.
            QVERIFY2(ink.height() + 1 >= expected.height(),
                     qPrintable(QStringLiteral("%1: %2 of %3 rows drawn")
                                    .arg(where)
                                    .arg(ink.height())
                                    .arg(expected.height())));
            if (framed)
                QVERIFY2(ink.top() >= 2 && ink.bottom() <= w->height() - 3, qPrintable(where));
        }
        if (c.type == ControlType::Memo) {
            // Lines are a font cell apart: the accents of one clear the descenders above.
            m.setText(c.name, QStringLiteral("gjpqy"));
            const QRect above = changedBetween(blank, picture(w));
            m.setText(c.name, QStringLiteral("\nÁŐŰÉ"));
            const QRect below = changedBetween(blank, picture(w));
            QVERIFY2(below.top() > above.bottom(), qPrintable(program));
        }
        m.setText(c.name, QString());
    }
}

QTEST_MAIN(WindowTextTest)
#include "tst_window_text.moc"
