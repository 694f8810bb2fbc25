// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtHungarian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kviz {

bool installQtHungarian(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_hu"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace kviz
