// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankCheck.h"

#include <functional>

namespace kviz::kerdesbank {

// Prints a check's findings, each after its severity ("hiba: …", "figyelmeztetés: …"), the
// summary of every topic and a closing line naming `name`; `where` completes it ("táblában",
// "CSV-fájlban"). `otherErrors` counts errors already printed (a CSV's reading problems).
// Returns the exit code: 1 when there is an error, else 0.
int printReport(const QString& name, const QString& where, const bank::BankReport& report,
                const Profile& profile, int questions, int otherErrors,
                const std::function<QString(const bank::Finding&)>& describeFinding);

} // namespace kviz::kerdesbank
