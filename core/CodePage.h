// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace kviz {

class CodePageConverter;

// A character that a code page has no place for, and everywhere it stands in the text.
struct UnstorableCharacter {
    QString character;                // one character; one beyond U+FFFF keeps its two halves
    std::vector<qsizetype> positions; // offsets in the text (UTF-16 units), in order
};

// A DOS or Windows code page (437, 852, 1250, …): the tables' text as Unicode and back. The
// conversion itself is the system's (CodePageConverter, one backend per platform); decoding a
// single-byte code page, all that Paradox tables use in practice, goes through a 256-entry table
// built once.
class CodePage {
public:
    // The one instance per code page, shared: building its table costs 255 conversions. Throws
    // Error (msg::UnknownCodePage) when the system knows no such code page.
    static std::shared_ptr<const CodePage> forNumber(int number);
    static bool isKnown(int number);

    explicit CodePage(int number); // prefer forNumber
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    int number() const { return number_; }

    // Bytes that stand for no character in the code page become U+FFFD.
    QString decode(const char* data, qsizetype size) const;
    QString decode(QByteArrayView bytes) const { return decode(bytes.data(), bytes.size()); }

    // The text in the code page's bytes. Throws Error (msg::UnstorableCharacter) naming the first
    // character that has no place in it and `what`, where the text comes from ("a(z) 3. rekord
    // „Memo” mezője").
    QByteArray encode(QStringView text, const QString& what) const;

    // Every character of `text` that the code page cannot store, each once, in the order of its
    // first appearance, with its positions; empty when all of it can be written.
    std::vector<UnstorableCharacter> unstorable(QStringView text) const;

private:
    // The bytes, and the offset and length in `text` of each character left out.
    QByteArray convert(QStringView text, std::vector<std::pair<qsizetype, qsizetype>>& left) const;

    int number_;
    bool singleByte_ = false;
    std::array<char16_t, 256> table_{};
    mutable std::mutex mutex_; // the converter keeps state between calls
    std::unique_ptr<CodePageConverter> converter_;
};

} // namespace kviz
