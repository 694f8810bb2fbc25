// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorSettings.h"

namespace kviz::editor {

namespace {

// Each getter and setter goes straight to the one QSettings member under these keys, so no copy is
// kept here to fall out of step. Renaming a key would leave what earlier runs stored unread.
const QString kGeometry = QStringLiteral("ablak/hely");
const QString kLayout = QStringLiteral("ablak/elrendezes");
const QString kRecent = QStringLiteral("legutobbiak");
const QString kResultsFolder = QStringLiteral("eredmenyek/mappa");

} // namespace

QByteArray EditorSettings::windowGeometry() const {
    return settings_.value(kGeometry).toByteArray();
}

void EditorSettings::setWindowGeometry(const QByteArray& geometry) {
    settings_.setValue(kGeometry, geometry);
}

QByteArray EditorSettings::windowLayout() const {
    return settings_.value(kLayout).toByteArray();
}

void EditorSettings::setWindowLayout(const QByteArray& layout) {
    settings_.setValue(kLayout, layout);
}

QStringList EditorSettings::recentBanks() const {
    return settings_.value(kRecent).toStringList();
}

void EditorSettings::rememberBank(const QString& path) {
    QStringList recent = recentBanks();
    // Removed before the prepend, so a reopened bank moves up instead of appearing twice; paths
    // are compared exactly, letter case included.
    recent.removeAll(path);
    recent.prepend(path);
    // With eight stored, a new path makes nine and the last one goes.
    while (recent.size() > kRecentMax)
        recent.removeLast();
    settings_.setValue(kRecent, recent);
}

QString EditorSettings::resultsFolder() const {
    return settings_.value(kResultsFolder).toString();
}

void EditorSettings::setResultsFolder(const QString& folder) {
    settings_.setValue(kResultsFolder, folder);
}

} // namespace kviz::editor
