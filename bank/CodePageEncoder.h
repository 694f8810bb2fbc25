#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kviz::bank {

// Turns Unicode text into the bytes of a DOS or Windows code page (852, 1250, ...) with iconv.
// A character the code page cannot hold is an error, never a silent '?'.
class CodePageEncoder {
public:
    // Throws BankError when iconv knows no such code page.
    explicit CodePageEncoder(int codepage);
    ~CodePageEncoder();
    CodePageEncoder(const CodePageEncoder&) = delete;
    CodePageEncoder& operator=(const CodePageEncoder&) = delete;

    int codepage() const { return codepage_; }
    // Throws BankError naming the first character that has no place in the code page; `what`
    // says where the text comes from ("a(z) 3. rekord „Memo” mezője").
    QByteArray encode(const QString& text, const QString& what) const;

    // The characters of `text` that have no place in the code page, each once, in the order they
    // first appear (a character beyond U+FFFF as its two halves together); empty when all of it
    // can be written.
    QStringList missingCharacters(const QString& text) const;

    static bool isKnown(int codepage);

private:
    // Converts `in` (UTF-8) into `out`; returns the offset in `in` of the first character that has
    // no place in the code page, or -1 when all of it was converted.
    qsizetype convert(const QByteArray& in, QByteArray& out) const;

    int codepage_;
    void* cd_;
};

// Text stored in a code page's bytes, as Unicode. Throws BankError when iconv knows no such code
// page; a byte the code page does not define becomes U+FFFD.
QString decodeCodePage(const QByteArray& bytes, int codepage);

} // namespace kviz::bank
