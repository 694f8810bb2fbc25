#include "ResultSink.h"

#include "ResultCsv.h"
#include "ResultsError.h"
#include "ResultsMessages.h"

#include <QDir>

namespace kviz {

namespace {

// "az eredmények mappája … nem létezik" → "Az eredmények mappája … nem létezik."
QString sentence(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

// The result in words the teacher can copy by hand while the file cannot take it.
QString forTheTeacher(const TestResult& r) {
    return render(msg::ResultByHand, {r.program, r.topicTitle, r.grade, QString::number(r.percent),
                                      QString::number(r.points), QString::number(r.maxPoints),
                                      r.when.toString(QStringLiteral("yyyy.MM.dd. HH:mm"))});
}

[[noreturn]] void notSaved(const QString& cause, const TestResult& r) {
    throw ResultsError(msg::ResultNotSaved, {sentence(cause), forTheTeacher(r)});
}

} // namespace

FolderResults::FolderResults(FolderLookup folder, std::unique_ptr<Workstation> workstation,
                             WriteCall write)
    : folder_(std::move(folder)), workstation_(std::move(workstation)), write_(std::move(write)) {}

void FolderResults::record(const TestResult& result) {
    TestResult stamped = result;
    stamped.when = workstation_->now();
    stamped.machine = workstation_->machineName();
    stamped.login = workstation_->loginName();

    std::optional<QString> folder;
    try {
        folder = folder_();
    } catch (const Error& e) {
        notSaved(e.message(), stamped);
    }
    if (!folder)
        return;
    const QString path = QDir(*folder).filePath(resultsFileName(stamped.machine));
    try {
        appendToResultsFile(path, resultLine(stamped), write_);
    } catch (const Error& e) {
        notSaved(e.message(), stamped);
    }
}

QString resultsFileName(const QString& machineName) {
    QString name = machineName.trimmed();
    // Forbidden on the school's Windows shares as well as here.
    for (QChar& c : name)
        if (c < QLatin1Char(' ') || QStringView(u"/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("gep"));
    return name + QStringLiteral(".csv");
}

} // namespace kviz
