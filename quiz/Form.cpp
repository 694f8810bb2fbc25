// SPDX-License-Identifier: GPL-3.0-or-later
#include "TForm1.h"

#include "ControlNames.h"
#include "Error.h"

#include <QHash>

#include <exception>
#include <utility>

namespace kviz {

TForm1::TForm1(const Profile& profile, Tabla::Opener opener, std::unique_ptr<RandomSource> random,
               std::unique_ptr<Clock> clock, std::unique_ptr<ResultSink> results)
    : profile_(profile), controls_(profile), tabla_(std::move(opener)), random_(std::move(random)),
      clock_(std::move(clock)), results_(std::move(results)) {
    // The data-aware views follow the table's current record by themselves.
    tabla_.setMoveListener([this] {
        if (viewsHeld_ > 0)
            viewsBehind_ = true;
        else
            refreshViews();
    });
}

void TForm1::refreshViews() {
    viewsBehind_ = false;
    // A value that cannot be read leaves its view empty: the previous record's text or picture
    // must never stand in for the question the pupil is answering. The step goes on as for a
    // sound record; runStep reports the first failure when it is over.
    const auto readOrEmpty = [this](auto read) -> decltype(read()) {
        try {
            return read();
        } catch (const Error&) {
            reportAfterStep(std::current_exception());
            return {};
        }
    };
    controls_.setText(ctl::DBMemo1, readOrEmpty([this] { return tabla_.memoText(); }));
    if (profile_.hasPicture) {
        controls_.setPicture(ctl::DBImage1, readOrEmpty([this] { return tabla_.picture(); }));
        // Said of the picture only while one is shown.
        const bool shown = !controls_[ctl::DBImage1].picture.isEmpty();
        controls_.setDescription(ctl::DBImage1, shown ? readOrEmpty([this] {
                                     return tabla_.readText(QuestionField::KepLeiras).simplified();
                                 })
                                                      : QString());
    }
}

void TForm1::holdingViews(const std::function<void()>& draw) {
    // The views catch up with the record the draw stopped on, also when it stopped on an error.
    const auto release = [this] {
        if (--viewsHeld_ == 0 && viewsBehind_)
            refreshViews();
    };
    ++viewsHeld_;
    try {
        draw();
    } catch (...) {
        release();
        throw;
    }
    release();
}

void TForm1::reportAfterStep(std::exception_ptr problem) {
    if (!laterProblem_)
        laterProblem_ = std::move(problem);
}

void TForm1::runStep(const std::function<void()>& handler) {
    laterProblem_ = nullptr;
    // An error of the handler's own is the one the pupil is told.
    handler();
    if (std::exception_ptr problem = std::exchange(laterProblem_, nullptr))
        std::rethrow_exception(problem);
}

TForm1::Handler TForm1::clickHandler(const QString& control) const {
    static const QHash<QString, Handler> wiring{
        {ctl::tema1, &TForm1::tema1Click}, {ctl::tema2, &TForm1::tema2Click},
        {ctl::tema3, &TForm1::tema3Click}, {ctl::tema4, &TForm1::tema4Click},
        {ctl::tema5, &TForm1::tema5Click}, {ctl::tema6, &TForm1::tema6Click},
        {ctl::tema7, &TForm1::tema7Click}, {ctl::BitBtn1, &TForm1::tema8Click},
        {ctl::start, &TForm1::startClick}, {ctl::a, &TForm1::aClick},
        {ctl::b, &TForm1::bClick},         {ctl::c, &TForm1::cClick},
        {ctl::d, &TForm1::dClick},         {ctl::e, &TForm1::eClick},
        {ctl::f, &TForm1::fClick},         {ctl::teszt, &TForm1::tesztClick},
        {ctl::jegy, &TForm1::jegyClick},   {ctl::menu, &TForm1::menuClick},
        {ctl::kilep, &TForm1::kilepClick}, {ctl::tanuloOK, &TForm1::tanuloOKClick},
    };
    if (!controls_.has(control))
        return nullptr;
    return wiring.value(control, nullptr);
}

void TForm1::pupilEdited(const QString& name, const QString& text) {
    const QString before = controls_[name].text;
    controls_.setText(name, text);
    if (controls_[name].text != before && name == ctl::edit)
        editChange();
}

void TForm1::kilepClick() {
    closeRequested_ = true;
    if (onClose_)
        onClose_();
}

} // namespace kviz
