// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankCheck.h"

#include "BankMessages.h"
#include "PictureCheck.h"
#include "PictureConversion.h"
#include "QuestionFit.h"
#include "Tabla.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace kviz::bank {

namespace {

// Checks a question table against one program's profile and turns what it finds into findings with
// rendered messages. The free functions near the end build a Checker, which either goes through
// the records in full or reads just their topics for the table-wide checks. Both ways leave one
// RecordFacts per row, in row order, and the topic checks and summaries work from those, so they
// must come after the row loop. Findings gather in one member vector, which is moved out when a
// run ends. The content hash and the content comparison serve the search for repeated questions
// and have to agree on what makes two questions the same.
const QString kValasz = questionFieldName(QuestionField::Valasz);
const QString kMemo = questionFieldName(QuestionField::Memo);
const QString kFeladat = questionFieldName(QuestionField::Feladat);
const QString kSzoveg = questionFieldName(QuestionField::Szoveg);
const QString kTema = questionFieldName(QuestionField::Tema);
const QString kKep = questionFieldName(QuestionField::Kep);
const QString kKepLeiras = questionFieldName(QuestionField::KepLeiras);

// Seventeen significant digits tell any two doubles apart, so a value a hair off 4 is not shown as
// a plain 4 in a message that complains about it. A null gets the word for "empty", not the 0 it
// is read as.
QString shown(const std::optional<double>& v) {
    return v ? QString::number(*v, 'g', 17) : render(msg::CheckEmptyValue, {});
}

// A blank character as the teacher knows it, fit to follow "kezdődik".
QString blankName(QChar c) {
    if (c == QLatin1Char(' '))
        return render(msg::BlankSpace, {});
    if (c == QLatin1Char('\t'))
        return render(msg::BlankTab, {});
    if (c == QChar(0xA0))
        return render(msg::BlankNoBreakSpace, {});
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
        return render(msg::BlankLineBreak, {});
    // The code is padded to four digits: U+2003 gives "2003", a vertical tab gives "000B".
    return render(msg::BlankOther,
                  {QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))});
}

QString sizeText(QSize size) {
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// The size a stored picture declares, without decoding its pixels.
QSize pictureSize(const QByteArray& bmp) {
    // QBuffer wants a pointer to a non-const array, hence the local copy, which shares its data
    // with the argument. It has to outlive the reader below.
    QByteArray bytes = bmp;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Naming the format makes the reader treat the bytes as a BMP. An unreadable header gives an
    // invalid size, which the caller must test for.
    return QImageReader(&buffer, "bmp").size();
}

// Holds references to the table and the profile, so both must outlive it. The entry points below
// keep a Checker no longer than their own call.
class Checker {
public:
    Checker(const QuestionSource& table, const Profile& profile)
        : table_(table), profile_(profile) {
        for (const TopicButton& b : profile.topics)
            if (b.topic > 0)
                topics_.insert(b.topic);
    }

    // The full check: the row loop fills records_, and the steps after it depend on that. Findings
    // therefore come out as the records' own first, then repeated questions, then topics.
    BankReport run() {
        const int count = table_.recordCount();
        for (int row = 0; row < count; ++row)
            checkRecord(row);
        checkTwins();
        checkTopics();
        BankReport report;
        report.findings = std::move(findings_);
        // Works after findings_ has been moved away, since the summaries read just topics_,
        // records_ and the profile.
        report.topics = summaries();
        return report;
    }

    // Fills records_ without checkRecord(), so a bad number yields no finding here. The kind and
    // picture flags stay false, which does no harm because no summary is made on this path.
    std::vector<Finding> runAsAWhole(const std::vector<std::size_t>* hashes) {
        // The topics alone, read as the programs read them; what a number itself is worth a
        // word about is the question's own finding.
        const int count = table_.recordCount();
        for (int row = 0; row < count; ++row) {
            const std::optional<double> v = table_.number(row, QuestionField::Tema);
            const double rounded = v ? std::nearbyint(*v) : 0;
            // The range is tested on the rounded double, before the cast: converting an
            // out-of-range value or a NaN to int is undefined. Such a topic becomes 0, which is
            // not in topics_, as the constructor takes in numbers above 0 alone.
            const bool inRange = std::isfinite(rounded) &&
                                 rounded >= std::numeric_limits<std::int32_t>::min() &&
                                 rounded <= std::numeric_limits<std::int32_t>::max();
            records_.push_back({inRange ? static_cast<int>(rounded) : 0, false, false, false});
        }
        checkTwins(hashes);
        checkTopics();
        return std::move(findings_);
    }

    std::vector<Finding> runOne(int row) {
        checkRecord(row);
        // Moving the vector out leaves findings_ empty, so the same Checker can go on to another
        // row without carrying over the findings of the last one.
        return std::move(findings_);
    }

private:
    // A question asked twice: the later place is named with the earlier one. The questions are
    // sorted by a hash of their content, and only those of one hash compared whole.
    void checkTwins(const std::vector<std::size_t>* hashes = nullptr) {
        const int count = table_.recordCount();
        // Hashes that do not match the table's length cannot be paired with its rows, so they are
        // dropped and computed afresh. Only the length is tested: the caller must keep each hash
        // up to date and in row order. An outdated hash can hide a repeated question but cannot
        // invent one, since contents are compared as well.
        if (hashes && hashes->size() != static_cast<std::size_t>(count))
            hashes = nullptr;
        std::vector<std::pair<std::size_t, int>> keyed;
        keyed.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row)
            keyed.emplace_back(hashes ? (*hashes)[static_cast<std::size_t>(row)]
                                      : contentHash(questionAt(row)),
                               row);
        // Pairs sort by hash, then by row, so equal hashes stand together with the earliest row in
        // front. That order is what makes the first place found below the earliest one.
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::pair<int, int>> twins; // a question's row, and its first place's
        for (std::size_t i = 0; i < keyed.size();) {
            std::size_t end = i + 1;
            while (end < keyed.size() && keyed[end].first == keyed[i].first)
                ++end;
            // The rows of one hash come in their order: each is compared with the first places
            // before it. Pictures only for questions otherwise the same: "Mit mutat a kép?"
            // may stand beside many pictures.
            std::vector<std::pair<int, QuestionRecord>> firsts;
            // A hash held by one row alone skips this loop, so its question is not read again.
            // Different questions that share a hash each get their own entry in firsts.
            for (std::size_t k = i; end - i > 1 && k < end; ++k) {
                const int row = keyed[k].second;
                QuestionRecord q = questionAt(row);
                const auto first = std::find_if(firsts.begin(), firsts.end(), [&](const auto& f) {
                    // The order matters for cost: the pictures are read only once the rest has
                    // proved equal.
                    return sameContent(f.second, q) && pictureOf(f.first) == pictureOf(row);
                });
                if (first == firsts.end())
                    firsts.emplace_back(row, std::move(q));
                else
                    twins.emplace_back(row, first->first);
            }
            i = end;
        }
        // The pairs were collected in hash order, which means nothing to a reader; sorting puts
        // them back in row order.
        std::sort(twins.begin(), twins.end());
        for (const auto& [row, first] : twins) {
            Finding f{row + 1, questionFieldName(QuestionField::Memo),
                      render(msg::CheckSameQuestion, {QString::number(first + 1)}),
                      Severity::Warning};
            f.sameAs = first + 1;
            findings_.push_back(std::move(f));
        }
    }

    // A question's numbers and texts; its picture is read only where it must be compared.
    QuestionRecord questionAt(int row) const {
        QuestionRecord q;
        // Driven by the field declarations: a field with a number member or a text member is
        // copied into it, and a field with neither is passed over.
        for (const DeclaredField& f : kQuestionFields) {
            if (f.number)
                q.*f.number = table_.number(row, f.field);
            else if (f.text)
                q.*f.text = table_.text(row, f.field);
        }
        return q;
    }

    QByteArray pictureOf(int row) const {
        try {
            return stripPictureHeader(table_.blob(row, QuestionField::Kep));
        } catch (const Error&) {
            // The row number stands in for the bytes, so two unreadable pictures in different rows
            // compare as different and their questions are not reported as repeats.
            return QByteArray::number(row); // a picture that cannot be read is like no other
        }
    }

    // Takes a row counted from 0 and stores a record counted from 1. Findings about the whole
    // table need record 0, so they are pushed directly and not through here.
    void add(int row, const QString& field, const QString& message,
             Severity severity = Severity::Error) {
        findings_.push_back({row + 1, field, message, severity});
    }

    // A number as the programs read it: rounded half to even, null as 0. A fraction is reported,
    // since the rounding rarely gives what the author meant.
    int readNumber(int row, QuestionField field, const QString& name) {
        // With the usual rounding mode 2.5 becomes 2 and 3.5 becomes 4, each with a warning that
        // shows both values. A null gives 0 with no finding here; the caller judges whether 0 will
        // do.
        const std::optional<double> v = table_.number(row, field);
        if (!v)
            return 0;
        const double rounded = std::nearbyint(*v);
        // Rounding comes first, so 2147483647.4 still passes as 2147483647. NaN and infinity fail
        // the finite test. The 0 returned then goes through the caller's later checks like any
        // other value.
        if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
            rounded > std::numeric_limits<std::int32_t>::max()) {
            add(row, name, render(msg::CheckNotAnInteger, {shown(v)}));
            return 0;
        }
        if (*v != std::floor(*v))
            add(row, name,
                render(msg::CheckFraction,
                       {shown(v), QString::number(roundToInt32(*v, name, row))}),
                Severity::Warning);
        return roundToInt32(*v, name, row);
    }

    void checkRecord(int row) {
        // The stored value is kept beside the rounded one so that the message can show what the
        // table holds: 7.5 is judged as 8 but reported as 7.5.
        const std::optional<double> rawValasz = table_.number(row, QuestionField::Valasz);
        const int valasz = readNumber(row, QuestionField::Valasz, kValasz);
        const bool letterQuestion = isLetterQuestion(valasz);
        if (!letterQuestion && !isTypedQuestion(valasz))
            add(row, kValasz, render(msg::CheckNoSuchKind, {shown(rawValasz)}));

        // An unknown kind skips just the answer checks; the text, topic and picture are still
        // looked at, so one pass tells the teacher about all of them.
        checkText(row);
        if (letterQuestion)
            checkLetterQuestion(row, valasz);
        else if (isTypedQuestion(valasz))
            checkTypedQuestion(row);

        const int tema = readNumber(row, QuestionField::Tema, kTema);
        if (!topics_.count(tema))
            add(row, kTema,
                render(msg::CheckTopicWithoutButton,
                       {shown(table_.number(row, QuestionField::Tema)), profile_.program,
                        QString::number(*topics_.rbegin())}),
                Severity::Warning);

        bool picture = false;
        if (profile_.hasPicture)
            picture = checkPicture(row);
        // Added for every record, sound or not, so that an index in records_ equals the row. The
        // run check relies on this, and the values must follow the order of RecordFacts' fields.
        records_.push_back({tema, letterQuestion, isTypedQuestion(valasz), picture});
    }

    void checkText(int row) {
        const QString memo = table_.text(row, QuestionField::Memo);
        // A text of blanks alone counts as empty, and the return keeps it from being measured as
        // well.
        if (memo.trimmed().isEmpty()) {
            add(row, kMemo, render(msg::CheckEmptyQuestion, {}));
            return;
        }
        // Without a measurement there is nothing to report, so a missing result passes silently.
        const std::optional<TextFit> fit = questionTextFit(memo, profile_);
        if (fit && !fit->fits())
            add(row, kMemo,
                render(msg::CheckQuestionTooLong, {QString::number(fit->lines), profile_.program,
                                                   QString::number(fit->visibleLines)}));
    }

    void checkLetterQuestion(int row, int valasz) {
        const int buttons = static_cast<int>(profile_.answerButtons.size());
        const std::optional<double> rawFeladat = table_.number(row, QuestionField::Feladat);
        const int feladat = readNumber(row, QuestionField::Feladat, kFeladat);
        // More options than buttons is an error whichever answer is right. With 6 options and 5
        // buttons, a right answer of 3 gives this finding alone, and so does 6, through the return
        // below. A right answer of 7 is beyond the options too, so it gets the second finding as
        // well.
        if (valasz > buttons) {
            add(row, kValasz,
                render(msg::CheckMoreLettersThanButtons,
                       {QString::number(valasz), profile_.program, QString(optionLetter(valasz)),
                        QString(optionLetter(buttons))}));
            if (feladat > buttons && feladat <= valasz)
                return; // the right answer is the missing button: said above
        }
        // The upper limit is the smaller of the options asked for and the buttons there are, so an
        // answer must be both offered and clickable. A null reads as 0 and fails the lower limit.
        if (feladat < 1 || feladat > std::min(valasz, buttons))
            add(row, kFeladat,
                render(msg::CheckNoSuchOption,
                       {shown(rawFeladat), QString::number(std::min(valasz, buttons)),
                        QString(optionLetter(std::min(valasz, buttons)))}));
    }

    void checkTypedQuestion(int row) {
        const QString expected = table_.text(row, QuestionField::Szoveg);
        // At most one finding comes from this chain. The empty case must be first, because front()
        // and back() need at least one character; an answer with blanks at both ends is reported
        // for its beginning.
        if (expected.isEmpty())
            add(row, kSzoveg, render(msg::CheckEmptyExpectedAnswer, {}));
        else if (const QString tooLong = typedAnswerTooLong(expected); !tooLong.isEmpty())
            add(row, kSzoveg, tooLong);
        else if (expected.front().isSpace() || expected.back().isSpace()) {
            const bool front = expected.front().isSpace();
            add(row, kSzoveg,
                render(front ? msg::CheckAnswerBeginsBlank : msg::CheckAnswerEndsBlank,
                       {expected, blankName(front ? expected.front() : expected.back())}));
        }
    }

    // Returns whether the record holds a picture, not whether it can be shown: one that fails the
    // verdict still counts in the topic's summary.
    bool checkPicture(int row) {
        // The verdict the pupil's window goes by: what fails here is never drawn there.
        const QByteArray blob = table_.blob(row, QuestionField::Kep);
        // A blob with nothing left after its header means no picture, which is no problem and
        // gives no finding.
        if (stripPictureHeader(blob).isEmpty())
            return false;
        const PictureVerdict verdict = judgeStoredPicture(blob);
        if (!verdict.problem.isEmpty()) {
            add(row, kKep, render(msg::CheckPictureNotShown, {verdict.problem}));
            // A picture that will not be shown needs no word about its description or size, so
            // those checks are left out.
            return true;
        }
        if (table_.text(row, QuestionField::KepLeiras).trimmed().isEmpty())
            add(row, kKepLeiras, render(msg::CheckPictureUndescribed, {}), Severity::Warning);
        const QByteArray& picture = verdict.bitmap;
        const QSize view = pictureViewSize(profile_);
        const QSize size = pictureSize(picture);
        // One side too large is enough: for a 400×300 view, 401×200 is reported and 400×300 is
        // not. A size that could not be read gives no warning.
        if (size.isValid() && (size.width() > view.width() || size.height() > view.height()))
            add(row, kKep,
                render(msg::CheckPictureLargerThanView,
                       {sizeText(size), profile_.program, sizeText(view)}),
                Severity::Warning);
        return true;
    }

    void checkTopics() {
        std::map<int, int> counts;
        for (const RecordFacts& r : records_)
            ++counts[r.tema];

        // Runs matter just to programs that walk the table block by block; the counts below apply
        // to every profile.
        if (profile_.walksTopicBlocks)
            checkTopicRuns();

        for (int t : topics_) {
            const TopicButton* button = profile_.topicButton(t);
            const QString name = button ? button->caption : QString();
            // The count is looked up before indexing, so that topics without a question do not
            // gain an entry. For a test of 10 questions, 9 are reported as too few and 10 pass;
            // none at all has a message of its own.
            const int n = counts.count(t) ? counts[t] : 0;
            if (n == 0)
                findings_.push_back(
                    {0, kTema, render(msg::CheckTopicEmpty, {QString::number(t), name})});
            else if (n < profile_.testLength)
                findings_.push_back(
                    {0, kTema,
                     render(msg::CheckTopicTooSmall, {QString::number(t), name, QString::number(n),
                                                      QString::number(profile_.testLength)})});
        }
    }

    // Grade 7's tests walk a topic's run of records, starting from topic 1's at the top.
    void checkTopicRuns() {
        if (!records_.empty() && records_.front().tema != 1)
            add(0, kTema,
                render(msg::CheckFirstTopicNotFirst, {QString::number(records_.front().tema)}));
        // A topic whose records appear again after another topic's: the test walks only its
        // first run.
        std::map<int, int> runStart;
        std::set<int> reported;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const int t = records_[i].tema;
            // A run starts at the first record or where the topic differs from the record before.
            // Topics without a button are not reported, yet they still break a run: 1, 99, 1 makes
            // topic 1 start twice.
            const bool starts = i == 0 || records_[i - 1].tema != t;
            if (!starts || !topics_.count(t))
                continue;
            if (!runStart.count(t)) {
                runStart[t] = static_cast<int>(i);
            } else if (!reported.count(t)) {
                // One report per topic is enough. For topics 1, 1, 2, 1, 2, 1, record 4 is
                // reported against the run at record 1 and record 5 against the run at record 3,
                // while record 6 is passed over.
                reported.insert(t);
                add(static_cast<int>(i), kTema,
                    render(msg::CheckTopicRunsAgain,
                           {QString::number(t), QString::number(runStart[t] + 1)}));
            }
        }
    }

    // One entry for each topic with a button, in rising order because topics_ is a sorted set,
    // even when it has no questions. Records of other topics appear in none.
    std::vector<TopicSummary> summaries() const {
        std::vector<TopicSummary> out;
        for (int t : topics_) {
            TopicSummary s;
            s.topic = t;
            if (const TopicButton* button = profile_.topicButton(t))
                s.caption = button->caption;
            s.testLength = profile_.testLength;
            for (const RecordFacts& r : records_) {
                if (r.tema != t)
                    continue;
                ++s.questions;
                // A flag adds 0 or 1. A question of unknown kind counts in questions but in
                // neither of these two, so they need not add up to the total.
                s.letter += r.letter;
                s.typed += r.typed;
                s.pictures += r.picture;
            }
            out.push_back(s);
        }
        return out;
    }

    // What the topic checks and summaries need of a record, kept so that the table is not read
    // again for them. It is filled by position, so a change in the field order must be followed
    // where records are pushed.
    struct RecordFacts {
        int tema = 0;
        bool letter = false;
        bool typed = false;
        bool picture = false;
    };

    const QuestionSource& table_;
    const Profile& profile_;
    std::set<int> topics_;
    std::vector<RecordFacts> records_;
    std::vector<Finding> findings_;
};

} // namespace

QString typedAnswerTooLong(const QString& expected) {
    const qsizetype length = typedLength(expected);
    // An answer of exactly the greatest length fits. The empty string returned then is what
    // callers test for.
    if (length <= kTypedAnswerMax)
        return {};
    return render(msg::CheckAnswerTooLong,
                  {QString::number(length), QString::number(kTypedAnswerMax)});
}

QString severityName(Severity severity) {
    return render(severity == Severity::Error ? msg::SeverityError : msg::SeverityWarning, {});
}

namespace {

// The text as a teacher sees it: a line break is a line break, however stored.
QString seenText(const QString& text) {
    // Only a text with a CR is rewritten; the others come back as they are. A CR without an LF
    // after it stays, and contentHash() follows the same rule.
    return text.contains(QLatin1Char('\r'))
               ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
               : text;
}

} // namespace

// Must give equal hashes whenever sameContent() says yes, or repeated questions would land in
// different groups and go unnoticed. A field added to one has to be added to the other.
std::size_t contentHash(const QuestionRecord& q) {
    const bool typed = q.valasz && isTypedQuestion(*q.valasz);
    const auto number = [](const std::optional<double>& v) {
        return v ? qHash(*v) : std::size_t(0x9e3779b9);
    };
    // The text's line ends as the teacher sees them, without a copy: a CR before an LF is left
    // out of the hash.
    std::size_t memo = 14695981039346656037ULL;
    const QChar* c = q.memo.constData();
    for (qsizetype i = 0, n = q.memo.size(); i < n; ++i) {
        // "a\r\nb" hashes like "a\nb", while a CR at the end or before another character is hashed
        // like any other.
        if (c[i] == QLatin1Char('\r') && i + 1 < n && c[i + 1] == QLatin1Char('\n'))
            continue;
        memo = (memo ^ c[i].unicode()) * 1099511628211ULL;
    }
    // A typed question's Feladat goes in as a fixed 0, because the comparison ignores it for that
    // kind; two that differ just there must still meet in one group.
    return qHashMulti(0, number(q.valasz), memo, typed ? 0 : number(q.feladat), q.szoveg,
                      number(q.tema), q.kepLeiras);
}

bool sameContent(const QuestionRecord& a, const QuestionRecord& b) {
    // Looking at one side's kind is enough, since the comparison requires both kinds to be equal
    // before it uses this.
    const bool typed = a.valasz && isTypedQuestion(*a.valasz);
    // The cheap comparisons stand first; the question texts, which may need rewriting, come last.
    return a.valasz == b.valasz && (typed || a.feladat == b.feladat) && a.szoveg == b.szoveg &&
           a.tema == b.tema && a.kepLeiras == b.kepLeiras && seenText(a.memo) == seenText(b.memo);
}

QString questionContent(const QuestionRecord& q) {
    const auto number = [](const std::optional<double>& v) {
        // A missing number becomes "-", which no written number equals, so null and 0 stay apart.
        return v ? QString::number(*v, 'g', 17) : QStringLiteral("-");
    };
    const bool typed = q.valasz && isTypedQuestion(*q.valasz);
    return QStringList{number(q.valasz),
                       QString(q.memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                       typed ? QString() : number(q.feladat),
                       q.szoveg,
                       number(q.tema),
                       q.kepLeiras}
        .join(QChar(0x1f)); // a separator no text of a question holds
}

QString describe(const Finding& finding) {
    // A field by the header a teacher reads of it, not by its name in the table.
    const DeclaredField* declared = declaredFieldNamed(finding.field);
    const QString name = declared ? QString::fromUtf8(declared->header) : finding.field;
    // A finding without a field is its message alone, with no empty quotes before it.
    const QString field = finding.field.isEmpty()
                              ? finding.message
                              : render(msg::FindingInField, {name, finding.message});
    return finding.record > 0
               ? render(msg::FindingInRecord, {QString::number(finding.record), field})
               : field;
}

int errorCount(const std::vector<Finding>& findings) {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::Error;
    }));
}

int BankReport::errors() const {
    return errorCount(findings);
}

int BankReport::warnings() const {
    // Subtraction is enough because Severity has just the two values; a third would be counted as
    // a warning here.
    return static_cast<int>(findings.size()) - errors();
}

std::vector<Finding> checkQuestion(const QuestionSource& table, int row, const Profile& profile) {
    return Checker(table, profile).runOne(row);
}

std::vector<std::vector<Finding>> checkQuestionRows(const QuestionSource& table,
                                                    const std::vector<int>& rows,
                                                    const Profile& profile) {
    // The set of topics is built once for all the rows. The checker's records_ also grows with
    // each row, but runOne() does not read it.
    Checker checker(table, profile);
    std::vector<std::vector<Finding>> findings;
    findings.reserve(rows.size());
    for (const int row : rows)
        findings.push_back(checker.runOne(row));
    return findings;
}

std::vector<Finding> checkBankAsAWhole(const QuestionSource& table, const Profile& profile,
                                       const std::vector<std::size_t>* hashes) {
    return Checker(table, profile).runAsAWhole(hashes);
}

BankReport checkBank(const QuestionSource& table, const Profile& profile) {
    return Checker(table, profile).run();
}

std::vector<Finding> checkQuestions(const QuestionSource& table, const Profile& profile) {
    return checkBank(table, profile).findings;
}

std::vector<Finding> checkTableFolder(const QString& dbPath) {
    const QFileInfo info(dbPath);
    std::vector<Finding> findings;
    // Hidden files are listed too, as they can clash in the same way. A folder that does not exist
    // lists nothing and so gives no finding.
    const QStringList entries =
        info.absoluteDir().entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        if (entry != info.fileName() && entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            findings.push_back(
                {0, {}, render(msg::CheckTableCaseTwin, {entry}), Severity::Warning});
    return findings;
}

} // namespace kviz::bank
