// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <initializer_list>
#include <string>

namespace kviz {

// One kind of error a person reads: a stable id (for tests and logs) and its Hungarian wording,
// with %1, %2, … where the values it names go. Each layer lists its kinds, and so its wording, in
// one catalogue (`…Messages.h` of the layer's folder); a throw site names a kind and the values.
struct ErrorKind {
    const char* id;
    const char* text; // UTF-8
};

// The one base of every error a pupil, a teacher or a technician reads. `message()` is the kind's
// wording with the values put in; `detail` is a terse technical note for logs and the developer.
// Call sites catch this one type; tests assert `kind()` and `values()` where the wording is not
// the point.
class Error : public std::exception {
public:
    Error(const ErrorKind& kind, QStringList values = {}, std::string detail = {});

    const ErrorKind& kind() const noexcept { return *kind_; }
    bool is(const ErrorKind& kind) const noexcept { return kind_ == &kind; }
    const QStringList& values() const noexcept { return values_; }
    const QString& message() const noexcept { return message_; }
    const std::string& detail() const noexcept { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    const ErrorKind* kind_;
    QStringList values_;
    QString message_;
    std::string detail_;
    std::string what_;
};

// A kind's wording with `values` put in place of %1 … %9, in one pass: a value that itself holds
// "%2" (a file name, a teacher's text) is never substituted again.
QString render(const ErrorKind& kind, const QStringList& values);
QString render(const char* utf8Text, const QStringList& values);
// The wordings of kinds that name no values, in order: a row of column headers.
QStringList columnNames(std::initializer_list<const ErrorKind*> kinds);

} // namespace kviz
