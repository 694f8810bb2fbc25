// SPDX-License-Identifier: GPL-3.0-or-later
#include "Error.h"

namespace kviz {

QString render(const char* utf8Text, const QStringList& values) {
    const QString text = QString::fromUtf8(utf8Text);
    QString out;
    out.reserve(text.size() + 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            const auto n = static_cast<qsizetype>(text[i + 1].unicode() - u'1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QStringList columnNames(std::initializer_list<const ErrorKind*> kinds) {
    QStringList names;
    for (const ErrorKind* kind : kinds)
        names << render(*kind, {});
    return names;
}

QString render(const ErrorKind& kind, const QStringList& values) {
    return render(kind.text, values);
}

Error::Error(const ErrorKind& kind, QStringList values, std::string detail)
    : kind_(&kind), values_(std::move(values)), message_(render(kind, values_)),
      detail_(std::move(detail)) {
    what_ = message_.toStdString();
    if (!detail_.empty())
        what_ += " [" + detail_ + "]";
}

} // namespace kviz
