// SPDX-License-Identifier: GPL-3.0-or-later
#include "CodePageChoice.h"

#include "EditorMessages.h"

namespace kviz::editor {

// Gives the wording for code pages 852 and 1250; the list is rendered once, on the first call, and
// later calls return the same one.
const std::vector<OfferedCodePage>& offeredCodePages() {
    static const std::vector<OfferedCodePage> pages = {
        {852, render(msg::CodePage852Name, {}), render(msg::CodePage852About, {})},
        {1250, render(msg::CodePage1250Name, {}), render(msg::CodePage1250About, {})},
    };
    return pages;
}

QString codePageDescription(int number) {
    if (number == 852)
        return render(msg::CodePage852Described, {});
    if (number == 1250)
        return render(msg::CodePage1250Described, {});
    // 1251, for example, comes back as "1251".
    return QString::number(number);
}

} // namespace kviz::editor
