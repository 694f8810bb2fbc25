// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace kviz {

// Qt's own messages ("QIODevice::seek: … sequential device", an image reader's "libpng error")
// are English and meant for developers: every problem a pupil or a teacher needs to hear of comes
// as a Hungarian message of the program. Each program and tool calls this first thing in main,
// so none of them reaches the terminal.
void silenceQtMessages();

} // namespace kviz
