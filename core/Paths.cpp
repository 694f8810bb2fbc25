// SPDX-License-Identifier: GPL-3.0-or-later
#include "Paths.h"

#include <QDir>

namespace kviz {

QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace kviz
