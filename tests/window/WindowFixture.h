// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tests share: a form over a question table in memory, its window shown and
// active, and keys sent as the keyboard sends them.
#include "MainWindow.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "TForm1.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QSysInfo>
#include <QTest>

#include <memory>
#include <vector>

namespace kviz::testing {

inline const Profile& profileNamed(const QString& program) {
    return *profileByProgram(program);
}

inline Tabla::Opener tableOf(std::vector<QuestionRecord> records) {
    return [records] { return std::make_unique<MemoryQuestionSource>(records); };
}

// One question of topic 1: a typed one (Válasz 10) expecting `answer`, or a letter question.
inline QuestionRecord question(const QString& memo, std::int32_t valasz, std::int32_t feladat,
                               const QString& szoveg = {}, std::int32_t tema = 1) {
    QuestionRecord r;
    r.valasz = valasz;
    r.memo = memo;
    r.feladat = feladat;
    r.szoveg = szoveg;
    r.tema = tema;
    return r;
}

// A form with its window shown and active, as the program starts.
struct Shown {
    explicit Shown(const Profile& profile, Tabla::Opener opener = tableOf({}),
                   std::unique_ptr<RandomSource> random = std::make_unique<SystemRandom>())
        : form(profile, std::move(opener), std::move(random)), window(form) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("window did not become active");
    }
    ControlModel& model() { return form.controls(); }
    QWidget* w(const QString& name) { return window.control(name); }

    TForm1 form;
    MainWindow window;
};

// A key as the keyboard sends it, to whichever widget has Qt's focus.
inline void key(Shown& s, Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier,
                const QString& text = {}) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &s.window;
    QTest::sendKeyEvent(QTest::Click, target, code, text, mods);
}

// Types text a character at a time, each as a key event carrying that character.
inline void typeKeys(Shown& s, const QString& text) {
    for (QChar c : text)
        key(s, Qt::Key(c.toUpper().unicode()), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier,
            QString(c));
}

// The control as drawn, in one pixel format so pictures compare.
// The families the windows are drawn in that this machine lacks. None on Linux, where the
// stand-ins come with the programs and a missing one is a fault the tests must show; Windows has
// the designed fonts, Wine (where the Windows build's tests run here) none of them, and there what
// only those fonts can show is not checked.
inline QStringList missingDesignedFamilies() {
    QStringList missing;
    if (QSysInfo::productType() != QLatin1String("windows"))
        return missing;
    for (const Profile* p : allProfiles())
        for (const ControlLook& look : looksFor(*p).controls)
            if (const QString family = look.font.screenFamily();
                !QFontDatabase::hasFamily(family) && !missing.contains(family))
                missing << family;
    return missing;
}

#define KVIZ_SKIP_WITHOUT_DESIGNED_FONTS()                                                         \
    if (const QStringList missing = missingDesignedFamilies(); !missing.isEmpty())                 \
    QSKIP(qPrintable(QStringLiteral("the designed fonts are not installed: ") +                    \
                     missing.join(QStringLiteral(", "))))

inline QImage picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel where two pictures of one control differ.
inline QRect changedBetween(const QImage& a, const QImage& b) {
    QRect changed;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

inline void programRows() {
    QTest::addColumn<QString>("program");
    for (const Profile* p : allProfiles())
        QTest::newRow(qPrintable(p->program)) << p->program;
}

} // namespace kviz::testing
