// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kviz {

// Where a database alias points: the folder that holds the tables and, optionally, the code page
// for tables whose header names none (0 when not given).
struct AliasLocation {
    QString folder;
    int codepage = 0;
    QString iniFile; // the alias file that defined it
};

// The alias files in the order they are consulted: $KVIZ_ALIASES (when set), then the system's
// own places (AliasPlaces.h).
QStringList aliasFileCandidates();

// The alias file in effect: the first candidate that exists, or "" when none does. Only a file
// that does not exist is passed over. Throws TableError when $KVIZ_ALIASES names a missing file.
QString activeAliasFile();

// An alias is a section of the alias file in effect, its section and key names matched without
// regard to case (UTF-8, or UTF-8/UTF-16 with a byte-order mark):
//   [konyvtar]
//   path = ../kerdesek   ; relative to the alias file's folder
//   codepage = 852       ; optional
//
// For an alias the programs cannot do without: throws TableError naming the file when no alias
// file exists, when the file in effect cannot be read or parsed, when it does not define `alias`,
// or when the section is incomplete. The folder is not checked here.
AliasLocation resolveAlias(const QString& alias);

// For an alias the programs may go without: none when no alias file exists or the file in effect
// does not define `alias`. A file that exists but cannot be read or parsed, or an incomplete
// section, is still a TableError: a mistyped file is never taken for "not configured".
std::optional<AliasLocation> findOptionalAlias(const QString& alias);

} // namespace kviz
