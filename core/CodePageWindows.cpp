// SPDX-License-Identifier: GPL-3.0-or-later
// The code-page converter on Windows: the system's own MultiByteToWideChar/WideCharToMultiByte.

#include "CodePageConverter.h"

#include <windows.h>

#include <algorithm>

namespace kviz {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// One character of the code page as text, or nullopt when the code page does not define it.
std::optional<QString> decodeOne(UINT codePage, const char* bytes, int size) {
    wchar_t out[4] = {};
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes, size, out, 4);
    if (n <= 0)
        return std::nullopt;
    return QString::fromWCharArray(out, n);
}

// Windows fills the bytes a single-byte code page leaves undefined (0x81 in 1250) with the
// control character of the same number; they are no character, as iconv says.
bool isFiller(char16_t c) {
    return c >= 0x80 && c <= 0x9F;
}

} // namespace

struct CodePageConverter::Handles {
    UINT codePage = 0;
    bool multiByte = false;
};

CodePageConverter::CodePageConverter(std::unique_ptr<Handles> handles)
    : handles_(std::move(handles)) {}

CodePageConverter::~CodePageConverter() = default;

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage) {
    CPINFO info{};
    if (codePage <= 0 || !IsValidCodePage(UINT(codePage)) || !GetCPInfo(UINT(codePage), &info))
        return nullptr;
    auto handles = std::make_unique<Handles>();
    handles->codePage = UINT(codePage);
    handles->multiByte = info.MaxCharSize > 1;
    return std::unique_ptr<CodePageConverter>(new CodePageConverter(std::move(handles)));
}

std::string CodePageConverter::unknownDetail(int codePage) {
    return "Windows has no code page " + std::to_string(codePage);
}

std::optional<std::array<char16_t, 256>> CodePageConverter::singleByteTable() {
    if (handles_->multiByte)
        return std::nullopt;
    std::array<char16_t, 256> table{};
    for (int b = 1; b < 256; ++b) {
        const char byte = char(b);
        const std::optional<QString> one = decodeOne(handles_->codePage, &byte, 1);
        table[std::size_t(b)] = one && one->size() == 1 && !isFiller(one->at(0).unicode())
                                    ? char16_t(one->at(0).unicode())
                                    : kReplacement;
    }
    return table;
}

QString CodePageConverter::toUnicode(QByteArrayView bytes) {
    const UINT cp = handles_->codePage;
    if (bytes.isEmpty())
        return {};
    // Most text converts in one call; only text with a byte the code page does not define is
    // walked character by character, each such byte becoming U+FFFD.
    const int size = int(bytes.size());
    const int needed =
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (needed > 0) {
        std::wstring out(std::size_t(needed), L'\0');
        MultiByteToWideChar(cp, MB_ERR_INVALID_CHARS, bytes.data(), size, out.data(), needed);
        return QString::fromStdWString(out);
    }
    QString out;
    for (qsizetype at = 0; at < bytes.size();) {
        const bool lead = handles_->multiByte && IsDBCSLeadByteEx(cp, BYTE(bytes[at]));
        const int length = lead && at + 1 < bytes.size() ? 2 : 1;
        const std::optional<QString> one =
            lead && length == 1 ? std::nullopt : decodeOne(cp, bytes.data() + at, length);
        if (one) {
            out += *one;
            at += length;
        } else {
            out += QChar(kReplacement); // an invalid or cut-off sequence: skip one byte
            ++at;
        }
    }
    return out;
}

QByteArray CodePageConverter::fromUnicode(QStringView text,
                                          std::vector<std::pair<qsizetype, qsizetype>>& left) {
    const UINT cp = handles_->codePage;
    const bool singleByte = !handles_->multiByte;
    const auto encode = [cp, singleByte](QStringView part, QByteArray& out) {
        if (singleByte &&
            std::any_of(part.begin(), part.end(), [](QChar c) { return isFiller(c.unicode()); }))
            return false;
        // No best fit: "ő" must not quietly become "o" in a code page without it.
        BOOL usedDefault = FALSE;
        const auto* wide = reinterpret_cast<const wchar_t*>(part.utf16());
        const int n = WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide, int(part.size()), nullptr,
                                          0, nullptr, &usedDefault);
        if (n <= 0 || usedDefault)
            return false;
        const qsizetype at = out.size();
        out.resize(at + n);
        WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide, int(part.size()), out.data() + at, n,
                            nullptr, nullptr);
        return true;
    };
    QByteArray out;
    if (text.isEmpty() || encode(text, out))
        return out;
    // Some character has no place: encode one character at a time and leave those out, the two
    // halves of a character beyond U+FFFF together.
    out.clear();
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length =
            at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        if (!encode(text.mid(at, length), out))
            left.emplace_back(at, length);
        at += length;
    }
    return out;
}

} // namespace kviz
