// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace kviz {

// The alias files this system keeps, in the order they are consulted after $KVIZ_ALIASES.
//   Linux:   kviz/aliases.ini under $XDG_CONFIG_HOME and under each $XDG_CONFIG_DIRS entry, then
//            ../share/kviz/aliases.ini beside the running executable.
//   Windows: %APPDATA%\kviz\aliases.ini, %PROGRAMDATA%\kviz\aliases.ini, then aliases.ini beside
//            the running executable.
// The file beside the executable is left out while no application object exists.
QStringList systemAliasFiles();

} // namespace kviz
