// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateJson.h"

#include "Error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kviz {

namespace {

QJsonValue nameOrNull(const QString& name) {
    return name.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(name);
}

QJsonObject controlState(const Control& c) {
    QJsonObject o;
    if (c.type == ControlType::Timer) {
        o.insert("enabled", c.enabled);
        return o;
    }
    switch (c.type) {
    case ControlType::BitButton:
        o.insert("text", c.text);
        o.insert("kind", nameOrNull(buttonKindName(c.kind)));
        break;
    case ControlType::Edit:
        o.insert("text", c.text);
        o.insert("readOnly", c.readOnly);
        break;
    case ControlType::Label:
    case ControlType::Memo:
        o.insert("text", c.text);
        break;
    case ControlType::PictureView:
        o.insert("picture", !c.picture.isEmpty());
        break;
    case ControlType::StaticPicture:
    case ControlType::Bevel:
    case ControlType::Timer:
        break;
    }
    o.insert("enabled", c.enabled);
    o.insert("visible", c.visible);
    return o;
}

QJsonObject quizState(const TForm1& f) {
    QJsonArray used;
    const auto n =
        std::clamp<std::int64_t>(f.usedCount, 0, static_cast<std::int64_t>(f.usedRecords.size()));
    for (std::int64_t i = 0; i < n; ++i)
        used.append(f.usedRecords[static_cast<std::size_t>(i)]);
    return QJsonObject{
        {"questionNo", f.questionNo},
        {"points", f.points},
        {"maxPoints", f.maxPoints},
        {"testNo", f.testNo},
        {"topic", f.topic},
        {"summaryMode", f.summaryMode},
        {"finished", f.finished},
        {"usedRecords", used},
        {"usedCount", f.usedCount},
        {"drawnRecord", f.drawnRecord},
        {"blockFirst", f.blockFirst},
        {"blockLast", f.blockLast},
        {"blockPos", f.blockPos},
        {"elapsedSeconds", f.elapsedSeconds},
        {"elapsedMinutes", f.elapsedMinutes},
    };
}

// A value the table cannot give is null: the state line is printed whatever the table holds.
template <class Read> QJsonValue orNull(Read read) {
    try {
        return QJsonValue(read());
    } catch (const Error&) {
        return QJsonValue(QJsonValue::Null);
    }
}

QJsonObject tableState(const Tabla& t) {
    const QJsonValue null(QJsonValue::Null);
    if (!t.active())
        return {{"open", false}, {"recordCount", null}, {"offset", null}, {"record", null}};
    const std::int32_t count = t.recordCount();
    if (count <= 0 || t.offset() < 0)
        return {{"open", true}, {"recordCount", count}, {"offset", null}, {"record", null}};
    const QJsonObject record{
        {QStringLiteral("Válasz"), orNull([&] { return t.readInt(QuestionField::Valasz); })},
        {"Feladat", orNull([&] { return t.readInt(QuestionField::Feladat); })},
        {"Szoveg", orNull([&] { return t.readText(QuestionField::Szoveg); })},
        {"Tema", orNull([&] { return t.readInt(QuestionField::Tema); })},
    };
    return {{"open", true}, {"recordCount", count}, {"offset", t.offset()}, {"record", record}};
}

} // namespace

QJsonObject formState(const TForm1& form) {
    QJsonObject controls;
    // The pupil's name dialog is there only while it shows.
    const bool dialog = form.controls().pupilDialogShown();
    for (const Control& c : form.controls().all())
        if (c.type != ControlType::Bevel && (dialog || !pupilDialogControls().contains(c.name)))
            controls.insert(c.name, controlState(c));
    return QJsonObject{
        {"program", form.profile().program},
        {"focus", nameOrNull(form.controls().focus())},
        {"controls", controls},
        {"quiz", quizState(form)},
        {"table", tableState(form.tabla())},
    };
}

QByteArray stateLine(const TForm1& form) {
    return QJsonDocument(formState(form)).toJson(QJsonDocument::Compact);
}

} // namespace kviz
