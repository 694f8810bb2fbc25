// SPDX-License-Identifier: GPL-3.0-or-later
// Draws pictures of one program's window for the documentation: at start, with a letter question,
// after a wrong typed answer, and showing the grade, played on the bundled sample banks through
// the same input path the pupil uses; then the right answer shown in accented capitals after a
// wrong one, from a question of its own. The keyboard focus shows as the pupil sees it.
//
//   kviz-window-shots PROGRAM FOLDER    (run on the offscreen platform)
#include "ControlNames.h"
#include "Error.h"
#include "MainWindow.h"
#include "MemoryQuestionSource.h"
#include "Profile.h"
#include "QuestionTableOpener.h"
#include "TForm1.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <memory>
#include <random>

using namespace kviz;

namespace {

constexpr std::int32_t typedAnswer = 10;

bool save(MainWindow& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString file = QDir(folder).filePath(name);
    if (window.grab().save(file))
        return true;
    std::fprintf(stderr, "kviz-window-shots: cannot write %s\n", qPrintable(file));
    return false;
}

// A wrong answer as long as the expected one.
QString wrongAnswerFor(const QString& expected) {
    QString wrong = expected;
    for (QChar& c : wrong)
        c = c == u'x' ? u'y' : u'x';
    return wrong;
}

// A typed question whose answer is all accents, answered without them: the window shows the
// right answer in full, the accents of its capitals and the double acutes included.
bool saveAccentedAnswer(const Profile& profile, const QString& folder, const QString& name) {
    QuestionRecord question;
    question.valasz = typedAnswer;
    question.memo = QStringLiteral("Írd be a betűket pontosan, ékezetükkel együtt:\nÁÉŐŰ őű");
    question.feladat = 1;
    question.szoveg = QStringLiteral("ÁÉŐŰ őű");
    question.tema = 1;
    auto clock = std::make_unique<SettableClock>();
    clock->set(QTime(10, 25, 0));
    TForm1 form(
        profile,
        [question] {
            return std::make_unique<MemoryQuestionSource>(std::vector<QuestionRecord>{question});
        },
        std::make_unique<ScriptedRandom>(), std::move(clock));
    MainWindow window(form);
    window.show();
    window.input().tick();
    window.input().click(profile.topics.front().control);
    window.input().click(ctl::start);
    window.input().type(QStringLiteral("AEOU őü"));
    return save(window, folder, name);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setCursorFlashTime(0); // the caret is in every picture, never blinked away
    const QStringList args = QApplication::arguments();
    const Profile* profile = args.size() == 3 ? profileByProgram(args[1]) : nullptr;
    if (!profile) {
        std::fprintf(stderr, "usage: kviz-window-shots %s FOLDER\n",
                     qPrintable(allProgramNames(u"|", u"|")));
        return 2;
    }
    const QString folder = args[2];
    const QString prefix = profile->program + QLatin1Char('-');

    // A fixed sequence of draws and a fixed time of day, so the pictures repeat exactly.
    auto random = std::make_unique<ScriptedRandom>();
    std::mt19937 numbers(20240901);
    for (int i = 0; i < 5000; ++i)
        random->queue(numbers() % 1000000);
    auto clock = std::make_unique<SettableClock>();
    clock->set(QTime(10, 25, 0));
    TForm1 form(*profile, questionTableOpener(profile->tableFile, profile->hasPicture),
                std::move(random), std::move(clock));
    MainWindow window(form);
    window.show();
    FormInput& input = window.input();

    // A table that cannot be read would stop here in an error box nobody closes.
    try {
        form.tabla().open();
    } catch (const Error& e) {
        std::fprintf(stderr, "kviz-window-shots: %s\n", qPrintable(e.message()));
        return 1;
    }

    input.tick(); // the clock shows what it shows a second after start
    bool ok = save(window, folder, prefix + "1-start.png");
    bool letterShown = false;
    bool typedShown = false;
    int answered = 0;
    // Practise topic after topic until both kinds of question have come up and a few were
    // answered; the one typed answer shown is wrong, the others are right, so the grade is fair.
    const auto done = [&] { return letterShown && typedShown && answered >= 6; };
    for (const TopicButton& topic : profile->topics) {
        input.click(topic.control);
        for (int question = 0; question < 60 && !done(); ++question, ++answered) {
            input.click(ctl::start);
            const QString expected = form.tabla().readText(QuestionField::Szoveg);
            if (form.tabla().readInt(QuestionField::Valasz) == typedAnswer) {
                input.type(typedShown ? expected : wrongAnswerFor(expected));
                if (!typedShown)
                    ok = save(window, folder, prefix + "3-typed-wrong.png") && ok;
                typedShown = true;
            } else {
                if (!letterShown)
                    ok = save(window, folder, prefix + "2-letter.png") && ok;
                letterShown = true;
                const auto right = form.tabla().readInt(QuestionField::Feladat);
                if (right >= 1 && right <= profile->answerButtons.size())
                    input.click(profile->answerButtons[right - 1]);
            }
        }
        if (done())
            break;
        input.click(ctl::menu);
    }
    input.click(ctl::jegy);
    ok = save(window, folder, prefix + "4-grade.png") && ok;
    window.hide();
    ok = saveAccentedAnswer(*profile, folder, prefix + "5-accents.png") && ok;
    if (!letterShown || !typedShown)
        std::fprintf(stderr, "kviz-window-shots: %s: no %s question came up\n",
                     qPrintable(profile->program), letterShown ? "typed" : "letter");
    return ok && letterShown && typedShown ? 0 : 1;
}
