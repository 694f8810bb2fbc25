// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QString>

// Runs a small Logo program the way the turtle of the school's Logo does and records what it
// draws. Understood: e/előre, h/hátra, j/jobbra, b/balra (with a number), tf/tollatfel,
// tl/tollatle, and ism/ismétel N [ ... ] (nesting allowed). The turtle starts at the origin
// facing up with its pen down; y grows upwards, as on the Logo screen.
struct TurtleTrace {
    QList<QLineF> lines; // the segments drawn with the pen down
    QPointF position;    // where the turtle stands at the end
    double heading = 0;  // degrees clockwise from "up", in [0, 360)
};

// Throws std::invalid_argument with a Hungarian message on an unknown word, a missing number or
// an unbalanced bracket, so that a mistyped picture never turns silently into a wrong drawing.
TurtleTrace runTurtle(const QString& program);
