// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeOfDay.h"

namespace kviz {

namespace {

// Makes the clock's text by cutting the zone out of the locale's long time format, character by
// character, and formatting the time with what is left.
bool isOpening(QChar c) {
    return c == u'(' || c == u'[' || c == u'{';
}
bool isClosing(QChar c) {
    return c == u')' || c == u']' || c == u'}';
}

} // namespace

QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Quoted text is copied whole, its t's included; a doubled quote flips the flag twice and
        // leaves it as it was.
        if (c == u'\'') {
            quoted = !quoted;
            out += c;
            continue;
        }
        if (quoted || c != u't') {
            out += c;
            continue;
        }
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        // A zone written in brackets, "(t)", goes with its brackets.
        if (!out.isEmpty() && isOpening(out.back()) && i + 1 < format.size() &&
            isClosing(format[i + 1])) {
            out.chop(1);
            ++i;
        }
        // Takes the gap before the zone too: "HH:mm (t)" has lost its brackets by now and ends as
        // "HH:mm".
        while (!out.isEmpty() && out.back().isSpace())
            out.chop(1);
    }
    return out.trimmed();
}

QString timeOfDayText(const QTime& time, const QLocale& locale) {
    return locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace kviz
