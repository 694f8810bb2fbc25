// SPDX-License-Identifier: GPL-3.0-or-later
// The programs as the build lists them and as the profiles know them, and the programs named in
// a Hungarian sentence.
#include "Profile.h"

#include <QTest>

using namespace kviz;

class ProfilesTest : public QObject {
    Q_OBJECT

private slots:
    void profilesFollowTheBuildsList();
    void programsJoined_data();
    void programsJoined();
};

// The build's list (cmake/KvizPrograms.cmake) is the one the packages, the banks and the scripts
// follow; a program whose profile differs would read another table than its bank is built as.
void ProfilesTest::profilesFollowTheBuildsList() {
    const QStringList built = QStringLiteral(KVIZ_PROGRAM_LIST).split(QLatin1Char(','));
    QStringList profiles;
    for (const Profile* p : allProfiles())
        profiles << QStringLiteral("%1 %2 %3").arg(p->program).arg(p->grade).arg(p->tableFile);
    QCOMPARE(profiles, built);
}

void ProfilesTest::programsJoined_data() {
    QTest::addColumn<std::vector<const Profile*>>("programs");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("last");
    QTest::addColumn<bool>("articles");
    QTest::addColumn<QString>("joined");

    QTest::newRow("alternatives") << allProfiles() << "|"
                                  << "|" << false << "Olvenar|kompetencia|Kestrane";
    QTest::newRow("or") << allProfiles() << ", "
                        << " vagy " << false << "Olvenar, kompetencia vagy Kestrane";
    QTest::newRow("articles by the first sound")
        << allProfiles() << ", "
        << " és " << true << "az Olvenar, a kompetencia és a Kestrane";
    QTest::newRow("two") << std::vector<const Profile*>{&olvenarProfile(), &kompetenciaProfile()}
                         << ", "
                         << " és " << false << "Olvenar és kompetencia";
    QTest::newRow("one") << std::vector<const Profile*>{&kestraneProfile()} << ", "
                         << " és " << true << "a Kestrane";
}

void ProfilesTest::programsJoined() {
    QFETCH(std::vector<const Profile*>, programs);
    QFETCH(QString, separator);
    QFETCH(QString, last);
    QFETCH(bool, articles);
    QFETCH(QString, joined);
    QCOMPARE(joinPrograms(programs, separator, last, articles), joined);
}

QTEST_APPLESS_MAIN(ProfilesTest)
#include "tst_profiles.moc"
