// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real Paradox tables kept beside the checkout (../shared/fixtures/paradox, given to the
// tests as KVIZ_FIXTURES). CI has them; a checkout elsewhere may not, and a test that reads them
// is then skipped with the reason rather than failed.
#include <QDir>
#include <QString>
#include <QTest>

namespace kviz::testsupport {

inline QString sharedFixtures() {
    return qEnvironmentVariable("KVIZ_FIXTURES");
}

// `rel` under the real tables' folder.
inline QString sharedFixture(const QString& rel) {
    return sharedFixtures() + QLatin1Char('/') + rel;
}

// Why the real tables cannot be read; "" when they are there.
inline QString sharedFixturesMissing() {
    const QString folder = sharedFixtures();
    if (folder.isEmpty())
        return QStringLiteral("KVIZ_FIXTURES is not set");
    if (!QDir(folder).exists())
        return QStringLiteral("the real tables are not there: no folder %1 (the shared fixtures "
                              "beside the checkout, or -DKVIZ_FIXTURES_DIR)")
            .arg(folder);
    return {};
}

} // namespace kviz::testsupport

// Skips the running test (or, in initTestCase, the whole suite) when the real tables are absent.
#define KVIZ_SKIP_WITHOUT_SHARED_FIXTURES()                                                        \
    do {                                                                                           \
        if (const QString why = ::kviz::testsupport::sharedFixturesMissing(); !why.isEmpty())      \
            QSKIP(qPrintable(why));                                                                \
    } while (false)
