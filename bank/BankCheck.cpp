#include "BankCheck.h"

#include "PictureCheck.h"
#include "Tabla.h"

#include <cmath>
#include <map>
#include <set>

namespace kviz::bank {

namespace {

constexpr int kTypedQuestion = 10;
constexpr int kMaxTypedAnswer = 25; // the answer box takes at most 25 characters

const QString kValasz = QStringLiteral("Válasz");
const QString kMemo = QStringLiteral("Memo");
const QString kFeladat = QStringLiteral("Feladat");
const QString kSzoveg = QStringLiteral("Szoveg");
const QString kTema = QStringLiteral("Tema");
const QString kKep = QStringLiteral("Kép");

QString shown(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 17) : QStringLiteral("üres");
}

QChar letter(int option) {
    return QChar(u'A' + option - 1);
}

class Checker {
public:
    Checker(const QuestionSource& table, const Profile& profile)
        : table_(table), profile_(profile) {
        for (const TopicButton& b : profile.topics)
            if (b.topic > 0)
                topics_.insert(b.topic);
    }

    std::vector<Finding> run() {
        const int count = table_.recordCount();
        for (int row = 0; row < count; ++row)
            checkRecord(row);
        checkTopics();
        return std::move(findings_);
    }

private:
    void add(int row, const QString& field, const QString& message) {
        findings_.push_back({row + 1, field, message});
    }

    // A number as the programs read it: rounded half to even, null as 0. A fraction is reported,
    // since the rounding rarely gives what the author meant.
    int readNumber(int row, QuestionField field, const QString& name) {
        const std::optional<double> v = table_.number(row, field);
        if (!v)
            return 0;
        if (!std::isfinite(*v) || std::fabs(*v) > 2e9) {
            add(row, name, QStringLiteral("a(z) %1 érték nem olvasható egész számként.").arg(*v));
            return 0;
        }
        if (*v != std::floor(*v))
            add(row, name,
                QStringLiteral("a(z) %1 nem egész szám (a program kerekítve ezt olvassa: %2).")
                    .arg(shown(v))
                    .arg(roundToInt32(*v, name, row)));
        return roundToInt32(*v, name, row);
    }

    void checkRecord(int row) {
        const std::optional<double> rawValasz = table_.number(row, QuestionField::Valasz);
        const int valasz = readNumber(row, QuestionField::Valasz, kValasz);
        const bool letterQuestion = valasz == 4 || valasz == 5 || valasz == 6;
        if (!letterQuestion && valasz != kTypedQuestion)
            add(row, kValasz,
                QStringLiteral("az értéke %1, pedig csak 4, 5, 6 (betűs kérdés ennyi "
                               "lehetőséggel) vagy 10 (beírós kérdés) lehet.")
                    .arg(shown(rawValasz)));

        if (table_.text(row, QuestionField::Memo).trimmed().isEmpty())
            add(row, kMemo, QStringLiteral("üres a kérdés szövege."));

        if (letterQuestion) {
            const int buttons = static_cast<int>(profile_.answerButtons.size());
            const int offered = std::min(valasz, buttons);
            const std::optional<double> rawFeladat = table_.number(row, QuestionField::Feladat);
            const int feladat = readNumber(row, QuestionField::Feladat, kFeladat);
            if (feladat < 1 || feladat > offered) {
                QString why = QStringLiteral("a helyes válasz sorszáma %1, pedig csak 1–%2 (A–%3) "
                                             "lehet")
                                  .arg(shown(rawFeladat))
                                  .arg(offered)
                                  .arg(letter(offered));
                if (feladat > offered && feladat <= valasz)
                    why += QStringLiteral(": a(z) %1 programban nincs %2 gomb")
                               .arg(profile_.program)
                               .arg(letter(feladat));
                add(row, kFeladat, why + QLatin1Char('.'));
            }
        } else if (valasz == kTypedQuestion) {
            const QString expected = table_.text(row, QuestionField::Szoveg);
            if (expected.isEmpty())
                add(row, kSzoveg, QStringLiteral("üres a beírós kérdés várt válasza."));
            else if (expected.size() > kMaxTypedAnswer)
                add(row, kSzoveg,
                    QStringLiteral("a várt válasz %1 karakter hosszú, de legfeljebb %2 karaktert "
                                   "lehet beírni.")
                        .arg(expected.size())
                        .arg(kMaxTypedAnswer));
        }

        const int tema = readNumber(row, QuestionField::Tema, kTema);
        if (!topics_.count(tema))
            add(row, kTema,
                QStringLiteral("a(z) %1 témakör nincs a(z) %2 program gombjai között (1–%3); ezt a "
                               "kérdést a program sosem kérdezi.")
                    .arg(shown(table_.number(row, QuestionField::Tema)))
                    .arg(profile_.program)
                    .arg(*topics_.rbegin()));
        temaOf_.push_back(tema);

        if (profile_.hasPicture) {
            // The verdict the pupil's window goes by: what fails here is never drawn there.
            const PictureVerdict picture = judgeStoredPicture(table_.blob(row, QuestionField::Kep));
            if (!picture.problem.isEmpty())
                add(row, kKep,
                    QStringLiteral("a kép nem jeleníthető meg: %1.").arg(picture.problem));
        }
    }

    void checkTopics() {
        std::map<int, int> counts;
        for (int t : temaOf_)
            ++counts[t];

        if (profile_.walksTopicBlocks) {
            if (!temaOf_.empty() && temaOf_.front() != 1)
                add(0, kTema,
                    QStringLiteral("a tábla első kérdése a(z) %1. témakörből való, pedig az 1. "
                                   "témakörrel kell kezdődnie.")
                        .arg(temaOf_.front()));
            // A topic whose records appear again after another topic's: the test walks only
            // its first run.
            std::map<int, int> runStart;
            std::set<int> reported;
            for (std::size_t i = 0; i < temaOf_.size(); ++i) {
                const int t = temaOf_[i];
                const bool starts = i == 0 || temaOf_[i - 1] != t;
                if (!starts || !topics_.count(t))
                    continue;
                if (!runStart.count(t)) {
                    runStart[t] = static_cast<int>(i);
                } else if (!reported.count(t)) {
                    reported.insert(t);
                    add(static_cast<int>(i), kTema,
                        QStringLiteral("a(z) %1. témakör kérdései itt újra kezdődnek, pedig egy "
                                       "témakör kérdéseinek egymás után kell állniuk (első "
                                       "sorozatuk a(z) %2. rekordnál kezdődik).")
                            .arg(t)
                            .arg(runStart[t] + 1));
                }
            }
        }

        for (int t : topics_) {
            const TopicButton* button = profile_.topicButton(t);
            const QString name = button ? button->caption : QString();
            const int n = counts.count(t) ? counts[t] : 0;
            if (n == 0)
                findings_.push_back({0, kTema,
                                     QStringLiteral("a(z) %1. témakörnek („%2”) nincs egy kérdése "
                                                    "sem.")
                                         .arg(t)
                                         .arg(name)});
            else if (n < profile_.testLength)
                findings_.push_back({0, kTema,
                                     QStringLiteral("a(z) %1. témakörben („%2”) csak %3 kérdés "
                                                    "van, egy teszt %4 kérdést kér.")
                                         .arg(t)
                                         .arg(name)
                                         .arg(n)
                                         .arg(profile_.testLength)});
        }
    }

    const QuestionSource& table_;
    const Profile& profile_;
    std::set<int> topics_;
    std::vector<int> temaOf_;
    std::vector<Finding> findings_;
};

} // namespace

QString describe(const Finding& finding) {
    const QString field = QStringLiteral("„%1” mező: %2").arg(finding.field, finding.message);
    return finding.record > 0 ? QStringLiteral("%1. rekord, %2").arg(finding.record).arg(field)
                              : field;
}

std::vector<Finding> checkQuestions(const QuestionSource& table, const Profile& profile) {
    return Checker(table, profile).run();
}

} // namespace kviz::bank
