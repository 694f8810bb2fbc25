// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up of every program; the build names the program, which picks its profile.
#include "Application.h"
#include "Profile.h"

int main(int argc, char** argv) {
    return kviz::runProgram(argc, argv, *kviz::profileByProgram(QStringLiteral(KVIZ_PROGRAM)));
}
