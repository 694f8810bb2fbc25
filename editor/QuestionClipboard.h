// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "QuestionFields.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace kviz::editor {

// Whole questions on the clipboard, from one editor window to another (or another bank in the
// same one): every field as the record holds it, the picture and its description included.
inline constexpr char kQuestionsMimeType[] = "application/x-kviz-questions";

// The questions as the clipboard carries them (JSON, each field by its name in the table, the
// picture in Base64).
QByteArray questionsToClipboard(const std::vector<QuestionRecord>& questions);
// The texts alone, for pasting into a word processor or a spreadsheet: the questions one after
// the other, each with its answer.
QString questionsAsText(const std::vector<QuestionRecord>& questions);

// What a paste brings: the questions, or nothing when the clipboard holds none the editor can
// take (another program's data, a damaged or oversized one): a clipboard is outside input.
std::vector<QuestionRecord> questionsFromClipboard(const QByteArray& data);

} // namespace kviz::editor
