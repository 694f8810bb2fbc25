// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Question records compared field by field as the quiz reads them (pictures without their
// optional header), so that a failure names the record and the field.
#include "MemoryQuestionSource.h"
#include "PictureCheck.h"

#include <QTest>

#include <vector>

namespace kviz::testsupport {

inline void compareRecords(const std::vector<QuestionRecord>& got,
                           const std::vector<QuestionRecord>& want) {
    QCOMPARE(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].valasz, want[i].valasz);
        QCOMPARE(got[i].memo, want[i].memo);
        QCOMPARE(got[i].feladat, want[i].feladat);
        QCOMPARE(got[i].szoveg, want[i].szoveg);
        QCOMPARE(got[i].tema, want[i].tema);
        QCOMPARE(stripPictureHeader(got[i].kep), stripPictureHeader(want[i].kep));
        QCOMPARE(got[i].kepLeiras, want[i].kepLeiras);
    }
}

} // namespace kviz::testsupport
