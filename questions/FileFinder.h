// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files found in a folder as the programs find a table, its .MB and the pictures a spreadsheet
// names: a name copied from another system often differs in case, so a file is found by its
// exact name first, then as the one name that matches without regard to case. Between two or
// more names that match only without regard to case the finder never guesses: it gives their
// names, and whoever looked names them as what it looked for, in its own catalogue (a table or
// its .MB here in questions/, a picture in bank/).

#include <QString>
#include <QStringList>

namespace kviz {

// What a look in a folder found.
struct FoundFile {
    QString path;      // the file taken; "" when there is none, or when `twins` holds the names
    QStringList twins; // two or more names matching only without regard to case, sorted
    bool found() const { return !path.isEmpty(); }
};

// The names in one folder, listed once (a spreadsheet naming many pictures in one folder lists it
// once). TableError (FolderUnreadable) when the folder cannot be listed; a folder that is not
// there holds nothing, and whoever needs it says so.
class FolderFiles {
public:
    explicit FolderFiles(const QString& folder);

    const QString& folder() const { return folder_; }
    // The first of `exact` that is there (in order of preference, each matched exactly), else the
    // one name that matches `name` without regard to case.
    FoundFile find(const QStringList& exact, const QString& name) const;
    FoundFile find(const QString& name) const { return find(QStringList{name}, name); }

private:
    QString folder_;
    QStringList names_;
};

// The names of case twins as a message lists them: „a.bmp”, „A.BMP” (the outer quotes are the
// message's).
QString twinNames(const QStringList& twins);

} // namespace kviz
