// SPDX-License-Identifier: GPL-3.0-or-later
#include "Profile.h"

#include <QFileInfo>

namespace kviz {

namespace {

// The tab order shared by all three windows; the tail differs.
QStringList tabOrderWith(const QStringList& answerButtons, const QStringList& tail) {
    QStringList order{QStringLiteral("tema1"), QStringLiteral("start"), QStringLiteral("DBMemo1"),
                      QStringLiteral("javit"), QStringLiteral("a"),     QStringLiteral("edit")};
    for (const QString& b : answerButtons)
        if (b != QLatin1String("a"))
            order << b;
    order << QStringLiteral("jegy") << QStringLiteral("teszt") << QStringLiteral("kilep")
          << QStringLiteral("helyes") << QStringLiteral("tema2") << QStringLiteral("tema3")
          << QStringLiteral("tema4") << QStringLiteral("tema5") << QStringLiteral("menu") << tail;
    return order;
}

const QStringList lettersToF{"a", "b", "c", "d", "e", "f"};
const QStringList lettersToE{"a", "b", "c", "d", "e"};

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
        {"tema1", "Alapismeretek", 1, "Alapismeretek"},
        {"tema2", "Imagine Logo", 2, "Comenius Logo"},
        {"tema3", "Számológép", 3, "Számológép"},
        {"tema4", "Rajzkészítés", 4, "Rajzkészítés"},
        {"tema5", "Összefoglalás", 0, QString()},
    };
    p.summaryButton = QStringLiteral("tema5");
    p.testLength = 20;
    p.earlyStopLimit = 10;
    p.scoreMarksAnswered = true;
    p.tabOrder = tabOrderWith(p.answerButtons, {QStringLiteral("DBImage1")});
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
        {"tema1", "1. rész", 1, "1. rész"},
        {"tema2", "2. rész", 2, "2. rész"},
        {"tema3", "3. rész", 3, "3. rész"},
        {"tema4", "4. rész", 4, "4. rész"},
        {"tema5", "Összefoglalás", 0, "Összefoglalás"},
    };
    p.summaryButton = QStringLiteral("tema5");
    p.testLength = 10;
    p.earlyStopLimit = 10;
    p.scoreMarksAnswered = true;
    p.tabOrder = tabOrderWith(p.answerButtons, {QStringLiteral("DBImage1")});
    return p;
}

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
        {"tema1", "Információ és kommunikáció", 1, QString()},
        {"tema2", "Hardver", 2, QString()},
        {"tema3", "Operációs rendszer", 3, QString()},
        {"tema4", "Szövegszerkesztés", 4, QString()},
        {"tema5", "Programozás", 5, QString()},
        {"tema6", "Számrendszerek", 6, QString()},
        {"tema7", "Összefoglalás", 7, QString()},
        {"BitBtn1", "Tárolók", 8, QString()},
    };
    p.testLength = 20;
    p.walksTopicBlocks = true;
    p.earlyStopLimit = 20;
    p.elapsedClock = true;
    p.timeLimitMinutes = 9;
    p.memoHiddenOutsideQuestions = true;
    p.extraFocusMoves = true;
    p.tabOrder = tabOrderWith(p.answerButtons, {QStringLiteral("tema6"), QStringLiteral("tema7"),
                                                QStringLiteral("BitBtn1")});
    return p;
}

} // namespace

QString Profile::titleOf(int topic) const {
    const TopicButton* b = topicButton(topic);
    return b ? b->title : QString();
}

const TopicButton* Profile::topicButton(int topic) const {
    if (topic <= 0)
        return nullptr;
    for (const TopicButton& b : topics)
        if (b.topic == topic)
            return &b;
    return nullptr;
}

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
        if (i > 0)
            text += i + 1 == programs.size() ? last : separator;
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
    const QString stem = QFileInfo(path).completeBaseName();
    for (const Profile* p : allProfiles())
        if (QFileInfo(p->tableFile).completeBaseName().compare(stem, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

} // namespace kviz
