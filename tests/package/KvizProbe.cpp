// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin that the package test loads into an installed program through Qt's own
// QT_QPA_GENERIC_PLUGINS. Once the window is up it presses the buttons named in
// KVIZ_PROBE_CLICKS, one after the other, as a mouse click would, and prints what the question
// memo then shows ("memo: …"), or the message of an error box ("error: …"), and quits.
// Nothing of it is in the programs or in the package: the program under test is exactly the one
// a pupil starts.
#include <QAbstractButton>
#include <QApplication>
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
        // Runs once the event loop turns, after the program has shown its window.
        QTimer::singleShot(0, this, [this] { run(); });
        // A handler that fails shows a modal box and waits; this reports it and ends the run.
        connect(&watch_, &QTimer::timeout, this, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                finish(QStringLiteral("error: ") + box->text(), 1);
        });
        watch_.start(20);
    }

private:
    void run() {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMessageBox*>(w))
                window = w;
        if (!window)
            return finish(QStringLiteral("probe: the program shows no window"), 2);
        const QStringList clicks =
            qEnvironmentVariable("KVIZ_PROBE_CLICKS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& name : clicks) {
            auto* button = window->findChild<QAbstractButton*>(name);
            if (!button)
                return finish(QStringLiteral("probe: no button %1").arg(name), 2);
            button->click();
            if (finished_)
                return;
        }
        auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
        if (!memo)
            return finish(QStringLiteral("probe: no question memo"), 2);
        finish(QStringLiteral("memo: ") + memo->toPlainText(), 0);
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
