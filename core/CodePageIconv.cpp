// SPDX-License-Identifier: GPL-3.0-or-later
// The code-page converter on systems with iconv (Linux).

#include "CodePageConverter.h"

#include <QSysInfo>

#include <iconv.h>

#include <cerrno>

namespace kviz {

namespace {

// Converts between a code page's bytes and UTF-16 with two iconv descriptors, one for each
// direction, opened together and closed by Handles. Each conversion first resets its descriptor,
// then calls iconv in a loop, since iconv stops at a full output buffer or at input it cannot
// convert. The loops tell these cases apart by errno and resume from the pointers iconv has moved.
// Descriptors carry state, so calls on one object must not overlap.
const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);
constexpr size_t kError = static_cast<size_t>(-1);

// QString's own byte order, so that its text is handed to iconv as it stands.
const char* utf16() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
}

std::string iconvName(int codePage) {
    return "CP" + std::to_string(codePage);
}

} // namespace

struct CodePageConverter::Handles {
    iconv_t toUnicode = kFailed;
    iconv_t fromUnicode = kFailed;
    // Closes only what was opened, so a half-opened pair is released too when open returns
    // nullptr.
    ~Handles() {
        for (iconv_t cd : {toUnicode, fromUnicode})
            if (cd != kFailed)
                iconv_close(cd);
    }
};

CodePageConverter::CodePageConverter(std::unique_ptr<Handles> handles)
    : handles_(std::move(handles)) {}

CodePageConverter::~CodePageConverter() = default;

std::unique_ptr<CodePageConverter> CodePageConverter::open(int codePage) {
    auto handles = std::make_unique<Handles>();
    handles->toUnicode = iconv_open(utf16(), iconvName(codePage).c_str());
    handles->fromUnicode = iconv_open(iconvName(codePage).c_str(), utf16());
    if (handles->toUnicode == kFailed || handles->fromUnicode == kFailed)
        return nullptr;
    return std::unique_ptr<CodePageConverter>(new CodePageConverter(std::move(handles)));
}

std::string CodePageConverter::unknownDetail(int codePage) {
    return "iconv has no " + iconvName(codePage);
}

std::optional<std::array<char16_t, 256>> CodePageConverter::singleByteTable() {
    std::array<char16_t, 256> table{};
    // Starts at 1: entry 0 keeps the zero it was initialised with.
    for (int b = 1; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out[4] = {};
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        // Back to the initial state, so that no byte's result depends on the one before it.
        iconv(handles_->toUnicode, nullptr, nullptr, nullptr, nullptr);
        const size_t rc = iconv(handles_->toUnicode, &inp, &inLeft, &outp, &outLeft);
        if (rc == kError && errno == EINVAL)
            return std::nullopt; // a lead byte of a multi-byte code page
        // One character means exactly 2 of the 8 output bytes were used; a rejected byte, or one
        // giving more or fewer units, becomes U+FFFD.
        const bool one = rc != kError && sizeof out - outLeft == sizeof(char16_t);
        table[static_cast<std::size_t>(b)] = one ? out[0] : u'\uFFFD';
    }
    return table;
}

QString CodePageConverter::toUnicode(QByteArrayView bytes) {
    const iconv_t cd = handles_->toUnicode;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Two units per byte plus 4, so 3 bytes get room for 10 units; longer output only takes
    // another round of the loop.
    std::vector<char16_t> buffer(static_cast<std::size_t>(bytes.size()) * 2 + 4);
    QString out;
    char* inp = const_cast<char*>(bytes.data());
    size_t inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        char* outp = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = buffer.size() * sizeof(char16_t);
        const size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
        // Appended before the error is looked at, because iconv may have converted a good stretch
        // before it stopped.
        out += QStringView(buffer.data(),
                           static_cast<qsizetype>((buffer.size() * sizeof(char16_t) - outLeft) /
                                                  sizeof(char16_t)));
        if (rc == kError) {
            // The buffer was full: inp already stands after the converted part, and the next round
            // reuses the emptied buffer.
            if (errno == E2BIG)
                continue;
            out += QChar(0xFFFD); // an invalid or cut-off sequence: skip one byte
            ++inp;
            --inLeft;
        }
    }
    return out;
}

QByteArray CodePageConverter::fromUnicode(QStringView text,
                                          std::vector<std::pair<qsizetype, qsizetype>>& left) {
    const iconv_t cd = handles_->fromUnicode;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Every code page Paradox uses needs at most two bytes for a UTF-16 unit.
    QByteArray out(text.size() * 2 + 16, Qt::Uninitialized);
    const char* begin = reinterpret_cast<const char*>(text.utf16());
    char* inp = const_cast<char*>(begin);
    size_t inLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != kError)
            break;
        if (errno == E2BIG) {
            // resize may move the data, so the write position is kept as an offset and the pointer
            // rebuilt from it. A text of 3 units starts with 22 bytes and grows to 44.
            const qsizetype done = outp - out.data();
            out.resize(out.size() * 2);
            outp = out.data() + done;
            outLeft = static_cast<size_t>(out.size() - done);
            continue;
        }
        // No place for this character (EILSEQ), or half of one at the end (EINVAL): leave it
        // out, its two halves together, and go on after it.
        const qsizetype at = (inp - begin) / static_cast<qsizetype>(sizeof(char16_t));
        // The bounds check comes first, so a high surrogate at the very end is not paired with a
        // unit past the text; a lone half counts as length 1.
        const qsizetype length =
            at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        left.emplace_back(at, length);
        const size_t skip = static_cast<size_t>(length) * sizeof(char16_t);
        inp += skip;
        inLeft -= skip;
    }
    // Cuts off the uninitialised tail that iconv did not fill.
    out.truncate(outp - out.data());
    return out;
}

} // namespace kviz
