// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin the screen-reader test loads into Kestrane (QT_QPA_GENERIC_PLUGINS) to run
// its clock fast: once the first answer is judged, Timer1 ticks every 20 ms, except in the 15
// seconds of the test's time before each mark the pupil must hear (the last minute, the end) and
// the 2 seconds after it, which tick at their own pace. Nothing of it is in the programs.
#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QTimer>

namespace {

class FastClock : public QObject {
public:
    FastClock() {
        connect(&watch_, &QTimer::timeout, this, [this] { adjust(); });
        watch_.start(5);
    }

private:
    void adjust() {
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->findChild<QTimer*>(QStringLiteral("Timer1")))
                window = w;
        if (!window)
            return;
        auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
        auto* ido = window->findChild<QLabel*>(QStringLiteral("ido"));
        auto* javit = window->findChild<QAbstractButton*>(QStringLiteral("javit"));
        if (!ido || !javit)
            return;
        const QStringList parts = ido->text().split(QStringLiteral(" : "));
        const QString verdict = javit->text().remove(u'&').toUpper();
        int interval = 1000;
        if (parts.size() == 2 &&
            (verdict == QStringLiteral("OK") || verdict == QStringLiteral("NO"))) {
            const int seconds = parts[0].toInt() * 60 + parts[1].toInt();
            const auto nearMark = [seconds](int mark) {
                return seconds >= mark - 15 && seconds < mark + 2;
            };
            interval = nearMark(8 * 60) || nearMark(9 * 60) ? 1000 : 20;
        }
        if (timer->interval() != interval)
            timer->setInterval(interval);
    }

    QTimer watch_;
};

} // namespace

class KvizFastClockPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "kvizfastclock.json")
public:
    QObject* create(const QString&, const QString&) override { return new FastClock; }
};

#include "KvizFastClock.moc"
