// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry point for the table reader and the pictures. The input is a .DB/.MB pair: four
// little-endian bytes give the length of the .DB part, the .DB bytes follow, and whatever remains
// is the .MB. Every record and every field is touched through the generic reader and through the
// question view of the table; a TableError is the expected answer to damage, anything else is a
// finding. Every "Kép" value, and the .MB part itself, is judged as a stored picture: one the
// judgement passes must decode in full, or the window would draw what the check let through
// wrongly (a finding too).
#include "ParadoxQuestionSource.h"
#include "Tabla.h"
#include "TableError.h"
#include "paradox/ParadoxTable.h"

#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using kviz::TableError;
namespace px = kviz::paradox;

volatile std::size_t sink;

void touchTable(const px::Table& t) {
    for (std::int32_t row = 0; row < t.recordCount(); ++row) {
        for (int col = 0; col < static_cast<int>(t.fields().size()); ++col) {
            try {
                sink = sink + static_cast<std::size_t>(t.raw(row, col).size());
                sink = sink + (t.isNull(row, col) ? 1u : 0u);
                if (auto n = t.number(row, col))
                    sink = sink + static_cast<std::size_t>(*n != 0.0);
                if (auto i = t.integer(row, col))
                    sink = sink + static_cast<std::size_t>(*i);
                sink = sink + static_cast<std::size_t>(t.alpha(row, col).size());
                if (auto b = t.bcd(row, col))
                    sink = sink + static_cast<std::size_t>(b->size());
                sink = sink + static_cast<std::size_t>(t.memoText(row, col).size());
                sink = sink +
                       static_cast<std::size_t>(kviz::stripPictureHeader(t.blob(row, col)).size());
            } catch (const TableError&) {
            }
        }
    }
}

// The picture path of the window: judged first, decoded only when it passes, and then it must
// decode to the size its header gives.
void touchPicture(const QByteArray& stored) {
    const kviz::PictureVerdict judged = kviz::judgeStoredPicture(stored);
    if (judged.bitmap.isEmpty())
        return;
    QImage image;
    if (!image.loadFromData(judged.bitmap, "BMP") || image.width() <= 0)
        __builtin_trap();
    sink = sink + static_cast<std::size_t>(image.width());
}

void touchQuestions(std::unique_ptr<px::Table> t) {
    try {
        kviz::ParadoxQuestionSource source(std::move(t), true);
        for (std::int32_t row = 0; row < source.recordCount(); ++row) {
            try {
                for (auto f : {kviz::QuestionField::Valasz, kviz::QuestionField::Feladat,
                               kviz::QuestionField::Tema})
                    if (auto n = source.number(row, f))
                        sink = sink + static_cast<std::size_t>(*n != 0.0);
                sink = sink + static_cast<std::size_t>(
                                  source.text(row, kviz::QuestionField::Szoveg).size() +
                                  source.text(row, kviz::QuestionField::Memo).size());
                touchPicture(source.blob(row, kviz::QuestionField::Kep));
            } catch (const TableError&) {
            }
        }
    } catch (const TableError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    std::size_t dbLength = std::size_t(data[0]) | std::size_t(data[1]) << 8 |
                           std::size_t(data[2]) << 16 | std::size_t(data[3]) << 24;
    if (dbLength > size - 4)
        dbLength = size - 4;
    const auto* bytes = reinterpret_cast<const char*>(data + 4);
    const QByteArray db(bytes, static_cast<qsizetype>(dbLength));
    const QByteArray mb(bytes + dbLength, static_cast<qsizetype>(size - 4 - dbLength));
    touchPicture(mb);
    try {
        touchTable(*px::Table::fromBytes(db, mb, QStringLiteral("fuzz.db"), 0));
        touchQuestions(px::Table::fromBytes(db, mb, QStringLiteral("fuzz.db"), 852));
    } catch (const TableError&) {
    }
    return 0;
}
