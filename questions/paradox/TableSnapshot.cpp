// SPDX-License-Identifier: GPL-3.0-or-later
// A table as one version of its two files: the .DB and the .MB are opened together and read once,
// and a read that overlapped a copy over them is tried again or refused, never mixed.
#include "ParadoxTable.h"

#include "FileSystem.h"
#include "Paths.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QBuffer>
#include <QFile>

#include <cerrno>
#include <new>
#include <optional>

namespace kviz::paradox {

namespace {

// Reads of a table whose files are being copied over at that moment are tried again this many
// times before the program gives up and says so.
constexpr int kOpenAttempts = 3;

} // namespace

Table::~Table() = default;

QByteArray Table::readAt(QIODevice& device, qint64 offset, qint64 size, const QString& file) const {
    errno = 0;
    QByteArray out;
    if (device.seek(offset))
        out = device.read(size);
    if (out.size() == size)
        return out;
    const int cause = errno;
    const auto* f = qobject_cast<const QFileDevice*>(&device);
    if (f && (cause != 0 || f->error() != QFileDevice::NoError))
        throw TableError(msg::FileNotRead, {shownPath(file), fileCause(*f, cause)}, "short read");
    throw TableError(msg::FileShrankWhileRead, {shownPath(file)}, "short read");
}

// The errors every part of the layout raises: the .DB named as damaged, or the .MB as not its
// table's.

void Table::damaged(const ErrorKind& kind, const QStringList& values, const char* detail) const {
    throw TableError(kind, QStringList{shownPath(path_)} + values,
                     std::string("damaged table: ") + detail);
}

void Table::notItsBlobFile(const ErrorKind& kind, const QStringList& values,
                           const char* detail) const {
    throw TableError(kind, QStringList{shownPath(mbPath_), shownPath(path_)} + values,
                     std::string("blob file does not match its table: ") + detail);
}

QStringList Table::where(std::int32_t row, int field) const {
    return {QString::number(row + 1), fields_[static_cast<std::size_t>(field)].name};
}

std::unique_ptr<Table> Table::open(const QString& dbPath, const QString& mbPath,
                                   int fallbackCodePage) {
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<Table> t(new Table);
        t->path_ = dbPath;
        t->mbPath_ = mbPath;
        // Only regular files: a FIFO or a device in their place would hold the program for ever.
        QFile db(dbPath);
        if (const auto failure = openRegularFile(db))
            throw TableError(msg::TableFileNotOpened, {shownPath(dbPath), failure->cause},
                             "open .DB");
        // The .MB is opened together with the .DB: both are then the files as they stood at this
        // moment, even if others are copied or renamed over them while they are read.
        QFile mb(mbPath);
        if (!mbPath.isEmpty()) {
            const auto failure = openRegularFile(mb);
            if (failure && !failure->missing)
                throw TableError(msg::BlobFileNotOpened,
                                 {shownPath(dbPath), shownPath(mbPath), failure->cause},
                                 "open .MB");
        }
        const FileStamp dbBefore = stampOf(db), mbBefore = stampOf(mb);
        const auto unchanged = [&] { return stampOf(db) == dbBefore && stampOf(mb) == mbBefore; };
        try {
            t->readHeader(db, db.size(), fallbackCodePage);
            t->readRecords(db, db.size());
            t->readBlobValues(mb.isOpen() ? &mb : nullptr, mb.isOpen() ? mb.size() : 0);
        } catch (const TableError&) {
            if (unchanged())
                throw;
        } catch (const std::bad_alloc&) {
            // Only what the header promises and the file holds is read, so this is a machine
            // short of memory, not a damaged table; still, the pupil is told which table failed.
            throw TableError(msg::TableOutOfMemory, {shownPath(dbPath)},
                             "out of memory while reading the table");
        }
        if (unchanged())
            return t;
        if (attempt == kOpenAttempts)
            throw TableError(msg::TableChangedWhileRead, {shownPath(dbPath)},
                             "table files changed while being read");
    }
}

std::unique_ptr<Table> Table::fromBytes(const QByteArray& db, const QByteArray& mb,
                                        const QString& name, int fallbackCodePage) {
    std::unique_ptr<Table> t(new Table);
    t->path_ = name;
    QBuffer dbBuffer;
    dbBuffer.setData(db);
    dbBuffer.open(QIODevice::ReadOnly);
    t->readHeader(dbBuffer, db.size(), fallbackCodePage);
    t->readRecords(dbBuffer, db.size());
    QBuffer mbBuffer;
    if (!mb.isEmpty()) {
        t->mbPath_ = name + QStringLiteral(" (.MB)");
        mbBuffer.setData(mb);
        mbBuffer.open(QIODevice::ReadOnly);
    }
    t->readBlobValues(mb.isEmpty() ? nullptr : &mbBuffer, mb.size());
    return t;
}

} // namespace kviz::paradox
