// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionRules.h"

namespace kviz {

std::vector<int> questionKinds() {
    std::vector<int> kinds;
    for (int letters = kFewestLetters; letters <= kMostLetters; ++letters)
        kinds.push_back(letters);
    kinds.push_back(kTypedQuestion);
    return kinds;
}

QString lettersOf(int valasz) {
    QString letters;
    if (isLetterQuestion(valasz))
        for (int option = 1; option <= valasz; ++option)
            letters += optionLetter(option);
    return letters;
}

QChar optionLetter(int option) {
    return QChar(u'A' + option - 1);
}

qsizetype typedLength(QStringView text) {
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

QString firstTyped(const QString& text, qsizetype count) {
    qsizetype i = 0;
    for (qsizetype n = 0; n < count && i < text.size(); ++n, ++i)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return text.left(i);
}

} // namespace kviz
