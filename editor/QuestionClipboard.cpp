// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionClipboard.h"

#include "QuestionRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kviz::editor {

namespace {

// As much as ten thousand questions with their pictures take; anything larger is no copy of ours.
constexpr qsizetype kMostBytes = 256 * 1024 * 1024;
// Counted apart from the bytes, since entries as short as `{}` would let a text within the byte
// limit hold many millions of them.
constexpr qsizetype kMostQuestions = 100000;
const QString kFormat = QStringLiteral("kviz-kerdesek");
// A paste takes exactly this number, so raising it makes every copy written under the old one
// paste nothing.
constexpr int kVersion = 1;

} // namespace

// Walks the field table instead of naming fields, so a number, text or picture field added there
// is copied and pasted with no change here.
QByteArray questionsToClipboard(const std::vector<QuestionRecord>& questions) {
    QJsonArray list;
    for (const QuestionRecord& q : questions) {
        QJsonObject o;
        for (const DeclaredField& f : kQuestionFields) {
            const QString name = QString::fromUtf8(f.name);
            if (f.number) {
                // The table holds pointers to members, and the one that is set tells the field's
                // type; `q.*f.number` reads that member of this record.
                const std::optional<double>& v = q.*f.number;
                // An empty number goes out as null so that it does not come back as 0.
                o.insert(name, v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null));
            } else if (f.text) {
                o.insert(name, q.*f.text);
            } else if (f.picture && !(q.*f.picture).isEmpty()) {
                // JSON has no type for raw bytes, hence Base64. An empty picture is left out
                // altogether.
                o.insert(name, QString::fromLatin1((q.*f.picture).toBase64()));
            }
        }
        list.append(o);
    }
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), kVersion},
                           {QStringLiteral("questions"), list}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QString questionsAsText(const std::vector<QuestionRecord>& questions) {
    QStringList parts;
    for (const QuestionRecord& q : questions) {
        // `replace` changes the string it is called on, so it works on a copy of the text.
        QString text = QString(q.memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // A typed question gives its text as the answer, whatever `feladat` holds. Otherwise
        // `feladat` must be a whole number in range: 2 adds "→ B", while 2.5 or an empty one adds
        // no line. The range is tested before the cast to int, which is undefined for a double
        // that does not fit.
        if (q.valasz && isTypedQuestion(*q.valasz))
            text += QStringLiteral("\n→ %1").arg(q.szoveg);
        else if (q.feladat && *q.feladat >= 1 && *q.feladat <= kMostLetters &&
                 *q.feladat == int(*q.feladat))
            text += QStringLiteral("\n→ %1").arg(optionLetter(int(*q.feladat)));
        parts << text;
    }
    return parts.join(QStringLiteral("\n\n"));
}

// All or nothing: one entry that does not fit gives an empty result, so a paste never brings part
// of a copy.
std::vector<QuestionRecord> questionsFromClipboard(const QByteArray& data) {
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (data.size() > kMostBytes)
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    const QJsonObject root = doc.object();
    // A missing key reads as an empty string or 0, which matches neither constant, so it needs no
    // test of its own.
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        root.value(QStringLiteral("version")).toInt() != kVersion)
        return {};
    const QJsonArray list = root.value(QStringLiteral("questions")).toArray();
    if (list.size() > kMostQuestions)
        return {};
    std::vector<QuestionRecord> questions;
    questions.reserve(std::size_t(list.size()));
    for (const QJsonValue& item : list) {
        if (!item.isObject())
            return {};
        const QJsonObject o = item.toObject();
        QuestionRecord q;
        for (const DeclaredField& f : kQuestionFields) {
            const QJsonValue v = o.value(QString::fromUtf8(f.name));
            if (f.number) {
                // Null and a missing name both leave the number as a new record has it; any other
                // type refuses the whole paste.
                if (v.isDouble())
                    q.*f.number = v.toDouble();
                else if (!v.isNull() && !v.isUndefined())
                    return {};
            } else if (f.text) {
                // A missing text reads as empty, but null is refused here, unlike for numbers.
                if (!v.isString() && !v.isUndefined())
                    return {};
                q.*f.text = v.toString();
            } else if (f.picture && v.isString()) {
                // Without the abort option Qt skips characters that are not Base64 and would
                // return a damaged picture as if it were whole.
                const auto decoded = QByteArray::fromBase64Encoding(
                    v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
                if (!decoded)
                    return {};
                q.*f.picture = *decoded;
            }
        }
        questions.push_back(std::move(q));
    }
    return questions;
}

} // namespace kviz::editor
