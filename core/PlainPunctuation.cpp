// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainPunctuation.h"

#include "CodePage.h"
#include "CoreMessages.h"

#include <algorithm>

namespace kviz {

namespace {

// What a word processor puts in place of plain punctuation, and its plain form. `always`: it looks
// like its plain form but a pupil cannot type it, so it goes whether the code page has it or not.
struct Typographic {
    char16_t character;
    // UTF-8, and empty where the character is dropped instead of replaced.
    const char* plain;
    const char* name; // Hungarian, for the teacher's note
    bool always;
};

// Each character stands here once, since find() returns the first match, and each fits in one
// UTF-16 unit, so comparing single units is enough.
constexpr Typographic typographic[] = {
    {u'\u201E', "\"", "alsó idézőjel", false},
    {u'\u201D', "\"", "felső idézőjel", false},
    {u'\u201C', "\"", "felső idézőjel", false},
    {u'\u201F', "\"", "felső idézőjel", false},
    {u'\u00AB', "\"", "lúdláb idézőjel", false},
    {u'\u00BB', "\"", "lúdláb idézőjel", false},
    {u'\u2033', "\"", "kettős vessző", false},
    {u'\u201A', "'", "alsó egyszeres idézőjel", false},
    {u'\u2018', "'", "egyszeres idézőjel", false},
    {u'\u2019', "'", "aposztróf", false},
    {u'\u201B', "'", "egyszeres idézőjel", false},
    {u'\u2039', "'", "egyszeres lúdláb idézőjel", false},
    {u'\u203A', "'", "egyszeres lúdláb idézőjel", false},
    {u'\u2032', "'", "vessző", false},
    {u'\u2010', "-", "kötőjel", false},
    {u'\u2012', "-", "számjegy-gondolatjel", false},
    {u'\u2013', "-", "nagykötőjel", false},
    {u'\u2014', "-", "hosszú gondolatjel", false},
    {u'\u2015', "-", "vízszintes vonal", false},
    {u'\u2212', "-", "mínuszjel", false},
    {u'\u2026', "...", "három pont", false},
    {u'\u2011', "-", "nem törhető kötőjel", true},
    {u'\u00A0', " ", "nem törhető szóköz", true},
    {u'\u202F', " ", "keskeny nem törhető szóköz", true},
    {u'\u2007', " ", "számjegy szélességű szóköz", true},
    {u'\u2009', " ", "keskeny szóköz", true},
    {u'\u200A', " ", "hajszálszóköz", true},
    {u'\u2002', " ", "széles szóköz", true},
    {u'\u2003', " ", "széles szóköz", true},
    {u'\u00AD', "", "feltételes elválasztójel", true},
    {u'\u200B', "", "nulla szélességű szóköz", true},
    {u'\u2060', "", "nulla szélességű kötés", true},
    {u'\uFEFF', "", "nulla szélességű kötés", true},
};

// The row for `c`, or nullptr for a character that stays as it is. The pointer goes into the
// constant table, so it stays valid.
const Typographic* find(QChar c) {
    const auto* it = std::find_if(std::begin(typographic), std::end(typographic),
                                  [c](const Typographic& t) { return t.character == c.unicode(); });
    return it == std::end(typographic) ? nullptr : it;
}

} // namespace

// Walks the text once and copies or replaces one UTF-16 unit at a time, so characters outside the
// table, surrogate halves included, pass through unchanged.
PlainPunctuation plainPunctuation(QStringView text, const CodePage& page) {
    PlainPunctuation result;
    // Ask the code page once about the whole text, not per character.
    std::vector<qsizetype> lacking;
    for (const UnstorableCharacter& u : page.unstorable(text))
        lacking.insert(lacking.end(), u.positions.begin(), u.positions.end());
    // The positions arrive grouped by character, and the binary search below needs them in
    // ascending order.
    std::sort(lacking.begin(), lacking.end());

    result.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const Typographic* t = find(c);
        // An en dash goes only where its offset is in `lacking`, so it stays on a page that can
        // store it; a non-breaking space goes on every page.
        if (!t || (!t->always && !std::binary_search(lacking.begin(), lacking.end(), i))) {
            result.text.append(c);
            continue;
        }
        const QString plain = QString::fromUtf8(t->plain);
        result.text.append(plain);
        // Grouped by the original character, not by the plain one: „ and ” both become " yet keep
        // separate entries, because their names differ.
        auto it = std::find_if(result.replacements.begin(), result.replacements.end(),
                               [c](const PunctuationReplacement& r) { return r.character == c; });
        if (it == result.replacements.end()) {
            // An invisible character is named only by its name.
            const QString name = QString::fromUtf8(t->name);
            // Judged from the plain form: a non-breaking hyphen becomes "-", so it is shown
            // together with its name.
            const bool visible = !plain.isEmpty() && plain != QLatin1String(" ");
            it = result.replacements.insert(
                result.replacements.end(),
                {QString(c),
                 plain,
                 visible ? QStringLiteral("„%1” (%2)").arg(QString(c), name) : name,
                 {}});
        }
        // `i` counts in the original text, not in result.text, where offsets shift: in "a…b" the b
        // moves from 2 to 4.
        it->positions.push_back(i);
    }
    return result;
}

// An empty or blank plain form could not be seen inside quotes, so those two cases have messages
// of their own that take no plain form.
QString replacementNote(const PunctuationReplacement& replacement) {
    const QString places = QString::number(replacement.positions.size());
    if (replacement.plain.isEmpty())
        return render(msg::PunctuationLeftOut, {replacement.shown, places});
    if (replacement.plain == QLatin1String(" "))
        return render(msg::PunctuationToSpace, {replacement.shown, places});
    return render(msg::PunctuationReplaced, {replacement.shown, replacement.plain, places});
}

} // namespace kviz
