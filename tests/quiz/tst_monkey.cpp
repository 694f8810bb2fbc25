// SPDX-License-Identifier: GPL-3.0-or-later
// A million random events per program (clicks on any control, typing, backspace, pastes, keys and
// ticks) through the same input path as the window, checking after each one that the quiz state
// is still sane. Seeded and replayable: KVIZ_MONKEY_SEED and KVIZ_MONKEY_EVENTS override the
// defaults, and every failure prints the seed, the event number and the events that led to it.
#include "Clock.h"
#include "Dispatch.h"
#include "FormInput.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "RandomSource.h"
#include "TForm1.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <memory>
#include <random>
#include <set>

using namespace kviz;

namespace {

// The program's generator, made replayable: seeded once, its re-seeding ignored.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    // A new seed taken in the middle of a run would make the events that follow impossible to
    // replay.
    void reseed() override {}
    std::int32_t next(std::int32_t bound) override {
        // uniform_int_distribution needs its lower bound to be no greater than its upper one, so a
        // bound of 0 or less is answered before it is built.
        if (bound <= 0)
            return 0;
        return std::uniform_int_distribution<std::int32_t>(0, bound - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

// A small bank in topic runs: letter questions of 4 to 6 options and typed ones, among them an
// accented answer and an empty one. Topic 7 has no records, so grade 7 meets the refused draw.
std::vector<QuestionRecord> smallBank(const Profile& profile) {
    // Both lists have 20 entries. A program that walks topic blocks gets each topic as one
    // unbroken run, while the others also get topics 2, 1 and 3 again at the end, apart from their
    // first runs.
    const std::vector<int> topics =
        profile.walksTopicBlocks
            ? std::vector<int>{1, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 8, 8, 8}
            : std::vector<int>{1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 2, 1, 3};
    const QString answers[] = {QStringLiteral("ab"), QStringLiteral("ő"), QStringLiteral("abc"),
                               QString()};
    std::vector<QuestionRecord> records;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        QuestionRecord r;
        r.tema = topics[i];
        // Every fourth record is a typed one: records 3, 7, 11, 15 and 19 take "ab", "ő", "abc",
        // the empty answer and "ab" again.
        if (i % 4 == 3) {
            r.valasz = 10;
            r.szoveg = answers[(i / 4) % 4];
        } else {
            // i % 4 is 0 to 2 in this branch, so the right letter is 1 to 3 and is among the 4 to
            // 6 offered. Record 5, for example, has 6 options and right letter 2.
            r.valasz = 4 + static_cast<int>(i % 3);
            r.feladat = 1 + static_cast<int>(i % 4);
        }
        r.memo = QStringLiteral("Kérdés %1").arg(i);
        records.push_back(r);
    }
    return records;
}

enum class Kind { Click, Type, Backspace, Paste, Tick, Enter, Escape, Tab, ShiftTab, Alt };

// `arg` is the control's name for a click, the text for typing and pasting and the letter for Alt.
// The other kinds leave it empty.
struct Event {
    Kind kind = Kind::Tick;
    QString arg;
};

QString describe(const Event& e) {
    // There is no default case, so a compiler that checks enum switches can point out a new Kind
    // left out here.
    switch (e.kind) {
    case Kind::Click:
        return "click " + e.arg;
    case Kind::Type:
        return "type " + e.arg;
    case Kind::Backspace:
        return QStringLiteral("backspace");
    case Kind::Paste:
        return "paste " + e.arg;
    case Kind::Tick:
        return QStringLiteral("tick");
    case Kind::Enter:
        return QStringLiteral("key Enter");
    case Kind::Escape:
        return QStringLiteral("key Escape");
    case Kind::Tab:
        return QStringLiteral("key Tab");
    case Kind::ShiftTab:
        return QStringLiteral("key Shift+Tab");
    case Kind::Alt:
        return "key Alt+" + e.arg;
    }
    return {};
}

// A variable that is unset, is not a decimal number or does not fit 64 bits gives the fallback.
std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const std::uint64_t v = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? v : fallback;
}

// One program's window as the pupil meets it, restarted whenever the pupil quits.
class Session {
public:
    // The one generator, `events_`, supplies both the events and the seed of each form's own
    // random source, so this seed settles the whole session across restarts. The profile is kept
    // by reference and must outlive the session.
    Session(const Profile& profile, std::uint64_t seed)
        : profile_(profile), bank_(smallBank(profile)), events_(seed) {
        start();
    }

    // Runs `count` events; returns a description of the first insanity met, or "".
    QString run(std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            const Event e = nextEvent();
            // Stored before it is applied, so that a failing event is itself the last one in the
            // report.
            recent_[i % recent_.size()] = e;
            // Has to be worked out before the event runs, because pressing `menu` changes which
            // controls are enabled and where the focus is.
            menuRan_ = pressesMenu(e);
            apply(e);
            // The form is checked before a close request is acted on, so the event that quits is
            // checked too. Later events are not run after a failure, since they would only hide
            // its cause.
            if (QString problem = check(); !problem.isEmpty())
                return QStringLiteral("event %1: %2\nlast events:\n%3")
                    .arg(i)
                    .arg(problem, recentEvents(i));
            if (form_->closeRequested())
                start();
        }
        return {};
    }

    // Counts the first start as well, because the constructor also goes through start().
    std::uint64_t restarts = 0;
    std::uint64_t refusedDraws = 0;
    std::uint64_t questions = 0;

private:
    void start() {
        auto clock = std::make_unique<SettableClock>();
        clock->set(QTime(8, 5, 9));
        // The opener captures this local copy, so the form's table does not depend on the
        // session's own member.
        const auto bank = bank_;
        form_ = std::make_unique<TForm1>(
            profile_, [bank] { return std::make_unique<MemoryQuestionSource>(bank); },
            std::make_unique<SeededRandom>(events_()), std::move(clock));
        // Each handler runs inside this callback, which turns an error into text. A draw refused
        // because the topic has no questions is expected and only counted; another error is kept
        // for check() to report. The callback holds `this`, so a session must not be moved.
        input_ = std::make_unique<FormInput>(*form_, [this](const std::function<void()>& h) {
            if (const auto error = runGuarded(h)) {
                if (error->contains(QStringLiteral("nincs kérdés")))
                    ++refusedDraws;
                else
                    unexpectedError_ = *error;
            }
        });
        // A new form starts counting at zero, and the old values would make check() report that
        // the counts went down.
        last_ = {};
        ++restarts;
    }

    // Whether the event presses `menu`, the one way back to zero counts: a click on it, or Enter
    // or a space while it has the focus ("Menü" has no mnemonic).
    bool pressesMenu(const Event& e) const {
        const ControlModel& c = form_->controls();
        const Control& menu = c[QStringLiteral("menu")];
        // A press on a disabled or hidden button does nothing, so the counts must not be allowed
        // to fall because of it.
        if (!menu.enabled || !menu.visible)
            return false;
        const bool focused = c.focus() == menu.name;
        return (e.kind == Kind::Click && e.arg == menu.name) ||
               (focused && e.kind == Kind::Enter) ||
               (focused && e.kind == Kind::Type && e.arg.contains(u' '));
    }

    // `n` must be at least 1. The standard fixes the numbers of mt19937_64 but not how a
    // distribution maps them, so a seed is sure to replay the same events only with the same
    // standard library.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(events_); }

    QString randomText(int maxLength) {
        static const QString letters = QStringLiteral("aabbcőőA x");
        static const QString whole[] = {QStringLiteral("ab"), QStringLiteral("ő"),
                                        QStringLiteral("abc")};
        // One text in three is a complete answer from the bank, because single random letters
        // would seldom finish a typed question. The rest may be empty.
        if (pick(3) == 0)
            return whole[pick(3)];
        QString s;
        const int n = pick(maxLength + 1);
        for (int i = 0; i < n; ++i)
            s += letters[pick(static_cast<int>(letters.size()))];
        return s;
    }

    Event nextEvent() {
        // Mostly the buttons that move a quiz on; every control now and then; quitting rarely.
        static const QStringList busy{"start", "start", "teszt", "teszt", "teszt", "jegy",
                                      "a",     "b",     "c",     "d",     "e",     "f",
                                      "tema1", "tema2", "tema3", "tema5", "edit"};
        // Out of 1000 events 400 are clicks, 200 typing, 80 backspace, 40 pastes, 150 ticks, 50
        // Enter, 30 Escape, 25 Tab, 20 Shift+Tab and 5 Alt. Of the clicks, 330 go to the busy
        // list, 15 to `menu` and 55 to a control picked from the whole form.
        const int r = pick(1000);
        if (r < 400) {
            QString name;
            if (r < 330)
                name = busy[pick(static_cast<int>(busy.size()))];
            else if (r < 345)
                name = QStringLiteral("menu");
            else {
                const auto& all = form_->controls().all();
                name = all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))].name;
                // Only one in 20 of the picks that land on `kilep` is kept, as each one that quits
                // costs a new form and the progress made in the old one.
                if (name == QLatin1String("kilep") && pick(20) != 0)
                    name = QStringLiteral("tema4");
            }
            // The programs do not share one set of controls, so a name that this form lacks
            // becomes a click on "a".
            if (!form_->controls().has(name))
                name = QStringLiteral("a");
            return {Kind::Click, name};
        }
        if (r < 600)
            return {Kind::Type, randomText(3)};
        if (r < 680)
            return {Kind::Backspace, {}};
        if (r < 720)
            return {Kind::Paste, randomText(30)};
        if (r < 870)
            return {Kind::Tick, {}};
        if (r < 920)
            return {Kind::Enter, {}};
        if (r < 950)
            return {Kind::Escape, {}};
        if (r < 975)
            return {Kind::Tab, {}};
        if (r < 995)
            return {Kind::ShiftTab, {}};
        return {Kind::Alt, QString(QStringLiteral("KANBXYZGHJ")[pick(10)])};
    }

    void apply(const Event& e) {
        switch (e.kind) {
        case Kind::Click:
            input_->click(e.arg);
            break;
        case Kind::Type:
            input_->type(e.arg);
            break;
        case Kind::Backspace:
            input_->backspace();
            break;
        case Kind::Paste:
            input_->paste(e.arg);
            break;
        case Kind::Tick:
            input_->tick();
            break;
        case Kind::Enter:
            input_->enter();
            break;
        case Kind::Escape:
            input_->escape();
            break;
        case Kind::Tab:
            input_->tab(false);
            break;
        case Kind::ShiftTab:
            input_->tab(true);
            break;
        case Kind::Alt:
            input_->alt(e.arg[0]);
            break;
        }
    }

    // Returns the first broken rule, or an empty text. The order matters: the counts are known not
    // to be negative or to have fallen before their difference is added to `questions`, where a
    // negative one would wrap to a huge number.
    QString check() {
        const TForm1& f = *form_;
        const ControlModel& c = form_->controls();
        if (!unexpectedError_.isEmpty())
            return "unexpected error: " + std::exchange(unexpectedError_, QString());
        if (f.questionNo < 0 || f.points < 0 || f.maxPoints < 0 || f.testNo < 0)
            return QStringLiteral("a negative count");
        if (!menuRan_ && (f.questionNo < last_.questionNo || f.points < last_.points))
            return QStringLiteral("questionNo or points went down without the menu");
        // Without the menu only the increase counts, so going from 5 to 6 adds 1. After the menu
        // the count starts again from 0, and the old value must not be subtracted.
        questions += static_cast<std::uint64_t>(f.questionNo - (menuRan_ ? 0 : last_.questionNo));
        last_ = {f.questionNo, f.points};

        const std::int32_t count = static_cast<std::int32_t>(bank_.size());
        if (f.usedCount != static_cast<std::int32_t>(f.usedRecords.size()))
            return QStringLiteral("usedCount differs from the entries of usedRecords");
        // insert() reports false for an offset that is already in the set, which is how a question
        // marked as used twice is found.
        std::set<std::int32_t> distinct;
        for (std::int32_t offset : f.usedRecords)
            if (offset < 0 || offset >= count || !distinct.insert(offset).second)
                return QStringLiteral("usedRecords holds %1 twice or outside the table")
                    .arg(offset);
        // -1 is allowed and stands for a table without a current record.
        if (form_->tabla().offset() < -1 || form_->tabla().offset() >= count)
            return QStringLiteral("the table is off its records");

        const QString sor = c[QStringLiteral("sor")].text;
        if (f.questionNo > 0 ? sor != QString::number(f.questionNo) : !sor.trimmed().isEmpty())
            return "sor shows " + sor + " for question " + QString::number(f.questionNo);
        const QString pont = c[QStringLiteral("pont")].text;
        // Zero points may show as "0" after an answer or as the single space that the menu leaves.
        // Another blank text is an error.
        if (f.points > 0 ? pont != QString::number(f.points) : (pont != "0" && pont != " "))
            return "pont shows " + pont + " for " + QString::number(f.points) + " points";
        static const QRegularExpression jegy(QStringLiteral("^(teljesítmény|-?\\d+%|[1-5])$"));
        if (!jegy.match(c[QStringLiteral("jegy")].text).hasMatch())
            return "jegy shows " + c[QStringLiteral("jegy")].text;
        static const QStringList javit{"?", "OK", "&No", "NO", "vége", "Vége"};
        if (!javit.contains(c[QStringLiteral("javit")].text))
            return "javit shows " + c[QStringLiteral("javit")].text;
        if (typedLength(c[QStringLiteral("edit")].text) > kTypedAnswerMax)
            return QStringLiteral("the answer box holds more than it takes");
        // Having no focus at all is fine, but a control that holds it must still be visible and
        // enabled after the event.
        if (const QString focus = c.focus(); !focus.isEmpty()) {
            const Control& fc = c[focus];
            if (!fc.canTakeFocus() || !fc.visible || !fc.enabled)
                return "the focus is on " + focus + ", which cannot hold it";
        }
        if (profile_.elapsedClock &&
            (f.elapsedSeconds < 0 || f.elapsedSeconds > 59 || f.elapsedMinutes < 0))
            return QStringLiteral("the elapsed time is out of range");
        // `blockPos` may equal the record count, one past the last record, which is where a run at
        // the end of the table finishes.
        if (profile_.walksTopicBlocks &&
            (f.blockPos < 0 || f.blockPos > count || f.blockLast > count))
            return QStringLiteral("the topic run lies outside the table");
        return {};
    }

    QString recentEvents(std::uint64_t at) const {
        QStringList lines;
        // Early in a run there are fewer events than places. At event 2 the lines cover 0 to 2,
        // and at event 100 they cover 77 to 100, found with the same modulus that run() stores
        // them by.
        const std::uint64_t n = std::min<std::uint64_t>(at + 1, recent_.size());
        for (std::uint64_t k = at + 1 - n; k <= at; ++k)
            lines << "  " + describe(recent_[k % recent_.size()]);
        return lines.join(u'\n');
    }

    struct Monotonic {
        std::int32_t questionNo = 0;
        std::int32_t points = 0;
    };

    const Profile& profile_;
    const std::vector<QuestionRecord> bank_;
    std::mt19937_64 events_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<FormInput> input_;
    std::array<Event, 24> recent_;
    QString unexpectedError_;
    bool menuRan_ = false;
    Monotonic last_;
};

} // namespace

// Runs one Session for each program and fails with the text it returns. A session picks an event,
// sends it through FormInput to the form's handlers and then compares counters, captions, focus
// and table position with each other. It starts a new form whenever the old one asks to close. The
// seed and the number of events are enough to repeat a run.
class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomEvents_data();
    void randomEvents();
};

void MonkeyTest::randomEvents_data() {
    QTest::addColumn<QString>("program");
    // QtTest matches column types exactly, so the rows and the QFETCH must both use quint64.
    QTest::addColumn<quint64>("defaultSeed");
    QTest::newRow("Olvenar") << "Olvenar" << quint64{20261215};
    QTest::newRow("kompetencia") << "kompetencia" << quint64{6061215};
    QTest::newRow("Kestrane") << "Kestrane" << quint64{7071215};
}

void MonkeyTest::randomEvents() {
    QFETCH(QString, program);
    QFETCH(quint64, defaultSeed);

    const std::uint64_t seed = envNumber("KVIZ_MONKEY_SEED", defaultSeed);
    // Zero events would make the last check fail, since it needs at least one question.
    const std::uint64_t events = envNumber("KVIZ_MONKEY_EVENTS", 1000000);
    // Printed first, so that even a hang can be replayed.
    qInfo("%s: seed %llu, %llu events (KVIZ_MONKEY_SEED=%llu KVIZ_MONKEY_EVENTS=%llu)",
          qPrintable(program), static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(events), static_cast<unsigned long long>(seed),
          static_cast<unsigned long long>(events));

    // The result is dereferenced without a check, so the names in the data rows must be ones that
    // profileByProgram knows.
    Session session(*profileByProgram(program), seed);
    const QString problem = session.run(events);
    QVERIFY2(problem.isEmpty(),
             qPrintable(QStringLiteral("%1, seed %2: %3").arg(program).arg(seed).arg(problem)));
    // These totals show how far the run got: with the default million events, more than 10,000
    // questions must have been put up.
    qInfo("%s: %llu questions, %llu refused draws, %llu program starts", qPrintable(program),
          static_cast<unsigned long long>(session.questions),
          static_cast<unsigned long long>(session.refusedDraws),
          static_cast<unsigned long long>(session.restarts));
    // The run must have reached the quiz, not only the menu.
    QVERIFY(session.questions > events / 100);
}

QTEST_GUILESS_MAIN(MonkeyTest)
#include "tst_monkey.moc"
