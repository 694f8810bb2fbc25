// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtMessages.h"

#include <QtGlobal>

namespace kviz {

namespace {

void dropped(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

// The handler is process-wide and replaces the one before, which is not kept.
void silenceQtMessages() {
    qInstallMessageHandler(dropped);
}

} // namespace kviz
