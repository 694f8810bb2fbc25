#pragma once

#include <QByteArray>
#include <QString>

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

    static bool isKnown(int codepage);

private:
    int codepage_;
    void* cd_;
};

} // namespace kviz::bank
