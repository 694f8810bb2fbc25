// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePage.h"

#include "CodePageConverter.h"
#include "CoreMessages.h"

#include <algorithm>
#include <map>

namespace kviz {

// Turns table bytes into Unicode and back for one code page, with instances cached by number and
// shared. The constructor opens the system's converter and, if each byte is a character by itself,
// copies its table; decode then only looks bytes up and needs no lock. Multi-byte decoding and all
// encoding go through the converter, one call at a time under mutex_. encode and unstorable both
// rest on convert, which lists the characters left out.
CodePage::CodePage(int number) : number_(number), converter_(CodePageConverter::open(number)) {
    if (!converter_)
        throw Error(msg::UnknownCodePage, {QString::number(number)},
                    CodePageConverter::unknownDetail(number));
    if (const auto table = converter_->singleByteTable()) {
        singleByte_ = true;
        table_ = *table;
    }
}

CodePage::~CodePage() = default;

std::shared_ptr<const CodePage> CodePage::forNumber(int number) {
    static std::mutex mutex;
    static std::map<int, std::shared_ptr<const CodePage>> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    // The lock is held while the instance is built, so two threads asking for one number get the
    // same object. operator[] has already added an empty entry, which the catch removes when the
    // constructor throws.
    auto& slot = cache[number];
    if (!slot) {
        try {
            slot = std::make_shared<const CodePage>(number);
        } catch (...) {
            cache.erase(number);
            throw;
        }
    }
    return slot;
}

bool CodePage::isKnown(int number) {
    return CodePageConverter::open(number) != nullptr;
}

QString CodePage::decode(const char* data, qsizetype size) const {
    if (size <= 0)
        return {};
    if (singleByte_) {
        QString out(size, Qt::Uninitialized);
        QChar* o = out.data();
        // Unsigned, because a plain char may be negative: byte 0x82 must index entry 130, not
        // -126.
        const auto* in = reinterpret_cast<const unsigned char*>(data);
        for (qsizetype i = 0; i < size; ++i)
            o[i] = QChar(table_[in[i]]);
        return out;
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    return converter_->toUnicode(QByteArrayView(data, size));
}

QByteArray CodePage::convert(QStringView text,
                             std::vector<std::pair<qsizetype, qsizetype>>& left) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return converter_->fromUnicode(text, left);
}

QByteArray CodePage::encode(QStringView text, const QString& what) const {
    if (text.isEmpty())
        return {};
    std::vector<std::pair<qsizetype, qsizetype>> left;
    QByteArray bytes = convert(text, left);
    if (left.empty())
        return bytes;
    // convert lists the characters in text order, so the front one is the first.
    const auto [at, length] = left.front();
    throw Error(msg::UnstorableCharacter,
                {what, text.mid(at, length).toString(), QString::number(number_)});
}

std::vector<UnstorableCharacter> CodePage::unstorable(QStringView text) const {
    std::vector<std::pair<qsizetype, qsizetype>> left;
    convert(text, left);
    std::vector<UnstorableCharacter> found;
    for (const auto& [at, length] : left) {
        const QStringView c = text.mid(at, length);
        // A linear search keeps first-appearance order. In code page 437, "őaőű" gives ő at 0 and
        // 2, then ű at 3.
        auto it = std::find_if(found.begin(), found.end(),
                               [&](const UnstorableCharacter& u) { return u.character == c; });
        if (it == found.end())
            it = found.insert(found.end(), {c.toString(), {}});
        it->positions.push_back(at);
    }
    return found;
}

} // namespace kviz
