// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace kviz::editor {

// What the editor remembers between runs, in the application's settings (QSettings of the
// organisation and application the program sets), each under the key it has always had:
//   ablak/hely        the window's place and size
//   ablak/elrendezes  where its panels and its tool bar stand
//   legutobbiak       the banks opened last, the latest first
//   eredmenyek/mappa  the folder of the lab's results chosen last
class EditorSettings {
public:
    static constexpr int kRecentMax = 8;

    QByteArray windowGeometry() const;
    void setWindowGeometry(const QByteArray& geometry);
    QByteArray windowLayout() const;
    void setWindowLayout(const QByteArray& layout);

    QStringList recentBanks() const;
    // Puts `path` first among the recent banks, once; the oldest beyond kRecentMax are let go.
    void rememberBank(const QString& path);

    // Empty when none was chosen yet.
    QString resultsFolder() const;
    void setResultsFolder(const QString& folder);

private:
    QSettings settings_;
};

} // namespace kviz::editor
