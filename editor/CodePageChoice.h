// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

namespace kviz::editor {

// The code pages a new bank, or one saved under a new name, may be stored in, explained in the
// words a teacher chooses by.
struct OfferedCodePage {
    int number;
    QString name;        // "DOS-os (852)"
    QString explanation; // what fits in it and who reads it
};

const std::vector<OfferedCodePage>& offeredCodePages();
// "közép-európai DOS" for 852, "közép-európai Windows" for 1250; the number for any other.
QString codePageDescription(int number);

} // namespace kviz::editor
