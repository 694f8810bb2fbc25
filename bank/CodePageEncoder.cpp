#include "CodePageEncoder.h"

#include "BankError.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace kviz::bank {

namespace {

iconv_t openTo(int codepage) {
    const std::string name = "CP" + std::to_string(codepage);
    return iconv_open(name.c_str(), "UTF-8");
}

const iconv_t kFailed = reinterpret_cast<iconv_t>(-1);

} // namespace

CodePageEncoder::CodePageEncoder(int codepage) : codepage_(codepage) {
    iconv_t cd = openTo(codepage);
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

QByteArray CodePageEncoder::encode(const QString& text, const QString& what) const {
    if (text.isEmpty())
        return {};
    QByteArray in = text.toUtf8();
    // Every code page Paradox uses needs at most as many bytes as UTF-8 does.
    QByteArray out(in.size() + 16, '\0');
    auto cd = static_cast<iconv_t>(cd_);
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
            out.resize(out.size() * 2);
            outp = out.data() + done;
            outLeft = static_cast<size_t>(out.size() - done);
            continue;
        }
        const qsizetype at = inp - in.data();
        const QString rest = QString::fromUtf8(in.constData() + at, in.size() - at);
        const QString bad = rest.isEmpty() ? QString() : QString(rest.at(0));
        throw BankError(QStringLiteral("%1 olyan karaktert tartalmaz („%2”), amely a CP%3 "
                                       "kódlapban nem írható le. Cserélje le, vagy válasszon "
                                       "más kódlapot (például --codepage 1250).")
                            .arg(what, bad)
                            .arg(codepage_));
    }
    out.truncate(outp - out.data());
    return out;
}

} // namespace kviz::bank
