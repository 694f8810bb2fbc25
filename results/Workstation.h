// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace kviz {

// Who took the test, where and when: what a stored result is stamped with.
class Workstation {
public:
    virtual ~Workstation() = default;
    // The machine's name, which also names its results file.
    virtual QString machineName() const = 0;
    // The name the pupil logged in with.
    virtual QString loginName() const = 0;
    // The local time, with its offset from UTC.
    virtual QDateTime now() const = 0;
};

class SystemWorkstation final : public Workstation {
public:
    QString machineName() const override;
    QString loginName() const override;
    QDateTime now() const override;
};

} // namespace kviz
