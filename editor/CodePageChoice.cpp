// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePageChoice.h"

namespace kviz::editor {

// Holds the fixed list of code pages offered for storing a bank, and describes a code page given
// by number. The list is built on the first call and then lives as long as the program, so callers
// may keep the reference.
const std::vector<OfferedCodePage>& offeredCodePages() {
    static const std::vector<OfferedCodePage> pages = {
        {852, QStringLiteral("DOS-os (852)"),
         QStringLiteral("A régi, DOS-os kérdéstáblák kódlapja; a mintabankok is ebben vannak. "
                        "Minden magyar betű (ő, ű is) elfér benne, de a Wordből másolt „ ” – … "
                        "jelek nem: ezek helyére a szerkesztő a sima \" - ... jeleket teszi.")},
        {1250, QStringLiteral("Windowsos (1250)"),
         QStringLiteral("A Windows közép-európai kódlapja: a magyar betűk mellett a Word „ ” – … "
                        "jelei is elférnek benne, így a szöveg úgy marad, ahogy beillesztette.")},
    };
    return pages;
}

QString codePageDescription(int number) {
    if (number == 852)
        return QStringLiteral("közép-európai DOS");
    if (number == 1250)
        return QStringLiteral("közép-európai Windows");
    // A number with no description is still shown: 437 gives "437".
    return QString::number(number);
}

} // namespace kviz::editor
