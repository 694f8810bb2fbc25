// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Workstation.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kviz::editor {

// Who has a bank open, as the lock file beside it says.
struct LockHolder {
    QString user;
    QString machine;
    QDateTime since; // invalid when the file does not say
};

// The lock file of a bank, named and written as LibreOffice names and writes its own, so a
// teacher who looks in the folder recognises it: KVZ5.DB -> .~lock.KVZ5.DB#, holding one line
// ",USER,MACHINE,DD.MM.YYYY HH:MM,PROGRAM;".
QString lockPathOf(const QString& dbPath);

// Who holds the lock of `dbPath`; nullopt when there is no lock file. A lock file that cannot be
// read or parsed still says that someone has the bank open, with empty names.
std::optional<LockHolder> lockHolderOf(const QString& dbPath);

// The lock this editor holds on the bank it has open. Taking it writes the lock file (replacing
// one another editor left, when the teacher chose to open the bank anyway); releasing it removes
// the file only while it is still the one this editor wrote, so a second editor's lock stays.
class BankLock {
public:
    BankLock() = default;
    BankLock(const BankLock&) = delete;
    BankLock& operator=(const BankLock&) = delete;
    ~BankLock();

    // Takes the lock of `dbPath` for `here`. Returns false when the folder takes no file (a
    // read-only share): the bank opens all the same, without a lock.
    bool take(const QString& dbPath, const Workstation& here);
    void release();
    bool held() const { return !path_.isEmpty(); }
    const QString& path() const { return path_; }

private:
    QString path_;
    QByteArray written_;
};

} // namespace kviz::editor
