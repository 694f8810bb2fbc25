// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFilter.h"

#include "QuestionListModel.h"

namespace kviz::editor {

// Narrows the question list by topic and by searched words. The searched words are folded once
// when set and each question's text when it is tested, both by the same function, so accents and
// case cannot keep them apart. A row has to pass both tests, and each setter makes the proxy test
// the rows again.
QString searchFolded(const QString& text) {
    // Letters without their accents and case: "bajt" finds "bájt", "ORA" finds "óra".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    return folded.toCaseFolded();
}

QuestionFilter::QuestionFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(QuestionListModel::SortRole);
    // The proxy follows changes of the model, so an edited question may move or leave the list.
    setDynamicSortFilter(true);
}

void QuestionFilter::setTopic(std::optional<int> topic) {
    topic_ = topic;
    invalidateFilter();
}

void QuestionFilter::setSearch(const QString& text) {
    search_ = searchFolded(text.trimmed());
    invalidateFilter();
}

bool QuestionFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (topic_) {
        const QVariant tema = index.data(QuestionListModel::TopicRole);
        // With a topic chosen, a question without one is hidden, and 3.5 does not pass for topic
        // 3.
        if (!tema.isValid() || tema.toDouble() != *topic_)
            return false;
    }
    return search_.isEmpty() ||
           searchFolded(index.data(QuestionListModel::SearchRole).toString()).contains(search_);
}

} // namespace kviz::editor
