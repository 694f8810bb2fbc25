// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace kviz {

// A topic button: which control, its caption, the topic number it chooses (0 for the summary
// button of grades 5 and 6) and the title `cim` shows for that topic.
struct TopicButton {
    QString control;
    QString caption;
    int topic = 0;
    QString title;
};

// Everything in which the three programs differ. All texts are shown to the pupil as they stand.
struct Profile {
    QString program;                 // executable name: "Olvenar", "kompetencia", "Kestrane"
    int grade = 0;                   // 5, 6 or 7
    QString windowCaption;           // title bar and error boxes
    QString gradeLabel;              // Label1
    QString tableFile;               // the question table's file in the alias's folder
    bool hasPicture = false;         // "Kép" field and DBImage1
    QStringList answerButtons;       // "a" .. "e" or "a" .. "f"
    bool hasTitleLabel = false;      // cim
    std::vector<TopicButton> topics; // in button order; grade 7's BitBtn1 is topic 8
    QString summaryButton;           // grades 5 and 6: "tema5"; grade 7: empty
    int testLength = 0;              // questions in a test
    bool walksTopicBlocks = false;   // grade 7: tests walk the topic's run of records
    int earlyStopLimit = 0;          // L of the grade's early-stop adjustment
    bool scoreMarksAnswered = false; // ert sets `finished` (grades 5 and 6)
    bool elapsedClock = false;       // grade 7: ido shows the elapsed time
    int timeLimitMinutes = 0;        // grade 7: the grade is shown once this many minutes passed
    bool memoHiddenOutsideQuestions = false; // grade 7
    bool extraFocusMoves = false;            // grade 7's additional focus moves
    QStringList tabOrder;                    // every focusable control, in tab order

    // The title of topic n (1 .. 4 in grades 5 and 6), or "" when there is none.
    QString titleOf(int topic) const;
    // The topic button that chooses topic n, or nullptr.
    const TopicButton* topicButton(int topic) const;
};

const Profile& olvenarProfile();
const Profile& kompetenciaProfile();
const Profile& kestraneProfile();
// The profile of a program by its executable name, or nullptr.
const Profile* profileByProgram(QStringView program);
// The program whose question table a file is named after: its name, without its extension,
// is that of the table the program opens (KVZ5.DB, komp.DB, valasz.db), without regard to case.
// So "kvz5.db" and the bank's spreadsheet "KVZ5.csv" are Olvenar's; "KVZ5.elozo.DB" is no
// program's. nullptr for any other name.
const Profile* profileByTableName(const QString& path);
// The three programs, in grade order.
const std::vector<const Profile*>& allProfiles();

// The programs' names joined as a Hungarian sentence joins them, each pair by `separator` but the
// last by `last`: ", " and " vagy " give "Olvenar, kompetencia vagy Kestrane", "|" and "|"
// give "Olvenar|kompetencia|Kestrane". With `withArticles` each name has its article before it
// ("az Olvenar, a kompetencia és a Kestrane").
QString joinPrograms(const std::vector<const Profile*>& programs, QStringView separator,
                     QStringView last, bool withArticles = false);
// Every program, joined so.
QString allProgramNames(QStringView separator, QStringView last, bool withArticles = false);

} // namespace kviz
