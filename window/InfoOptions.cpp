// SPDX-License-Identifier: GPL-3.0-or-later
#include "InfoOptions.h"

#include "Profile.h"
#include "ProgramConsole.h"

namespace kviz {

namespace {

// "az 5. osztálynak", "a 6. osztálynak": the article follows the sound of the number's name.
QString forGrade(int grade) {
    // Read aloud, 1. is "első" and 5. is "ötödik", the only single-digit ordinals that begin with
    // a vowel; so 5 gives "az 5." and 6 gives "a 6.".
    const bool vowel = grade == 1 || grade == 5;
    return QStringLiteral("%1 %2. osztálynak").arg(vowel ? u"az" : u"a").arg(grade);
}

} // namespace

std::optional<QString> infoOptionAnswer(const QStringList& arguments, const Profile& profile) {
    for (const QString& argument : arguments) {
        // The match is exact and case-sensitive, so "--Version" is passed over. The three values
        // go in by one arg call, so a "%1" inside a value is not replaced again.
        if (argument == QLatin1String("--version"))
            return QStringLiteral("%1 %2: számítástechnika-kvíz %3")
                .arg(profile.program, QStringLiteral(KVIZ_VERSION), forGrade(profile.grade));
        // %3 follows "olvassa" directly, so the text from manualHint must bring its own space or
        // punctuation.
        if (argument == QLatin1String("--help"))
            return QStringLiteral("Használat: %1 [--help | --version]; paraméter nélkül megnyitja "
                                  "a kvíz ablakát, és a kérdéseket (%2) a „konyvtar” alias "
                                  "mappájából olvassa%3")
                .arg(profile.program, profile.tableFile, manualHint(profile.program));
    }
    // Also reached with an empty list; runProgram then goes on to open the window.
    return std::nullopt;
}

} // namespace kviz
