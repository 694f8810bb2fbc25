// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"

#include "ControlNames.h"

#include <QFileInfo>

namespace kviz {

namespace {

// The tab order shared by all three windows; the tail differs.
QStringList tabOrderWith(const QStringList& answerButtons, const QStringList& tail) {
    // The letter a comes before the answer box and the other letters after it, which is why it is
    // placed here and skipped in the loop; otherwise it would appear twice.
    QStringList order{ctl::tema1, ctl::start, ctl::DBMemo1, ctl::javit, ctl::a, ctl::edit};
    for (const QString& b : answerButtons)
        if (b != ctl::a)
            order << b;
    // The tail holds what not every window has: the picture in grades 5 and 6, the three further
    // topic buttons in grade 7.
    order << ctl::jegy << ctl::teszt << ctl::kilep << ctl::helyes << ctl::tema2 << ctl::tema3
          << ctl::tema4 << ctl::tema5 << ctl::menu << tail;
    return order;
}

// The order counts: the buttons are laid out in it, and a question with fewer letters offers the
// first ones, so one with three offers a, b and c.
const QStringList lettersToF{ctl::a, ctl::b, ctl::c, ctl::d, ctl::e, ctl::f};
const QStringList lettersToE{ctl::a, ctl::b, ctl::c, ctl::d, ctl::e};

Profile makeOlvenar() {
    Profile p;
    p.program = QStringLiteral("Olvenar");
    p.grade = 5;
    p.windowCaption = QStringLiteral("Számítástechnika");
    p.gradeLabel = QStringLiteral("5.osztály");
    p.tableFile = QStringLiteral("KVZ5.DB");
    p.hasPicture = true;
    p.answerButtons = lettersToF;
    p.hasTitleLabel = true;
    p.topics = {
        {ctl::tema1, "Alapismeretek", 1, "Alapismeretek"},
        {ctl::tema2, "Imagine Logo", 2, "Comenius Logo"},
        {ctl::tema3, "Számológép", 3, "Számológép"},
        {ctl::tema4, "Rajzkészítés", 4, "Rajzkészítés"},
        {ctl::tema5, "Összefoglalás", 0, QString()},
    };
    // Must name the entry whose topic is 0. That entry stands for no single topic, and topicButton
    // never returns it.
    p.summaryButton = ctl::tema5;
    p.testLength = 20;
    p.earlyStopLimit = 10;
    p.scoreMarksAnswered = true;
    // Has to follow the setting of answerButtons; from an empty list the order would lack b to f.
    p.tabOrder = tabOrderWith(p.answerButtons, {ctl::DBImage1});
    return p;
}

Profile makeKompetencia() {
    Profile p;
    p.program = QStringLiteral("kompetencia");
    p.grade = 6;
    p.windowCaption = QStringLiteral("Kompetencia");
    p.gradeLabel = QStringLiteral("6.osztály");
    p.tableFile = QStringLiteral("komp.DB");
    p.hasPicture = true;
    p.answerButtons = lettersToE;
    p.hasTitleLabel = true;
    p.topics = {
        {ctl::tema1, "1. rész", 1, "1. rész"},
        {ctl::tema2, "2. rész", 2, "2. rész"},
        {ctl::tema3, "3. rész", 3, "3. rész"},
        {ctl::tema4, "4. rész", 4, "4. rész"},
        {ctl::tema5, "Összefoglalás", 0, "Összefoglalás"},
    };
    // The summary entry has a title here, but titleOf cannot give it, since its topic is 0.
    p.summaryButton = ctl::tema5;
    p.testLength = 10;
    p.earlyStopLimit = 10;
    p.scoreMarksAnswered = true;
    p.tabOrder = tabOrderWith(p.answerButtons, {ctl::DBImage1});
    return p;
}

// Differs in kind from the other two: summaryButton stays empty, because tema7 carries a topic
// number of its own, 7, and scoreMarksAnswered keeps its default of false. The titles are empty,
// so titleOf gives an empty string for every topic.
Profile makeKestrane() {
    Profile p;
    p.program = QStringLiteral("Kestrane");
    p.grade = 7;
    p.windowCaption = QStringLiteral("Számítástechnika");
    p.gradeLabel = QStringLiteral("7.osztály");
    p.tableFile = QStringLiteral("valasz.db");
    p.hasPicture = false;
    p.answerButtons = lettersToF;
    p.hasTitleLabel = false;
    p.topics = {
        {ctl::tema1, "Információ és kommunikáció", 1, QString()},
        {ctl::tema2, "Hardver", 2, QString()},
        {ctl::tema3, "Operációs rendszer", 3, QString()},
        {ctl::tema4, "Szövegszerkesztés", 4, QString()},
        {ctl::tema5, "Programozás", 5, QString()},
        {ctl::tema6, "Számrendszerek", 6, QString()},
        {ctl::tema7, "Összefoglalás", 7, QString()},
        {ctl::BitBtn1, "Tárolók", 8, QString()},
    };
    p.testLength = 20;
    p.walksTopicBlocks = true;
    p.earlyStopLimit = 20;
    p.elapsedClock = true;
    p.timeLimitMinutes = 9;
    p.memoHiddenOutsideQuestions = true;
    p.extraFocusMoves = true;
    p.tabOrder = tabOrderWith(p.answerButtons, {ctl::tema6, ctl::tema7, ctl::BitBtn1});
    return p;
}

} // namespace

// An unknown topic, zero or a negative number gives an empty string, the same as a topic whose
// title is empty.
QString Profile::titleOf(int topic) const {
    const TopicButton* b = topicButton(topic);
    return b ? b->title : QString();
}

const TopicButton* Profile::topicButton(int topic) const {
    // Without this check topicButton(0) would find the summary button of grades 5 and 6.
    if (topic <= 0)
        return nullptr;
    // The pointer returned leads into topics, so it holds only as long as this profile and its
    // list stay as they are.
    for (const TopicButton& b : topics)
        if (b.topic == topic)
            return &b;
    return nullptr;
}

// Built on the first call and kept until the program ends, so its address can be stored, as
// allProfiles does.
const Profile& olvenarProfile() {
    static const Profile p = makeOlvenar();
    return p;
}

const Profile& kompetenciaProfile() {
    static const Profile p = makeKompetencia();
    return p;
}

const Profile& kestraneProfile() {
    static const Profile p = makeKestrane();
    return p;
}

const std::vector<const Profile*>& allProfiles() {
    static const std::vector<const Profile*> all{&olvenarProfile(), &kompetenciaProfile(),
                                                 &kestraneProfile()};
    return all;
}

// The match is exact, including case: "kompetencia" is found, "Kompetencia" is not.
const Profile* profileByProgram(QStringView program) {
    for (const Profile* p : allProfiles())
        if (p->program == program)
            return p;
    return nullptr;
}

QString joinPrograms(const std::vector<const Profile*>& programs, QStringView separator,
                     QStringView last, bool withArticles) {
    QString text;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        // The last separator takes the place of the usual one before the final name, so two names
        // are joined by it alone, one name gets neither, and an empty list gives an empty string.
        if (i > 0)
            text += i + 1 == programs.size() ? last : separator;
        // With articles on, the name must not be empty, since front() needs a first character. It
        // is lowered for the test, so the O of Olvenar counts as a vowel and gives "az Olvenar".
        const QString& name = programs[i]->program;
        // "az" before a vowel, "a" before a consonant.
        if (withArticles)
            text += QStringView(u"aeiouáéíóöőúüű").contains(name.front().toLower())
                        ? QStringLiteral("az ")
                        : QStringLiteral("a ");
        text += name;
    }
    return text;
}

QString allProgramNames(QStringView separator, QStringView last, bool withArticles) {
    return joinPrograms(allProfiles(), separator, last, withArticles);
}

const Profile* profileByTableName(const QString& path) {
    // Folder and last extension are dropped, so "bank/KOMP.csv" becomes "KOMP" and matches komp.DB
    // below. The file need not exist, as only its name is looked at.
    const QString stem = QFileInfo(path).completeBaseName();
    for (const Profile* p : allProfiles())
        if (QFileInfo(p->tableFile).completeBaseName().compare(stem, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

} // namespace kviz
