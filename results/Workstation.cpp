// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workstation.h"

#include "Account.h"

#include <QSysInfo>

namespace kviz {

QString SystemWorkstation::machineName() const {
    return QSysInfo::machineHostName();
}

QString SystemWorkstation::loginName() const {
    // The account the program runs as; the environment only when the system has no entry for it.
    if (const QString name = systemAccountName(); !name.isEmpty())
        return name;
    for (const char* variable : {"LOGNAME", "USER", "USERNAME"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return QStringLiteral("ismeretlen");
}

QDateTime SystemWorkstation::now() const {
    // With its offset fixed, so that the time is written with the offset in force right now.
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

} // namespace kviz
