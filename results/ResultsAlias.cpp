// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultSink.h"

#include "AliasConfig.h"

namespace kviz {

std::optional<QString> resultsFolderFromAliases() {
    const std::optional<AliasLocation> alias = findOptionalAlias(QStringLiteral("eredmenyek"));
    if (!alias)
        return std::nullopt;
    return alias->folder;
}

std::unique_ptr<ResultSink> resultsFromAliases() {
    // Passes the function itself, not its result, so record and wantsPupil call it anew each time;
    // the default workstation and write apply.
    return std::make_unique<FolderResults>(resultsFolderFromAliases);
}

} // namespace kviz
