// SPDX-License-Identifier: GPL-3.0-or-later
#include "AliasConfig.h"

#include "AliasPlaces.h"
#include "FileSystem.h"
#include "Paths.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "TableError.h"
#include "TableMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <map>

namespace kviz {

namespace {

const char* const kEnvironmentVariable = "KVIZ_ALIASES";

// An alias file is a few lines; anything larger is not one, and is not read into memory.
constexpr qint64 kMaxAliasFileBytes = 1 << 20;

TableError unreadable(const QString& file, const QString& cause, std::string detail) {
    return TableError(msg::AliasFileUnreadable, {shownPath(file), cause}, std::move(detail));
}

TableError unparsable(const QString& file, const QString& cause, std::string detail) {
    return TableError(msg::AliasFileFaulty, {shownPath(file), cause}, std::move(detail));
}

QByteArray readAliasFile(const QString& file) {
    QFile f(file);
    if (const auto failure = openRegularFile(f))
        throw unreadable(file, failure->cause, "alias file cannot be opened");
    if (f.size() > kMaxAliasFileBytes)
        throw unparsable(file, render(msg::AliasFileTooLarge, {}), "alias file too large");
    errno = 0;
    const QByteArray bytes = f.read(kMaxAliasFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw unreadable(file, fileCause(f, errno), "alias file read failed");
    return bytes;
}

// The text of the file: a byte-order mark names its encoding (Notepad's "Unicode" is UTF-16),
// without one it must be UTF-8.
QString decodeAliasFile(const QString& file, const QByteArray& bytes) {
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw unparsable(file, render(msg::AliasFileNotText, {}),
                         "alias file not in a known encoding");
    if (text.contains(QChar(0)))
        throw unparsable(file, render(msg::AliasFileHoldsNul, {}), "alias file holds NUL");
    return text;
}

// A value up to its comment; quotes keep a ';' or leading/trailing spaces inside the value.
QString valueText(QStringView raw) {
    QString value;
    bool quoted = false;
    for (const QChar c : raw) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            break;
        else
            value += c;
    }
    return quoted ? QString() : value.trimmed();
}

using Section = std::map<QString, QString>; // lower-case key -> value

// The sections of an alias file, by lower-case name. Every line is blank, a comment, a
// "[section]" or a "key = value"; anything else is a fault of the file, reported by line.
std::map<QString, Section> parseAliasFile(const QString& file, const QString& text) {
    std::map<QString, Section> sections;
    std::map<QString, qsizetype> titleLine; // where each section was named first
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        const auto fault = [&](const ErrorKind& what) {
            return unparsable(file,
                              render(msg::AliasFileLine,
                                     {QString::number(i + 1), line.left(60), render(what, {})}),
                              "alias file line " + std::to_string(i + 1));
        };
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString rest = close < 0 ? QString() : line.mid(close + 1).trimmed();
            if (close < 0 || (!rest.isEmpty() && !rest.startsWith(QLatin1Char(';')) &&
                              !rest.startsWith(QLatin1Char('#'))))
                throw fault(msg::AliasBadSectionTitle);
            const QString name = line.mid(1, close - 1).trimmed().toLower();
            if (name.isEmpty())
                throw fault(msg::AliasEmptySectionTitle);
            // Which of two sections of the same name was meant is never guessed.
            if (const auto first = titleLine.find(name); first != titleLine.end())
                throw unparsable(
                    file,
                    render(msg::AliasSectionRepeated,
                           {line.mid(1, close - 1).trimmed(), QString::number(first->second + 1),
                            QString::number(i + 1)}),
                    "alias file repeats a section");
            titleLine.emplace(name, i);
            current = &sections[name];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? QString() : line.left(eq).trimmed().toLower();
        if (key.isEmpty())
            throw fault(msg::AliasBadLine);
        if (current)
            (*current)[key] = valueText(QStringView(line).mid(eq + 1));
    }
    return sections;
}

std::optional<AliasLocation> lookUp(const QString& alias, bool required) {
    const QString file = activeAliasFile();
    if (file.isEmpty()) {
        if (!required)
            return std::nullopt;
        QStringList shownFiles;
        for (const QString& f : aliasFileCandidates())
            shownFiles << shownPath(f);
        throw TableError(msg::AliasNotSet, {alias, shownFiles.join(QStringLiteral(", "))},
                         "no alias file");
    }
    const std::map<QString, Section> sections =
        parseAliasFile(file, decodeAliasFile(file, readAliasFile(file)));
    const auto found = sections.find(alias.toLower());
    if (found == sections.end()) {
        if (!required)
            return std::nullopt;
        throw TableError(msg::AliasNotDefined, {shownPath(file), alias}, "alias not defined");
    }
    const Section& section = found->second;
    const auto value = [&](const char* key) {
        const auto it = section.find(QLatin1String(key));
        return it == section.end() ? QString() : it->second;
    };
    AliasLocation loc;
    const QFileInfo info(file);
    loc.iniFile = info.absoluteFilePath();
    const QString path = value("path");
    if (path.isEmpty())
        throw TableError(msg::AliasWithoutPath, {shownPath(file), alias}, "alias without path");
    loc.folder = QDir::cleanPath(QDir(info.absolutePath()).absoluteFilePath(path));
    const QString codepage = value("codepage");
    if (!codepage.isEmpty()) {
        bool ok = false;
        loc.codepage = codepage.toInt(&ok);
        if (!ok || loc.codepage <= 0)
            throw TableError(msg::AliasBadCodepage, {shownPath(file), alias, codepage},
                             "bad codepage");
    }
    return loc;
}

} // namespace

QStringList aliasFileCandidates() {
    QStringList files;
    const QString explicitFile = qEnvironmentVariable(kEnvironmentVariable);
    if (!explicitFile.isEmpty())
        files << explicitFile;
    files << systemAliasFiles();
    files.removeDuplicates();
    return files;
}

QString activeAliasFile() {
    const QString explicitFile = qEnvironmentVariable(kEnvironmentVariable);
    // Set but empty is a mistake in the machine's set-up, never a wish for the sample banks.
    if (qEnvironmentVariableIsSet(kEnvironmentVariable) && explicitFile.isEmpty())
        throw TableError(msg::AliasVariableEmpty, {QLatin1String(kEnvironmentVariable)},
                         "KVIZ_ALIASES is empty");
    for (const QString& file : aliasFileCandidates()) {
        // Only "no such file" passes a file over: a folder, a dangling link or a path the
        // system refuses to look into is reported, never mistaken for a missing file.
        const PathState state = examine(file, false);
        if (state.exists())
            return file;
        // A file where a folder of the path should be leaves no alias file there either.
        if (!state.failure->missing() && state.failure->errnoValue != ENOTDIR)
            throw unreadable(file, state.failure->words(), "alias file cannot be looked up");
        if (!explicitFile.isEmpty() && file == explicitFile)
            throw TableError(msg::AliasFileMissing,
                             {QLatin1String(kEnvironmentVariable), shownPath(file)},
                             "KVIZ_ALIASES names a missing file");
    }
    return {};
}

AliasLocation resolveAlias(const QString& alias) {
    return *lookUp(alias, true);
}

std::optional<AliasLocation> findOptionalAlias(const QString& alias) {
    return lookUp(alias, false);
}

} // namespace kviz
