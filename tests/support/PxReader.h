// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads a question table back with pxlib, an implementation of the format independent of ours:
// a second opinion on tables our writer wrote.
//
//   const auto records = kviz::testsupport::readQuestionTableWithPxlib(path, 852, true);

#include "MemoryQuestionSource.h"

#include <QString>

#include <vector>

namespace kviz::testsupport {

// Every record of the question table `dbPath` (its .MB beside it, "MB" or "mb" after the case of
// the .DB's extension), texts decoded from `codepage`, "Kép" read when `withPicture` exactly as
// stored (the picture header included). Failures throw std::runtime_error.
std::vector<kviz::QuestionRecord> readQuestionTableWithPxlib(const QString& dbPath, int codepage,
                                                             bool withPicture);

// `bytes` decoded from the DOS or Windows code page `codepage` with iconv, as pxlib hands out names
// and texts undecoded.
QString decodeFromCodepage(const QByteArray& bytes, int codepage);

} // namespace kviz::testsupport
