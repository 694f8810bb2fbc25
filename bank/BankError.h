#pragma once

#include <QDir>
#include <QFileInfo>
#include <QString>

#include "CoreMessages.h"
#include "Error.h"

namespace kviz::bank {

// A failure of the question-bank tool: the teacher's file, record or field where it can.
class BankError : public Error {
public:
    using Error::Error;
    explicit BankError(const QString& message) : Error(msg::Worded, {message}) {}
};

// The error for a file that could not be written, saying why in Hungarian where the cause is the
// usual one (a missing folder, no right to write there, a read-only file), else with `cause`: the
// Hungarian words of the shared mapping (fileCause, systemCause).
inline BankError unwritableFile(const QString& path, const QString& cause) {
    const QDir dir = QFileInfo(path).absoluteDir();
    QString why = cause;
    if (QFileInfo(path).isDir())
        why = QStringLiteral("ezen a néven egy mappa áll");
    else if (QFileInfo::exists(path) && !QFileInfo(path).isWritable())
        why = QStringLiteral("a fájl írásvédett");
    else if (!dir.exists())
        why =
            QStringLiteral("a(z) „%1” mappa nem létezik").arg(QDir::toNativeSeparators(dir.path()));
    else if (!QFileInfo(dir.path()).isWritable())
        why = QStringLiteral("a(z) „%1” mappába nincs írási jog")
                  .arg(QDir::toNativeSeparators(dir.path()));
    return BankError(
        QStringLiteral("A(z) „%1” fájl nem írható: %2.").arg(QDir::toNativeSeparators(path), why));
}

} // namespace kviz::bank
