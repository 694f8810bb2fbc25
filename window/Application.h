// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kviz {

struct Profile;

// Start-up of one program: the application, the main window with its controls in their initial
// state, the event loop until the window closes.
int runProgram(int argc, char** argv, const Profile& profile);

} // namespace kviz
