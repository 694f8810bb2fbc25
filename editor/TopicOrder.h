// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MemoryQuestionSource.h"
#include "Profile.h"

#include <vector>

namespace kviz::editor {

// Grade 7's tests walk each topic's run of records, starting from topic 1 at the first record, so
// its bank must keep each topic's questions together in topic order. The order that does so,
// keeping the teacher's order within each topic (order[i] is the old row of new row i); questions
// of no known topic go last. Empty when the records already stand so, or when the program has no
// such rule.
std::vector<int> topicRunOrder(const std::vector<QuestionRecord>& records, const Profile& profile);

} // namespace kviz::editor
