// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace kviz::editor {

namespace {

const QString kTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm");
constexpr qint64 kLockFileMost = 4096; // a line of names; anything longer is not a lock we know

// A name as one field of the line: the separators would cut it.
QString field(QString text) {
    return text.replace(QLatin1Char(','), QLatin1Char(' '))
        .replace(QLatin1Char(';'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .trimmed();
}

} // namespace

QString lockPathOf(const QString& dbPath) {
    const QFileInfo info(dbPath);
    return info.absoluteDir().filePath(QStringLiteral(".~lock.%1#").arg(info.fileName()));
}

std::optional<LockHolder> lockHolderOf(const QString& dbPath) {
    QFile file(lockPathOf(dbPath));
    if (!file.exists())
        return std::nullopt;
    LockHolder holder;
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLockFileMost)
        return holder;
    QString line = QString::fromUtf8(file.read(kLockFileMost)).trimmed();
    if (line.endsWith(QLatin1Char(';')))
        line.chop(1);
    const QStringList fields = line.split(QLatin1Char(','));
    // The first field is empty in LibreOffice's own files (a name of its old format).
    holder.user = fields.value(1).trimmed();
    holder.machine = fields.value(2).trimmed();
    holder.since = QDateTime::fromString(fields.value(3).trimmed(), kTimeFormat);
    return holder;
}

BankLock::~BankLock() {
    release();
}

bool BankLock::take(const QString& dbPath, const Workstation& here) {
    release();
    const QString path = lockPathOf(dbPath);
    // The process's number and a random part tell two editors of one teacher on one machine
    // apart, so neither removes the other's lock.
    const QByteArray line =
        QStringLiteral(",%1,%2,%3,%4 %5 %6;\n")
            .arg(field(here.loginName()), field(here.machineName()),
                 here.now().toString(kTimeFormat), field(QCoreApplication::applicationName()))
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
            .toUtf8();
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(line) != line.size() || !file.commit())
        return false;
    path_ = path;
    written_ = line;
    return true;
}

void BankLock::release() {
    if (path_.isEmpty())
        return;
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly) && file.read(kLockFileMost + 1) == written_) {
        file.close();
        file.remove();
    }
    path_.clear();
    written_.clear();
}

} // namespace kviz::editor
