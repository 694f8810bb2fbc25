// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin that the package test loads into an installed program through Qt's own
// QT_QPA_GENERIC_PLUGINS. Once the window is up it presses the buttons named in
// KVIZ_PROBE_CLICKS, one after the other, as a mouse click would, and prints what the question
// memo then shows ("memo: …"), or the message of an error box ("error: …"), and quits.
// Nothing of it is in the programs or in the package: the program under test is exactly the one
// a pupil starts.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

class Probe : public QObject {
public:
    Probe() {
        // Polls as the event loop turns: a handler that fails shows a modal box and waits, and a
        // program may show its window, then fill it, in later turns of the loop (the editor opens
        // the bank after showing its window). Bounded: a program that never gets there fails.
        connect(&watch_, &QTimer::timeout, this, [this] { poll(); });
        watch_.start(20);
        since_.start();
    }

private:
    // Within the 60 s the package test gives a run, so that the probe is the one to say why.
    static constexpr qint64 kPatienceMs = 30000;

    // The visible window that holds the question memo.
    static QWidget* questionWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1")))
                return w;
        return nullptr;
    }

    void poll() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            return finish(QStringLiteral("error: ") + box->text(), 1);
        QWidget* window = questionWindow();
        if (!window) {
            if (since_.elapsed() > kPatienceMs)
                finish(QStringLiteral("probe: no window with the question memo"), 2);
            return;
        }
        if (!clicked_) {
            clicked_ = true;
            const QStringList clicks = qEnvironmentVariable("KVIZ_PROBE_CLICKS")
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& name : clicks) {
                auto* button = window->findChild<QAbstractButton*>(name);
                if (!button)
                    return finish(QStringLiteral("probe: no button %1").arg(name), 2);
                button->click();
                if (finished_)
                    return;
            }
            // What the clicks bring is read in the next turn, after a box they may show.
            return;
        }
        const QString memo =
            window->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"))->toPlainText();
        if (memo.isEmpty() && since_.elapsed() <= kPatienceMs)
            return;
        finish(QStringLiteral("memo: ") + memo, 0);
    }

    void finish(const QString& line, int exitCode) {
        if (finished_)
            return;
        finished_ = true;
        watch_.stop();
        say(line);
        QCoreApplication::exit(exitCode);
    }

    QTimer watch_;
    QElapsedTimer since_;
    bool clicked_ = false;
    bool finished_ = false;
};

} // namespace

class KvizProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "kvizprobe.json")
public:
    QObject* create(const QString&, const QString&) override { return new Probe; }
};

#include "KvizProbe.moc"
