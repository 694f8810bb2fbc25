// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files a test writes before it runs something, and reads back after.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace kviz::testsupport {

// Writes `bytes` to `path` whole, replacing what was there; fails the test when it cannot.
inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What the file at `path` holds; "(unreadable)" when it cannot be read, so that a comparison
// shows why it failed.
inline QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

} // namespace kviz::testsupport
