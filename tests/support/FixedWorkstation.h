// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A machine, a login and a moment fixed for the results tests, so that a stored record can be
// compared whole.
#include "Workstation.h"

namespace kviz::testing {

class FixedWorkstation final : public Workstation {
public:
    explicit FixedWorkstation(QString machine = QStringLiteral("GEP07"),
                              QString login = QStringLiteral("diak"),
                              QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(9, 41, 7),
                                                        Qt::OffsetFromUTC, 3600))
        : machine_(std::move(machine)), login_(std::move(login)), now_(std::move(now)) {}

    QString machineName() const override { return machine_; }
    QString loginName() const override { return login_; }
    QDateTime now() const override { return now_; }

private:
    QString machine_;
    QString login_;
    QDateTime now_;
};

} // namespace kviz::testing
