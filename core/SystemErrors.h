// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDevice>
#include <QString>

namespace kviz {

// The one place where the system's reasons for a failed file operation become Hungarian words.
// Every program and tool says "why" through these, never with the system's English text.

// Hungarian words for an errno value, fit to follow a file's name: "nincs jogosultság a
// hozzáféréshez", "nem létezik", "betelt a lemez", … An unknown value still gets Hungarian words
// with its number, so a technician can look it up.
QString systemCause(int errnoValue);

// Hungarian words for a code of the Windows API (GetLastError()): the same words as the errno
// value of the same cause, so a message reads alike on every system.
QString windowsCause(quint32 code);

// The cause of a failed QFile operation. `savedErrno` is errno read right after the failing call
// (Qt keeps only an English text); 0 falls back on the Windows API's code where Qt called that
// API itself, then on Qt's coarse kind of error.
QString fileCause(const QFileDevice& file, int savedErrno);

} // namespace kviz
