/*
 * Converts between Unicode text and code page bytes through iconv, with UTF-8 as the form in
 * between. An encoder opens one iconv descriptor when built and keeps it until it is destroyed.
 * Both encoding and the search for missing characters go through convert, which stops at the first
 * character it cannot place and reports its offset. Decoding stands apart and opens a descriptor
 * for each call.
 */
#include "CodePageEncoder.h"

#include "BankError.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kviz::bank {

namespace {

iconv_t openTo(int codepage) {
    const std::string name = "CP" + std::to_string(codepage);
    return iconv_open(name.c_str(), "UTF-8");
}

// iconv_open reports failure with this value, not with a null pointer.
const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

} // namespace

CodePageEncoder::CodePageEncoder(int codepage) : codepage_(codepage) {
    iconv_t cd = openTo(codepage);
    // Throwing here means the destructor never runs, so iconv_close is never given the failed
    // descriptor.
    if (cd == kFailed)
        throw BankError(QStringLiteral("Ismeretlen kódlap: %1.").arg(codepage));
    cd_ = cd;
}

CodePageEncoder::~CodePageEncoder() {
    iconv_close(static_cast<iconv_t>(cd_));
}

bool CodePageEncoder::isKnown(int codepage) {
    iconv_t cd = openTo(codepage);
    if (cd == kFailed)
        return false;
    iconv_close(cd);
    return true;
}

qsizetype CodePageEncoder::convert(const QByteArray& input, QByteArray& out) const {
    QByteArray in = input;
    // Every code page Paradox uses needs at most as many bytes as UTF-8 does.
    out.resize(in.size() + 16);
    auto cd = static_cast<iconv_t>(cd_);
    // The descriptor is shared by every call on this encoder, so it goes back to its initial state
    // before each text. For the same reason two threads must not convert with one encoder at once.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inp = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype done = outp - out.data();
            // Growing may move the buffer, so the write position is kept as an offset and rebuilt.
            // The input pointer already stands after what was converted, and the loop resumes
            // there.
            out.resize(out.size() * 2);
            outp = out.data() + done;
            outLeft = static_cast<size_t>(out.size() - done);
            continue;
        }
        out.truncate(outp - out.data());
        return inp - in.data();
    }
    out.truncate(outp - out.data());
    return -1;
}

QByteArray CodePageEncoder::encode(const QString& text, const QString& what) const {
    if (text.isEmpty())
        return {};
    QByteArray out;
    const QByteArray in = text.toUtf8();
    const qsizetype at = convert(in, out);
    // Offset 0 is a failure at the very first character; only a negative result means success.
    if (at < 0)
        return out;
    const QString rest = QString::fromUtf8(in.constData() + at, in.size() - at);
    const QString bad = rest.isEmpty() ? QString() : QString(rest.at(0));
    throw BankError(QStringLiteral("%1 olyan karaktert tartalmaz („%2”), amely a CP%3 "
                                   "kódlapban nem írható le. Cserélje le, vagy válasszon "
                                   "más kódlapot (például --codepage 1250).")
                        .arg(what, bad)
                        .arg(codepage_));
}

QStringList CodePageEncoder::missingCharacters(const QString& text) const {
    QStringList missing;
    QByteArray in = text.toUtf8();
    QByteArray out;
    // With "aőbő" and code page 1252, the first pass stops at offset 1 and leaves "bő"; the second
    // finds ő again, adds nothing and leaves an empty text, for which convert returns -1.
    for (qsizetype at = convert(in, out); at >= 0; at = convert(in, out)) {
        // Skip the whole character (a surrogate pair stays together) and go on after it.
        const QString rest = QString::fromUtf8(in.constData() + at, in.size() - at);
        const qsizetype length = rest.size() > 1 && rest.at(0).isHighSurrogate() ? 2 : 1;
        const QString bad = rest.left(length);
        if (!missing.contains(bad))
            missing << bad;
        in = rest.mid(length).toUtf8();
    }
    return missing;
}

QString decodeCodePage(const QByteArray& bytes, int codepage) {
    const std::string name = "CP" + std::to_string(codepage);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    if (cd == kFailed)
        throw BankError(QStringLiteral("Ismeretlen kódlap: %1.").arg(codepage));
    QByteArray in = bytes;
    // A byte of a single-byte code page takes at most 3 bytes in UTF-8, as does the replacement
    // character, so the loop needs no growing: 10 bytes get 56 and fill at most 30.
    QByteArray out(in.size() * 4 + 16, '\0');
    char* inp = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outp = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0 && iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) {
        // An undefined byte (0x81 in 1250, say): the replacement character, then on.
        const char replacement[] = "\xEF\xBF\xBD";
        std::memcpy(outp, replacement, 3);
        outp += 3;
        outLeft -= 3;
        ++inp;
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(outp - out.data());
    return QString::fromUtf8(out);
}

} // namespace kviz::bank
