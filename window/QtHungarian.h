// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace kviz {

// Qt's own texts in Hungarian: the buttons of message boxes and file dialogs, the right-click
// menu of a text box. The programs speak only Hungarian, whatever the machine's language is, so
// the translation is chosen by name, not by the system locale. Returns false when Qt's
// translations are not installed (the texts then stay in English; nothing else changes).
bool installQtHungarian(QCoreApplication& app);

} // namespace kviz
