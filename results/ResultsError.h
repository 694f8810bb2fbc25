#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kviz {

// A result that could not be stored or a results file that could not be read. `message` is the
// Hungarian text the pupil or the teacher reads, naming the file and the cause.
class ResultsError : public std::exception {
public:
    explicit ResultsError(QString message)
        : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

} // namespace kviz
