// SPDX-License-Identifier: GPL-3.0-or-later
// Who takes the test: when its result is kept, a small dialog over the window asks the pupil's
// name and class before the first question. The last ones confirmed are offered again until the
// program ends, so a pupil taking several tests types them once. Practice never asks.
#include "ControlNames.h"
#include "QuizMessages.h"
#include "TForm1.h"

namespace kviz {

void TForm1::showPupilDialog() {
    controls_.setText(ctl::tanulonev, pupilName_);
    controls_.setText(ctl::osztaly, pupilGroup_);
    controls_.setReadOnly(ctl::tanulonev, false);
    controls_.setReadOnly(ctl::osztaly, false);
    for (const QString& name : pupilDialogControls())
        controls_.setVisible(name, true);
    controls_.setFocus(pupilName_.isEmpty() ? ctl::tanulonev : ctl::tanuloOK);
}

void TForm1::hidePupilDialog() {
    for (const QString& name : pupilDialogControls())
        controls_.setVisible(name, false);
    // The test's button, as after the topic was chosen.
    controls_.setFocus(ctl::teszt);
}

void TForm1::tanuloOKClick() {
    const QString name = controls_[ctl::tanulonev].text.simplified();
    if (name.isEmpty()) {
        controls_.setFocus(ctl::tanulonev);
        throw Error(msg::PupilNameMissing);
    }
    pupilName_ = name;
    pupilGroup_ = controls_[ctl::osztaly].text.simplified();
    hidePupilDialog();
    pupilConfirmed_ = true;
    tesztClick();
}

void TForm1::tanuloMegseClick() {
    hidePupilDialog();
}

} // namespace kviz
