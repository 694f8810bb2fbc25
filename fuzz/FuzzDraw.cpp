// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz entry point for the quiz over a damaged question table. A sound table of each program is
// written once; the input picks the program, the damage done to the table's two files (bytes set,
// bits flipped, a file cut short) and the seed of the draws and of the pupil's answers. Practice
// rounds and tests then run through the handlers as the window runs them, and after every step:
// - the question counter on `sor` is the question number;
// - while no step has ended on an error of the quiz's own reading (a topic, a kind or a right
//   letter that cannot be read), the question number is the number of questions shown, the
//   letters offered are those of the question's kind, and the points never exceed the maximum.
// A value the views cannot show (a memo, a picture) is no such error: it may never break them.
// A TableError is the expected answer to damage; any other exception, or a broken invariant, is
// a finding.
#include "Clock.h"
#include "ControlNames.h"
#include "ParadoxQuestionSource.h"
#include "ParadoxWriter.h"
#include "Profile.h"
#include "QuestionRules.h"
#include "RandomSource.h"
#include "TForm1.h"
#include "TableError.h"
#include "paradox/ParadoxTable.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace {

using namespace kviz;

// A generator of its own, so that a finding repeats exactly from its input.
class FuzzRandom final : public RandomSource {
public:
    explicit FuzzRandom(std::uint64_t seed) : state_(seed) {}
    void reseed() override {}
    std::int32_t next(std::int32_t bound) override {
        return bound > 0 ? static_cast<std::int32_t>(next64() % std::uint64_t(bound)) : 0;
    }
    std::uint64_t next64() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

QByteArray bmp(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(colour);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

// Three questions of each topic, in topic order (grade 7's runs): letter questions of the fewest
// and the most letters the program offers, and a typed one; memos in the record and in the .MB,
// small pictures sharing .MB blocks and one of its own.
std::vector<QuestionRecord> soundQuestions(const Profile& p) {
    std::vector<int> topics;
    for (const TopicButton& b : p.topics)
        if (b.control != p.summaryButton)
            topics.push_back(b.topic);
    std::vector<QuestionRecord> records;
    const int most = std::min<int>(kMostLetters, int(p.answerButtons.size()));
    for (int t : topics) {
        for (int k = 0; k < 3; ++k) {
            QuestionRecord r;
            r.tema = t;
            r.valasz = k == 2 ? kTypedQuestion : (k == 0 ? kFewestLetters : most);
            r.feladat = k == 0 ? 2 : most;
            r.szoveg = k == 2 ? QStringLiteral("ab") : QString();
            r.memo = QStringLiteral("%1. téma, %2. kérdés").arg(t).arg(k + 1);
            if (k == 1)
                r.memo += QString(140, QChar(u'é'));
            if (p.hasPicture)
                r.kep = k == 1 ? bmp(60, 40, 0x204080) : bmp(4 + k, 3, 0x336699);
            records.push_back(r);
        }
    }
    return records;
}

struct TableFiles {
    QByteArray db;
    QByteArray mb;
};

const TableFiles& soundTable(const Profile& p) {
    static std::map<QString, TableFiles> tables;
    if (const auto it = tables.find(p.program); it != tables.end())
        return it->second;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.DB"));
    bank::QuestionTableOptions options;
    options.withPicture = p.hasPicture;
    bank::writeQuestionTable(path, soundQuestions(p), options);
    QFile db(path);
    QFile mb(bank::blobFilePath(path));
    if (!db.open(QIODevice::ReadOnly) || !mb.open(QIODevice::ReadOnly))
        __builtin_trap();
    return tables.emplace(p.program, TableFiles{db.readAll(), mb.readAll()}).first->second;
}

// The input's damage: four bytes an edit (which file and what, where, the value).
TableFiles damaged(const TableFiles& sound, const std::uint8_t* data, std::size_t size) {
    TableFiles t = sound;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        QByteArray& file = data[i] & 1 ? t.mb : t.db;
        if (file.isEmpty())
            continue;
        const auto at = static_cast<qsizetype>((std::size_t(data[i + 1]) << 8 | data[i + 2]) *
                                               std::size_t(file.size()) / 65536);
        const auto value = static_cast<char>(data[i + 3]);
        switch ((data[i] >> 1) & 7) {
        case 0:
        case 1:
        case 2:
            file[at] = value;
            break;
        case 3:
        case 4:
            file[at] = static_cast<char>(file[at] ^ (1 << (data[i + 3] & 7)));
            break;
        case 5:
            file[at] = '\xff';
            break;
        case 6:
            file[at] = '\0';
            break;
        default:
            if (data[i + 3] == 0)
                file.truncate(at);
            break;
        }
    }
    return t;
}

// The pupil at the form, with the invariants checked after every step.
class Pupil {
public:
    Pupil(TForm1& form, FuzzRandom& random) : form_(form), random_(random) {}

    void play(int rounds) {
        const Profile& p = form_.profile();
        for (int round = 0; round < rounds; ++round) {
            const bool test = random_.next(2) == 1;
            click(p.topics[std::size_t(random_.next(int(p.topics.size())))].control);
            check(false);
            const int questions = test ? p.testLength + 1 : 1 + random_.next(6);
            for (int q = 0; q < questions && !ownError_; ++q) {
                const bool draws = !test || form_.testNo + 1 <= p.testLength;
                if (!click(test ? ctl::teszt : ctl::start))
                    break;
                if (draws && completed_)
                    ++shown_;
                check(draws && completed_);
                answer();
                check(false);
            }
            click(ctl::jegy);
            check(false);
            // The menu clears the counters; where it cannot be pressed the play ends here.
            if (!click(ctl::menu))
                return;
            ownError_ = false;
            sane_ = true;
            shown_ = 0;
            check(false);
        }
    }

private:
    const Control& control(const QString& name) const { return form_.controls()[name]; }

    // One step of the pupil's, as the window runs it; whether the handler ran to its end is kept
    // apart from what the views report after it.
    void run(const std::function<void()>& handler) {
        completed_ = false;
        try {
            form_.runStep([&] {
                handler();
                completed_ = true;
            });
        } catch (const Error&) {
            if (!completed_)
                ownError_ = true;
        }
    }

    bool click(const QString& name) {
        const Control& c = control(name);
        if (!c.visible || !c.enabled)
            return false;
        if (c.canTakeFocus())
            form_.controls().setFocus(name);
        const TForm1::Handler h = form_.clickHandler(name);
        if (!h)
            return false;
        run([&] { (form_.*h)(); });
        return true;
    }

    void answer() {
        const Control& box = control(ctl::edit);
        if (box.visible && box.enabled && !box.readOnly) {
            QString expected = QStringLiteral("x");
            try {
                expected = form_.tabla().readText(QuestionField::Szoveg);
            } catch (const Error&) {
            }
            const QString typed = random_.next(2) == 0 ? expected : QStringLiteral("zz");
            for (qsizetype i = 0; i < typed.size() + 3 && !control(ctl::edit).readOnly; ++i) {
                const QString now = control(ctl::edit).text;
                const QChar ch = i < typed.size() ? typed[i] : QChar(u'q');
                run([&] { form_.pupilEdited(ctl::edit, now + ch); });
            }
            return;
        }
        const QStringList& letters = form_.profile().answerButtons;
        click(letters[random_.next(int(letters.size()))]);
    }

    void check(bool afterDraw) {
        if (form_.questionNo > 0 && control(ctl::sor).text != QString::number(form_.questionNo))
            __builtin_trap();
        if (ownError_)
            return;
        if (form_.questionNo != shown_)
            __builtin_trap();
        if (afterDraw)
            checkOffer();
        if (sane_ && form_.points > form_.maxPoints)
            __builtin_trap();
    }

    // The letters offered (or the answer box) are those of the question's kind.
    void checkOffer() {
        const std::int32_t valasz = form_.tabla().readInt(QuestionField::Valasz);
        // A negative or huge worth makes "points within the maximum" no rule of the quiz's.
        if (valasz < 0 || valasz > 1000)
            sane_ = false;
        const QStringList& letters = form_.profile().answerButtons;
        qsizetype offered = 0;
        for (const QString& l : letters)
            offered += control(l).enabled ? 1 : 0;
        for (qsizetype i = 0; i < offered; ++i)
            if (!control(letters[i]).enabled)
                __builtin_trap(); // the letters offered are always the first ones
        const bool box = control(ctl::edit).visible;
        if (isTypedQuestion(valasz)) {
            if (offered != 0 || !box)
                __builtin_trap();
        } else if (isLetterQuestion(valasz)) {
            if (offered != std::min<qsizetype>(valasz, letters.size()) || box)
                __builtin_trap();
        } else if (offered != letters.size() || box) {
            __builtin_trap();
        }
    }

    TForm1& form_;
    FuzzRandom& random_;
    bool completed_ = false;
    bool ownError_ = false;
    bool sane_ = true;
    std::int32_t shown_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9)
        return 0;
    const Profile& profile = *allProfiles()[data[0] % allProfiles().size()];
    std::uint64_t seed = 0;
    for (std::size_t i = 1; i < 9; ++i)
        seed = seed << 8 | data[i];
    const TableFiles files = damaged(soundTable(profile), data + 9, size - 9);
    const auto opener = [&files, &profile]() -> std::unique_ptr<QuestionSource> {
        return std::make_unique<ParadoxQuestionSource>(
            paradox::Table::fromBytes(files.db, files.mb, QStringLiteral("T.DB"), 852),
            profile.hasPicture);
    };
    auto random = std::make_unique<FuzzRandom>(seed);
    FuzzRandom& draws = *random;
    TForm1 form(profile, opener, std::move(random), std::make_unique<SettableClock>());
    Pupil(form, draws).play(4);
    return 0;
}
