// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workstation.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace kviz {

QString SystemWorkstation::machineName() const {
    return QSysInfo::machineHostName();
}

QString SystemWorkstation::loginName() const {
    // The account the program runs as; the environment only when the system has no entry for it.
    if (const passwd* pw = ::getpwuid(::getuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    for (const char* variable : {"LOGNAME", "USER"})
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty())
            return name;
    return QString::number(::getuid());
}

QDateTime SystemWorkstation::now() const {
    // With its offset fixed, so that the time is written with the offset in force right now.
    const QDateTime local = QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc());
}

} // namespace kviz
