// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seam between CodePage and the system's converter. Each platform has one file that defines
// this class (CodePageIconv.cpp: iconv on Linux; CodePageWindows.cpp: the Windows API), chosen in
// core/CMakeLists.txt; nothing else in the code knows which one is built.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kviz {

// One code page's converter. Not thread-safe: CodePage serialises the calls.
class CodePageConverter {
public:
    // nullptr when the system knows no such code page.
    static std::unique_ptr<CodePageConverter> open(int codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Each byte's character when every byte is a character by itself (U+FFFD for a byte the code
    // page does not define, 0 for 0); nullopt for a multi-byte code page.
    std::optional<std::array<char16_t, 256>> singleByteTable();

    // The bytes as text; a byte or sequence the code page does not define, or one cut off at the
    // end, becomes U+FFFD.
    QString toUnicode(QByteArrayView bytes);

    // The text in the code page. A character it has no place for is left out, and its offset and
    // length in `text` (2 for the two halves of a character beyond U+FFFF) appended to `left`.
    QByteArray fromUnicode(QStringView text, std::vector<std::pair<qsizetype, qsizetype>>& left);

    // Detail for logs: "iconv has no CP1252", …
    static std::string unknownDetail(int codePage);

private:
    struct Handles;
    explicit CodePageConverter(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

} // namespace kviz
