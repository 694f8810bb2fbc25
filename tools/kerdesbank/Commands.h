#pragma once

#include <QStringList>

namespace kviz::kerdesbank {

// Each command takes the arguments after its name and returns the exit code:
// 0 all is well, 1 problems found (or the table could not be read), 2 wrong usage.
int dumpCommand(const QStringList& args);
int checkCommand(const QStringList& args);
int exportCommand(const QStringList& args);
int importCommand(const QStringList& args);
int resultsCommand(const QStringList& args);

} // namespace kviz::kerdesbank
