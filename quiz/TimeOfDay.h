// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace kviz {

// A time format with its time-zone part taken out: the zone letters (outside quoted text), any
// brackets right around them and the spaces before them.
QString withoutTimeZone(const QString& format);

// The time of day as the clock label shows it: the locale's long time format without the zone.
QString timeOfDayText(const QTime& time, const QLocale& locale = QLocale::system());

} // namespace kviz
