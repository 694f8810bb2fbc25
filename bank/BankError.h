// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "BankMessages.h"
#include "CoreMessages.h"
#include "Error.h"
#include "Paths.h"

namespace kviz::bank {

// A failure of the question-bank tool: the teacher's file, record or field where it can.
class BankError : public Error {
public:
    using Error::Error;
};

// The error for a file that could not be written, saying why in Hungarian where the cause is the
// usual one (a missing folder, no right to write there, a read-only file), else with `cause`: the
// Hungarian words of the shared mapping (fileCause, systemCause).
inline BankError unwritableFile(const QString& path, const QString& cause) {
    const QDir dir = QFileInfo(path).absoluteDir();
    QString why = cause;
    if (QFileInfo(path).isDir())
        why = render(msg::FolderInFilesPlace, {});
    else if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        why = render(msg::FileReadOnly, {});
    else if (!dir.exists())
        why = render(msg::FolderMissing, {shownPath(dir.path())});
    else if (!QFileInfo(dir.path()).isWritable())
        why = render(msg::FolderNotWritable, {shownPath(dir.path())});
    return BankError(msg::FileNotWritable, {shownPath(path), why});
}

} // namespace kviz::bank
