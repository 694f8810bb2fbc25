// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace kviz {

class CodePage;

// One kind of typographic character replaced by its plain form, and everywhere it stood.
struct PunctuationReplacement {
    QString character; // as it stood („, –, …, a non-breaking space)
    QString plain;     // what stands there now; empty: it was left out
    QString shown;     // for a person: "„–” (nagykötőjel)", "nem törhető szóköz"
    std::vector<qsizetype> positions; // offsets in the original text (UTF-16 units), in order
};

struct PlainPunctuation {
    QString text;
    std::vector<PunctuationReplacement> replacements; // in the order of first appearance
};

// Text pasted or imported from a word processor or a spreadsheet in the forms a table can store
// and a pupil can type: typographic quotes, dashes and the ellipsis that `page` has no place for
// become " ' - and ..., and the spaces and hyphens that look like plain ones but are not (a
// non-breaking space, a soft hyphen, a zero-width space) become a space or nothing, whatever the
// code page. Every other character stays as it is, even one the code page lacks: that one is a
// problem for the teacher to see, not to guess.
PlainPunctuation plainPunctuation(QStringView text, const CodePage& page);

// A note for the teacher about one replacement: "„–” (nagykötőjel) helyett „-”, 2 helyen".
QString replacementNote(const PunctuationReplacement& replacement);

} // namespace kviz
