// SPDX-License-Identifier: GPL-3.0-or-later
#include "Turtle.h"

#include <QStringList>
#include <QtMath>

#include <stdexcept>

namespace {

class Interpreter {
public:
    explicit Interpreter(const QString& program) {
        QString spaced = program;
        spaced.replace(QLatin1Char('['), QStringLiteral(" [ "))
            .replace(QLatin1Char(']'), QStringLiteral(" ] "));
        words_ = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    TurtleTrace run() {
        qsizetype end = block(0, false);
        if (end != words_.size())
            fail(QStringLiteral("fölösleges ] jel"));
        trace_.heading = std::fmod(std::fmod(trace_.heading, 360.0) + 360.0, 360.0);
        return trace_;
    }

private:
    [[noreturn]] static void fail(const QString& why) {
        throw std::invalid_argument(
            QStringLiteral("Hibás teknősprogram: %1").arg(why).toStdString());
    }

    double number(qsizetype at) const {
        bool ok = false;
        double value = at < words_.size() ? words_[at].toDouble(&ok) : 0;
        if (!ok)
            fail(QStringLiteral("szám hiányzik a(z) %1. szó után").arg(at));
        return value;
    }

    // Runs the words from `at` up to the matching "]" (inside brackets) or the end; returns the
    // index after the block.
    qsizetype block(qsizetype at, bool bracketed) {
        while (at < words_.size()) {
            const QString w = words_[at].toLower();
            if (w == QLatin1String("]")) {
                if (!bracketed)
                    fail(QStringLiteral("fölösleges ] jel"));
                return at + 1;
            }
            if (w == QLatin1String("e") || w == QStringLiteral("előre")) {
                move(number(at + 1));
                at += 2;
            } else if (w == QLatin1String("h") || w == QStringLiteral("hátra")) {
                move(-number(at + 1));
                at += 2;
            } else if (w == QLatin1String("j") || w == QLatin1String("jobbra")) {
                trace_.heading += number(at + 1);
                at += 2;
            } else if (w == QLatin1String("b") || w == QLatin1String("balra")) {
                trace_.heading -= number(at + 1);
                at += 2;
            } else if (w == QLatin1String("tf") || w == QLatin1String("tollatfel")) {
                penDown_ = false;
                ++at;
            } else if (w == QLatin1String("tl") || w == QLatin1String("tollatle")) {
                penDown_ = true;
                ++at;
            } else if (w == QLatin1String("ism") || w == QStringLiteral("ismétel")) {
                const double times = number(at + 1);
                if (times < 0 || times != std::floor(times))
                    fail(QStringLiteral("az ismétlések száma nem természetes szám"));
                if (at + 2 >= words_.size() || words_[at + 2] != QLatin1String("["))
                    fail(QStringLiteral("[ jel hiányzik az ismétlés után"));
                qsizetype after = skip(at + 3);
                for (int i = 0; i < static_cast<int>(times); ++i)
                    block(at + 3, true);
                at = after;
            } else {
                fail(QStringLiteral("ismeretlen parancs: %1").arg(words_[at]));
            }
        }
        if (bracketed)
            fail(QStringLiteral("] jel hiányzik"));
        return at;
    }

    // The index after the "]" that closes the block starting at `at`.
    qsizetype skip(qsizetype at) const {
        int depth = 1;
        for (; at < words_.size(); ++at) {
            if (words_[at] == QLatin1String("["))
                ++depth;
            else if (words_[at] == QLatin1String("]") && --depth == 0)
                return at + 1;
        }
        fail(QStringLiteral("] jel hiányzik"));
    }

    void move(double distance) {
        const double radians = qDegreesToRadians(trace_.heading);
        const QPointF to =
            trace_.position + QPointF(distance * std::sin(radians), distance * std::cos(radians));
        if (penDown_ && distance != 0)
            trace_.lines.append(QLineF(trace_.position, to));
        trace_.position = to;
    }

    QStringList words_;
    TurtleTrace trace_;
    bool penDown_ = true;
};

} // namespace

TurtleTrace runTurtle(const QString& program) {
    return Interpreter(program).run();
}
