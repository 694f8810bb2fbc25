// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeSave.h"

#include "BankError.h"
#include "EditorMessages.h"
#include "FileSystem.h"
#include "ParadoxQuestionSource.h"
#include "Paths.h"
#include "SystemErrors.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace kviz::editor {

using bank::BankError;

namespace {

bool sameFile(const QString& a, const QString& b) {
    const std::optional<FileIdentity> ia = identityOf(a);
    return ia && ia == identityOf(b);
}

// `backup` becomes the file `path` is now: a second name for the same file where the disk allows
// it (nothing is copied and `path` never goes missing), else a copy.
void keepAsBackup(const QString& path, const QString& backup, const QString& dbPath) {
    if (const std::optional<SystemFailure> failure = removeName(backup))
        throw BankError(msg::SaveOldBackupStays,
                        {shownPath(dbPath), shownPath(backup), failure->words()});
    if (!addName(path, backup))
        return;
    QFile source(path);
    errno = 0;
    if (!source.copy(backup)) {
        const int cause = errno;
        throw BankError(msg::SaveNoBackup,
                        {shownPath(dbPath), shownPath(backup), fileCause(source, cause)});
    }
}

// Puts the kept .MB back after a failure that may have replaced it.
void restoreBlobFile(const QString& mbPath, const QString& backupMb) {
    if (sameFile(mbPath, backupMb))
        return;
    const QString restoring = mbPath + QStringLiteral(".visszaallit");
    if (addName(backupMb, restoring) && !QFile::copy(backupMb, restoring))
        return;
    replaceWith(restoring, mbPath);
}

} // namespace

QString backupPathOf(const QString& dbPath) {
    const QFileInfo info(dbPath);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".elozo.") +
           info.suffix();
}

void saveBankSafely(const QString& dbPath, const std::vector<QuestionRecord>& records,
                    const bank::QuestionTableOptions& options) {
    const QFileInfo info(dbPath);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw BankError(msg::SaveFolderMissing, {shownPath(dbPath), shownPath(folder)});
    if (const std::optional<SystemFailure> failure = mayWriteInto(folder))
        throw BankError(msg::SaveFolderNotWritable,
                        {shownPath(dbPath), shownPath(folder), failure->words()});

    // The .MB the table has now, found as the programs pair it.
    const QString oldMb = findBlobFile(dbPath);
    const QString newMb = bank::blobFilePath(dbPath);
    const QString backupDb = backupPathOf(dbPath);
    const QString backupMb = bank::blobFilePath(backupDb);
    const bool hadTable = info.isFile();
    if (hadTable) {
        keepAsBackup(dbPath, backupDb, dbPath);
        if (!oldMb.isEmpty())
            keepAsBackup(oldMb, backupMb, dbPath);
    }
    try {
        bank::writeQuestionTable(dbPath, records, options);
    } catch (...) {
        if (hadTable && !oldMb.isEmpty() &&
            QFileInfo(newMb).fileName() == QFileInfo(oldMb).fileName())
            restoreBlobFile(newMb, backupMb);
        throw;
    }
    // A .MB of the old table whose name differs in case from the new one would leave the readers
    // two candidates; it is kept in the backup.
    if (!oldMb.isEmpty() && QFileInfo(oldMb).fileName() != QFileInfo(newMb).fileName())
        QFile::remove(oldMb);
}

} // namespace kviz::editor
