// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultSink.h"

#include "ResultCsv.h"
#include "ResultsError.h"
#include "ResultsMessages.h"

namespace kviz {

namespace {

// "az eredmények mappája … nem létezik" → "Az eredmények mappája … nem létezik."
QString sentence(QString text) {
    // Indexing an empty string is out of range, so an empty cause skips this and comes out as just
    // ".".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// The result in words the teacher can copy by hand while the file cannot take it.
QString forTheTeacher(const TestResult& r) {
    // A result without a name falls back on the login; with a class the text reads "Kiss Anna
    // (6.b)".
    QString pupil = r.name.isEmpty() ? r.login : r.name;
    if (!r.group.isEmpty())
        pupil += QStringLiteral(" (%1)").arg(r.group);
    return render(msg::ResultByHand,
                  {pupil, r.program, r.topicTitle, r.grade, QString::number(r.percent),
                   QString::number(r.points), QString::number(r.maxPoints),
                   r.when.toString(QStringLiteral("yyyy.MM.dd. HH:mm"))});
}

[[noreturn]] void notSaved(const QString& cause, const TestResult& r) {
    throw ResultsError(msg::ResultNotSaved, {sentence(cause), forTheTeacher(r)});
}

} // namespace

FolderResults::FolderResults(FolderLookup folder, std::unique_ptr<Workstation> workstation,
                             FileWrite write)
    : folder_(std::move(folder)), workstation_(std::move(workstation)), write_(std::move(write)) {}

bool FolderResults::wantsPupil() const {
    try {
        return folder_().has_value();
    } catch (const Error&) {
        return true;
    }
}

void FolderResults::record(const TestResult& result) {
    // The time, machine and login are set on a copy, so the file's name, its contents and the
    // message for the teacher carry the same stamp.
    TestResult stamped = result;
    stamped.when = workstation_->now();
    stamped.machine = workstation_->machineName();
    stamped.login = workstation_->loginName();

    std::optional<QString> folder;
    try {
        folder = folder_();
    } catch (const Error& e) {
        // notSaved throws out of the handler, so a failed lookup never reaches the check below,
        // where an empty folder means results are not kept.
        notSaved(e.message(), stamped);
    }
    if (!folder)
        return;
    try {
        writeNewResultsFile(*folder, testFileName(stamped.machine, stamped.when, unguessablePart()),
                            testFileBytes(stamped), write_);
    } catch (const Error& e) {
        // The write's own error becomes the cause in a new ResultsError that adds the result to
        // copy by hand.
        notSaved(e.message(), stamped);
    }
}

} // namespace kviz
