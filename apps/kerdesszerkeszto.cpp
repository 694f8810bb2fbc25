// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's question editor.
#include "EditorApp.h"

int main(int argc, char** argv) {
    return kviz::editor::runEditor(argc, argv);
}
