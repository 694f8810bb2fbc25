// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFields.h"

#include <algorithm>

namespace kviz {

// Both conditions must hold for a field. "KepLeiras" is optional and also belongs to pictures, so
// `withOptional` alone does not bring it: without pictures the result is the same five fields
// either way.
std::vector<DeclaredField> declaredQuestionFields(bool withPicture, bool withOptional) {
    std::vector<DeclaredField> fields;
    for (const DeclaredField& f : kQuestionFields)
        if ((withPicture || !f.pictureOnly) && (withOptional || !f.optional))
            fields.push_back(f);
    return fields;
}

// The enum's value is the index, which holds because the static_assert in the header keeps the
// list in QuestionField's order.
const DeclaredField& declaredField(QuestionField field) {
    return kQuestionFields[static_cast<std::size_t>(field)];
}

const DeclaredField* declaredFieldNamed(const QString& name) {
    for (const DeclaredField& f : kQuestionFields)
        if (name == QString::fromUtf8(f.name))
            return &f;
    return nullptr;
}

QString questionFieldName(QuestionField field) {
    return QString::fromUtf8(declaredField(field).name);
}

std::vector<DeclaredField> sheetColumns(bool withPicture) {
    std::vector<DeclaredField> columns = declaredQuestionFields(withPicture, true);
    // No two fields share a column, so the order is fully determined: Tema, Memo, Valasz, Feladat,
    // Szoveg, then Kep and KepLeiras with pictures.
    std::sort(columns.begin(), columns.end(),
              [](const DeclaredField& a, const DeclaredField& b) { return a.column < b.column; });
    return columns;
}

std::vector<QuestionField> textFields() {
    std::vector<QuestionField> fields;
    for (const DeclaredField& f : kQuestionFields)
        if (f.text)
            fields.push_back(f.field);
    return fields;
}

std::optional<double> recordNumber(const QuestionRecord& record, QuestionField field) {
    const DeclaredField& f = declaredField(field);
    // The member pointer must be tested before it is applied, since it is null for a field of
    // another type.
    return f.number ? record.*f.number : std::nullopt;
}

QString recordText(const QuestionRecord& record, QuestionField field) {
    const DeclaredField& f = declaredField(field);
    return f.text ? record.*f.text : QString();
}

QByteArray recordPicture(const QuestionRecord& record, QuestionField field) {
    const DeclaredField& f = declaredField(field);
    return f.picture ? record.*f.picture : QByteArray();
}

} // namespace kviz
