// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the sample question banks and writes them as BMP files beside the CSVs:
//   bank-pictures GRADE5_DIR GRADE6_DIR
// Run by hand after changing a picture; the build only compiles it.
#include "Catalogue.h"
#include "PictureWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <stdexcept>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "Használat: bank-pictures MAPPA_5 MAPPA_6\n"
               "  Megrajzolja a mintakérdésbankok képeit BMP fájlokba: az 5. évfolyamét a\n"
               "  MAPPA_5, a 6. évfolyamét a MAPPA_6 mappába.\n";
        return 2;
    }
    const QDir dirs[] = {QDir(args[1]), QDir(args[2])};
    for (const QDir& d : dirs)
        if (!d.exists()) {
            err << "Nincs ilyen mappa: " << d.path() << '\n';
            return 1;
        }
    int failures = 0;
    for (const BankPicture& picture : bankPictures()) {
        const QString path = dirs[picture.grade == 5 ? 0 : 1].filePath(picture.file);
        try {
            const qint64 size = writeBankPicture(picture, path);
            out << path << ' ' << size << " bájt\n";
        } catch (const std::exception& e) {
            err << path << ": " << QString::fromStdString(e.what()) << '\n';
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
