// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include "ControlNames.h"

namespace kviz {

namespace {

// A number label is blank (" ") between rounds; then only its meaning is said.
QString named(const QString& meaning, const QString& value, const QString& pattern) {
    const QString v = value.trimmed();
    return v.isEmpty() ? meaning : pattern.arg(v);
}

} // namespace

QString verdictOf(const Control& javit) {
    const QString caption = javit.text.toLower().remove(QLatin1Char('&'));
    if (caption == QLatin1String("ok"))
        return QStringLiteral("helyes");
    if (caption == QLatin1String("no"))
        return QStringLiteral("rossz válasz");
    return {};
}

QString accessibleNameOf(const ControlModel& model, const QString& n) {
    const Control& c = model[n];
    if (n == ctl::sor)
        return named(QStringLiteral("feladat"), c.text, QStringLiteral("%1. feladat"));
    if (n == ctl::pont)
        return named(QStringLiteral("pont"), c.text, QStringLiteral("%1 pont"));
    if (n == ctl::ido)
        return QStringLiteral("idő");
    if (n == ctl::jegy)
        return c.text == QStringLiteral("teljesítmény")
                   ? c.text
                   : named(QStringLiteral("teljesítmény"), c.text,
                           c.text.endsWith(u'%') ? QStringLiteral("teljesítmény: %1")
                                                 : QStringLiteral("teljesítmény, jegy: %1"));
    if (n == ctl::javit) {
        const QString verdict = verdictOf(c);
        if (!verdict.isEmpty())
            return QStringLiteral("értékelés: ") + verdict;
        const QString caption = c.text.toLower();
        return caption == QStringLiteral("vége") ? QStringLiteral("értékelés: vége")
                                                 : QStringLiteral("értékelés: nincs még válasz");
    }
    if (n == ctl::cim)
        return named(QStringLiteral("témakör"), c.text, QStringLiteral("témakör: %1"));
    if (n == ctl::DBMemo1)
        return c.text.isEmpty() ? QStringLiteral("kérdés: nincs kérdés") : QStringLiteral("kérdés");
    if (n == ctl::edit)
        return QStringLiteral("válasz");
    if (n == ctl::helyes) {
        const Control& helyesen = model[ctl::helyesen];
        return helyesen.visible && !helyesen.text.isEmpty()
                   ? QStringLiteral("a helyes válasz: ") + helyesen.text
                   : QStringLiteral("a helyes válasz felirata");
    }
    if (n == ctl::helyesen)
        return named(QStringLiteral("a helyes válasz"), c.text,
                     QStringLiteral("a helyes válasz: %1"));
    if (n == ctl::DBImage1)
        return c.picture.isEmpty() ? QStringLiteral("a kérdés képe: nincs kép")
                                   : QStringLiteral("a kérdés képe");
    if (n == ctl::Image1)
        return QStringLiteral("díszítő kép: számítógép");
    if (n == ctl::tanulonev)
        return QStringLiteral("a neved");
    if (n == ctl::osztaly)
        return QStringLiteral("az osztályod");
    return {};
}

QString accessibleDescriptionOf(const ControlModel& model, const QString& n) {
    if (n == ctl::DBImage1)
        return model[n].description;
    return {};
}

} // namespace kviz
