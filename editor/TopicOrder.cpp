// SPDX-License-Identifier: GPL-3.0-or-later
#include "TopicOrder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace kviz::editor {

// Sorts row indexes by topic rank and leaves the records alone: topics 2, 1, 2, 1 give {1, 3, 0,
// 2}.
std::vector<int> topicRunOrder(const std::vector<QuestionRecord>& records, const Profile& profile) {
    if (!profile.walksTopicBlocks)
        return {};
    const auto rank = [&](const QuestionRecord& r) {
        // A missing, fractional or unknown topic ranks as infinity, behind each known one.
        if (r.tema && *r.tema == std::floor(*r.tema) && profile.topicButton(int(*r.tema)))
            return *r.tema;
        return std::numeric_limits<double>::infinity();
    };
    std::vector<int> order(records.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return rank(records[std::size_t(a)]) < rank(records[std::size_t(b)]);
    });
    // An order still reading 0, 1, 2… means nothing has to move.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] != int(i))
            return order;
    return {};
}

} // namespace kviz::editor
