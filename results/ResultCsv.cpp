// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultCsv.h"

#include "Csv.h"
#include "ResultsMessages.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <cstdlib>

namespace kviz {

namespace {

// Writes a test's result as semicolon-separated lines and reads such files back, along with the
// one-line records of machine files. Writing passes each list of fields through csvLine(). Reading
// goes from bytes to lines, from a line to a checked number of UTF-8 fields, and from those to
// typed values; the first fault ends it and comes back as a message in place of a result. The
// column enumerators index the field lists, so their order, the header names and the written
// fields must agree. Headers are compared byte for byte to tell the kinds of file apart.
constexpr char kSeparator = ';';

// A record is always exactly one line: line breaks in a field become spaces.
QString oneLine(QString field) {
    // The pair goes first; otherwise a CR LF would turn into two spaces instead of one.
    field.replace(QLatin1String("\r\n"), QLatin1String(" "));
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return field;
}

QByteArray headerLine(const QStringList& columns) {
    QByteArray line = csvLine(columns);
    // Takes off the two-byte line ending, since the lines compared with a header have already lost
    // theirs.
    line.chop(2);
    return line;
}

// ---- the columns ------------------------------------------------------------------------------

// The test's line of a test's file.
enum TestColumn {
    TTime,
    TOffset,
    TMachine,
    TLogin,
    TName,
    TGroup,
    TProgram,
    TTopic,
    TTopicTitle,
    TQuestions,
    TPoints,
    TMaxPoints,
    TPercent,
    TGrade,
    TDuration,
    TEnd,
    // Stands last, so its value is the number of columns before it, 16, which fieldsOf() demands
    // of the test's line. A new column belongs above it.
    TestColumnCount
};
// The columns' names here, and the ways a test ends below, are the files' own: they are written
// and read back, as a table's field names are, so they stay with the format and not in the
// catalogue of wordings.
const QStringList& testColumns() {
    // Same order as TestColumn. These texts also identify the file: after a change to one of them,
    // resultsFileKind() no longer takes files written with the former header for test files.
    static const QStringList columns{
        QStringLiteral("Időpont"),     QStringLiteral("UTC-eltérés"), QStringLiteral("Gép"),
        QStringLiteral("Felhasználó"), QStringLiteral("Név"),         QStringLiteral("Osztály"),
        QStringLiteral("Program"),     QStringLiteral("Téma"),        QStringLiteral("Témakör"),
        QStringLiteral("Kérdések"),    QStringLiteral("Pont"),        QStringLiteral("Max. pont"),
        QStringLiteral("Százalék"),    QStringLiteral("Jegy"),        QStringLiteral("Idő"),
        QStringLiteral("Befejezés"),
    };
    return columns;
}

// A question's line of a test's file.
enum QuestionColumn {
    QNumber,
    QRecord,
    QText,
    QRightAnswer,
    QAnswer,
    QRight,
    QPoints,
    QWorth,
    // Eight columns, the exact count parseQuestionLine() asks for.
    QuestionColumnCount
};
const QStringList& questionColumns() {
    static const QStringList columns{
        QStringLiteral("Sorszám"),       QStringLiteral("Rekord"),    QStringLiteral("Kérdés"),
        QStringLiteral("Helyes válasz"), QStringLiteral("Válasz"),    QStringLiteral("Helyes"),
        QStringLiteral("Pont"),          QStringLiteral("Max. pont"),
    };
    return columns;
}

// A line of an earlier version's machine file.
enum MachineColumn {
    // This layout has no columns for name, group or UTC offset; the offset is part of the time
    // field itself, as isoTime() requires.
    MTime,
    MMachine,
    MLogin,
    MProgram,
    MTopic,
    MTopicTitle,
    MQuestions,
    MPoints,
    MMaxPoints,
    MPercent,
    MGrade,
    MDuration,
    MEnd,
    MachineColumnCount
};
const QStringList& machineColumns() {
    static const QStringList columns{
        QStringLiteral("Időpont"),   QStringLiteral("Gép"),  QStringLiteral("Felhasználó"),
        QStringLiteral("Program"),   QStringLiteral("Téma"), QStringLiteral("Témakör"),
        QStringLiteral("Kérdések"),  QStringLiteral("Pont"), QStringLiteral("Max. pont"),
        QStringLiteral("Százalék"),  QStringLiteral("Jegy"), QStringLiteral("Idő"),
        QStringLiteral("Befejezés"),
    };
    return columns;
}

// ---- reading fields ---------------------------------------------------------------------------

std::optional<QString> utf8(const QByteArray& bytes) {
    // Stateless makes a multi-byte character cut off at the end of the field an error, instead of
    // leaving it pending for a next call that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The fields of one line, exactly `count` of them, as text; or what is wrong with the line.
std::variant<QStringList, QString> fieldsOf(QByteArrayView line, qsizetype count) {
    // Splitting works on the raw bytes before decoding. That cannot cut a character in two,
    // because in UTF-8 the byte of a semicolon never occurs inside a longer sequence.
    auto split = csv::splitLine(line, kSeparator);
    if (auto* problem = std::get_if<const ErrorKind*>(&split))
        return render(**problem, {});
    const std::vector<QByteArray>& raw = std::get<std::vector<QByteArray>>(split);
    // The exact count is what lets the callers index the list with their column enumerators
    // without checking bounds again.
    if (qsizetype(raw.size()) != count)
        return render(msg::ResultsFieldCount,
                      {QString::number(count), QString::number(raw.size())});
    QStringList f;
    for (const QByteArray& bytes : raw) {
        const auto text = utf8(bytes);
        if (!text)
            return render(msg::ResultsNotUtf8, {});
        f << *text;
    }
    return f;
}

// A whole number as a record writes it: digits, optionally a leading minus.
std::optional<int> wholeNumber(const QString& text) {
    // Nine digits at most keep the value within a 32-bit int: 999999999 fits, while ten digits
    // might not. An empty field, a plus sign or a space is refused.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

std::optional<QDateTime> isoTime(const QString& text) {
    // The shape is checked first because Qt's ISO parser also takes other forms, such as a time
    // without an offset. The validity check after it catches what the shape lets through, such as
    // month 13.
    static const QRegularExpression shape(QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// Reads what utcOffsetText() writes, as seconds east of UTC: "+01:30" gives 3600 + 1800 = 5400,
// and "-01:30" gives -5400. The sign is captured apart from the hours so that it also holds for
// "-00:30", where the hours alone are zero.
std::optional<int> offsetSeconds(const QString& text) {
    static const QRegularExpression shape(QStringLiteral("^([+-])([0-9]{2}):([0-5][0-9])$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch() || m.captured(2).toInt() > 14)
        return std::nullopt;
    const int seconds = m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60;
    return m.captured(1) == QLatin1String("-") ? -seconds : seconds;
}

std::optional<QDateTime> spreadsheetTimeWithOffset(const QString& time, const QString& offset) {
    static const QRegularExpression shape(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    const auto seconds = offsetSeconds(offset);
    if (!seconds || !shape.match(time).hasMatch())
        return std::nullopt;
    // The shape has fixed the positions: ten characters of date, one space, then the clock from
    // index 11.
    const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime clock = QTime::fromString(time.mid(11), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !clock.isValid())
        return std::nullopt;
    // The offset read from the file is kept with the time, so the instant does not depend on the
    // time zone of the machine reading it.
    return QDateTime(day, clock, Qt::OffsetFromUTC, *seconds);
}

// The inverse of durationText(): "1:02:05" gives 3600 + 120 + 5 = 3725. Minutes and seconds must
// have two digits and stay below 60; hours may run to four digits, which still fits an int.
std::optional<int> durationSeconds(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^([0-9]{1,4}):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

// `c` indexes both the names and the fields, so it may be called only after fieldsOf() has
// confirmed the count for that same set of columns.
QString wrongField(const QStringList& columns, const QStringList& f, int c) {
    return render(msg::ResultsFieldFaulty, {columns[c], f[c]});
}

// Where the test's own fields stand in a line; the time is read by the caller.
struct TestFieldPlaces {
    // Lets readTestFields() serve both layouts. The callers fill it by position in braces, so
    // reordering these members would silently swap columns. Name and group are left out because
    // machine files lack them.
    int machine, login, program, topic, topicTitle, questions, points, maxPoints, percent, grade,
        duration, end;
};

// Reads the fields every kind of file holds for a test; nullopt with `problem` set on a fault.
bool readTestFields(const QStringList& columns, const QStringList& f, const TestFieldPlaces& at,
                    TestResult& r, QString& problem) {
    // These three must hold more than spaces. The login is not among them and may be empty.
    for (int c : {at.machine, at.program, at.grade})
        if (f[c].trimmed().isEmpty()) {
            problem = wrongField(columns, f, c);
            return false;
        }
    // `r` is filled as the checks go along, so after a false return it may be half set and the
    // callers drop it.
    r.machine = f[at.machine];
    r.login = f[at.login];
    r.program = f[at.program];
    r.topicTitle = f[at.topicTitle];

    // The two arrays are paired by index: the number read from numberColumns[i] goes to the target
    // of numbers[i], so both must list the fields in the same order.
    int* const numbers[] = {&r.topic, &r.questions, &r.points, &r.maxPoints, &r.percent};
    const int numberColumns[] = {at.topic, at.questions, at.points, at.maxPoints, at.percent};
    for (std::size_t i = 0; i < std::size(numberColumns); ++i) {
        const auto n = wholeNumber(f[numberColumns[i]]);
        if (!n) {
            problem = wrongField(columns, f, numberColumns[i]);
            return false;
        }
        *numbers[i] = *n;
    }
    static const QRegularExpression gradeShape(QStringLiteral("^[1-5]$"));
    if (!gradeShape.match(f[at.grade]).hasMatch()) {
        problem = wrongField(columns, f, at.grade);
        return false;
    }
    r.grade = f[at.grade];
    // An empty field means no duration was recorded and leaves secondsUsed unset; a field with
    // text that is no duration is a fault.
    if (!f[at.duration].isEmpty()) {
        r.secondsUsed = durationSeconds(f[at.duration]);
        if (!r.secondsUsed) {
            problem = wrongField(columns, f, at.duration);
            return false;
        }
    }
    const auto end = testEndFromText(f[at.end]);
    if (!end) {
        problem = wrongField(columns, f, at.end);
        return false;
    }
    r.end = *end;
    return true;
}

// Same order as TestColumn and testColumns(), since parseTestFile() finds each value by its
// position alone.
QStringList testFields(const TestResult& r) {
    return {
        spreadsheetTime(r.when),
        utcOffsetText(r.when),
        r.machine,
        r.login,
        r.name,
        r.group,
        r.program,
        QString::number(r.topic),
        r.topicTitle,
        QString::number(r.questions),
        QString::number(r.points),
        QString::number(r.maxPoints),
        QString::number(r.percent),
        r.grade,
        r.secondsUsed ? durationText(*r.secondsUsed) : QString(),
        testEndText(r.end),
    };
}

std::variant<AskedQuestion, QString> parseQuestionLine(QByteArrayView line, int number) {
    auto fields = fieldsOf(line, QuestionColumnCount);
    if (auto* problem = std::get_if<QString>(&fields))
        return *problem;
    const QStringList& f = std::get<QStringList>(fields);
    const auto wrong = [&f](int c) { return wrongField(questionColumns(), f, c); };
    // `number` is the place this line should have, so a missing, doubled or swapped question line
    // is noticed. An unreadable number is an empty optional, which never equals it.
    if (wholeNumber(f[QNumber]) != number)
        return wrong(QNumber);
    AskedQuestion q;
    const auto record = wholeNumber(f[QRecord]);
    // Record numbers count from 1, so zero is as wrong as text.
    if (!record || *record < 1)
        return wrong(QRecord);
    q.record = *record;
    q.text = f[QText];
    q.rightAnswer = f[QRightAnswer];
    q.answer = f[QAnswer];
    // Just the two words yesNo() writes are accepted; anything else is a fault rather than a
    // silent "no".
    if (f[QRight] != yesNo(true) && f[QRight] != yesNo(false))
        return wrong(QRight);
    q.right = f[QRight] == yesNo(true);
    const auto points = wholeNumber(f[QPoints]);
    const auto worth = wholeNumber(f[QWorth]);
    // Must come before the check of the worth, which reads *points. Together they ensure 0 <=
    // points <= worth.
    if (!points || *points < 0)
        return wrong(QPoints);
    if (!worth || *worth < *points)
        return wrong(QWorth);
    q.points = *points;
    q.worth = *worth;
    return q;
}

} // namespace

// These wordings are stored in the files and read back by testEndFromText(), so changing one makes
// files that hold the former wording unreadable.
QString testEndText(TestEnd end) {
    switch (end) {
    case TestEnd::LastQuestion:
        return QStringLiteral("utolsó kérdés");
    case TestEnd::EarlyGrade:
        return QStringLiteral("korán befejezte");
    case TestEnd::TimeLimit:
        return QStringLiteral("időkorlát");
    }
    return {};
}

std::optional<TestEnd> testEndFromText(QStringView text) {
    // Compares with testEndText() itself, so each wording is spelled once. A new TestEnd value
    // must be added to this list too, or files written with it would be refused when read.
    for (TestEnd e : {TestEnd::LastQuestion, TestEnd::EarlyGrade, TestEnd::TimeLimit})
        if (text == testEndText(e))
            return e;
    return std::nullopt;
}

// Line breaks are removed from each field before the line is built. parseTestFile() relies on
// this, as it cuts the file at each line feed without regard to quoting.
QByteArray csvLine(const QStringList& fields) {
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& f : fields)
        cells << oneLine(f);
    return csv::line(cells, kSeparator);
}

// Gives the clock time without its offset; utcOffsetText() supplies the other half, and reading
// needs both to restore the instant.
QString spreadsheetTime(const QDateTime& time) {
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString utcOffsetText(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    // The sign is set aside and written by itself, because whole hours would lose it: -1800
    // seconds is 30 minutes, 0 hours, and must come out as "-00:30".
    const int minutes = std::abs(offset) / 60;
    return (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Hours are neither padded nor turned into days: 3725 gives "1:02:05" and 90000 gives "25:00:00".
QString durationText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The words are part of the file format, since parseQuestionLine() compares the field with them.
QString yesNo(bool yes) {
    return yes ? QStringLiteral("igen") : QStringLiteral("nem");
}

// The layout is the mark, the test's header, the test's line, an empty line, the question header,
// then one line per question numbered from 1. parseTestFile() expects these at fixed places, so
// both must change together.
QByteArray testFileBytes(const TestResult& r) {
    QByteArray bytes = csv::kUtf8Mark.toByteArray() + csvLine(testColumns()) +
                       csvLine(testFields(r)) + QByteArrayLiteral("\r\n") +
                       csvLine(questionColumns());
    int number = 0;
    for (const AskedQuestion& q : r.asked)
        bytes += csvLine({QString::number(++number), QString::number(q.record), q.text,
                          q.rightAnswer, q.answer, yesNo(q.right), QString::number(q.points),
                          QString::number(q.worth)});
    return bytes;
}

// `firstLine` must come without the byte-order mark and the line ending, because it is compared
// whole with headers that have neither.
ResultsFileKind resultsFileKind(QByteArrayView firstLine) {
    static const QByteArray test = headerLine(testColumns());
    if (firstLine == test)
        return ResultsFileKind::Test;
    if (isMachineFileHeader(firstLine))
        return ResultsFileKind::Machine;
    return ResultsFileKind::Foreign;
}

std::variant<TestResult, FileFault> parseTestFile(QByteArrayView bytes) {
    if (bytes.startsWith(csv::kUtf8Mark))
        bytes = bytes.sliced(csv::kUtf8Mark.size());
    QList<QByteArrayView> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        // An unfinished last line is still collected, so the count of lines in the fault below
        // points at it.
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = bytes.sliced(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << line;
        // Steps over the line feed. When that was the last byte the loop ends, so "a\r\nb\r\n"
        // gives two lines and no empty third.
        start = end + 1;
    }
    // A file is written whole and renamed into place: every line ends, the last one too.
    if (!bytes.endsWith('\n'))
        return FileFault{int(lines.size()), render(msg::ResultsFileCutShort, {})};
    // Four lines are the least a file can have: two headers, the test's line and the empty one.
    // The size is tested first, which makes lines[0] to lines[3] valid to read here and below; a
    // test without questions passes.
    if (lines.size() < 4 || resultsFileKind(lines[0]) != ResultsFileKind::Test)
        return FileFault{1, render(msg::ResultsFileForeign, {})};

    auto fields = fieldsOf(lines[1], TestColumnCount);
    if (auto* problem = std::get_if<QString>(&fields))
        return FileFault{2, *problem};
    const QStringList& f = std::get<QStringList>(fields);
    TestResult r;
    // Time and offset are judged together as one instant; when that fails, an empty offset is
    // named as the faulty field, and otherwise the time is.
    const auto when = spreadsheetTimeWithOffset(f[TTime], f[TOffset]);
    if (!when)
        return FileFault{2, wrongField(testColumns(), f, f[TOffset].isEmpty() ? TOffset : TTime)};
    r.when = *when;
    QString problem;
    if (!readTestFields(testColumns(), f,
                        {TMachine, TLogin, TProgram, TTopic, TTopicTitle, TQuestions, TPoints,
                         TMaxPoints, TPercent, TGrade, TDuration, TEnd},
                        r, problem))
        return FileFault{2, problem};
    // Set here and not in readTestFields(), which knows only the fields both kinds of file have.
    // Either may be empty.
    r.name = f[TName];
    r.group = f[TGroup];

    if (!lines[2].isEmpty())
        return FileFault{3, render(msg::ResultsLineNotEmpty, {})};
    if (lines[3] != headerLine(questionColumns()))
        return FileFault{4, render(msg::ResultsQuestionHeader, {})};
    for (qsizetype i = 4; i < lines.size(); ++i) {
        // Index 4 is the fifth line and should hold question 1, hence i - 3 for the number
        // expected and i + 1 for the line reported.
        auto q = parseQuestionLine(lines[i], int(i - 3));
        if (auto* fault = std::get_if<QString>(&q))
            return FileFault{int(i + 1), *fault};
        r.asked.push_back(std::get<AskedQuestion>(std::move(q)));
    }
    return r;
}

bool isMachineFileHeader(QByteArrayView line) {
    // The expected bytes are built once and kept, as this may be asked for many files.
    static const QByteArray expected = headerLine(machineColumns());
    return line == expected;
}

// Takes one line without its ending and returns a bare message on a fault, since it does not know
// which line of the file it was given. The result has no name, group or asked questions, as this
// layout does not hold them.
std::variant<TestResult, QString> parseMachineFileLine(QByteArrayView line) {
    auto fields = fieldsOf(line, MachineColumnCount);
    if (auto* problem = std::get_if<QString>(&fields))
        return *problem;
    const QStringList& f = std::get<QStringList>(fields);
    TestResult r;
    const auto when = isoTime(f[MTime]);
    if (!when)
        return wrongField(machineColumns(), f, MTime);
    r.when = *when;
    QString problem;
    if (!readTestFields(machineColumns(), f,
                        {MMachine, MLogin, MProgram, MTopic, MTopicTitle, MQuestions, MPoints,
                         MMaxPoints, MPercent, MGrade, MDuration, MEnd},
                        r, problem))
        return problem;
    return r;
}

} // namespace kviz
