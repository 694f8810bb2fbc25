#include "ResultCsv.h"

#include "Csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace kviz {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
constexpr char kSeparator = ';';

// A record is always exactly one line: line breaks in a field become spaces.
QString oneLine(QString field) {
    field.replace(QLatin1String("\r\n"), QLatin1String(" "));
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return field;
}

std::optional<QString> utf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// A whole number written as a record writes it: digits, optionally a leading minus.
std::optional<int> wholeNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

std::optional<QDateTime> isoTime(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<int> durationSeconds(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral("^([0-9]{1,4}):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 3600 + m.captured(2).toInt() * 60 + m.captured(3).toInt();
}

enum Column {
    Time,
    Machine,
    Login,
    Program,
    Topic,
    TopicTitle,
    Questions,
    Points,
    MaxPoints,
    Percent,
    Grade,
    Duration,
    End,
    ColumnCount
};

} // namespace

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
    for (TestEnd e : {TestEnd::LastQuestion, TestEnd::EarlyGrade, TestEnd::TimeLimit})
        if (text == testEndText(e))
            return e;
    return std::nullopt;
}

const QStringList& resultColumns() {
    static const QStringList columns{
        QStringLiteral("Időpont"),   QStringLiteral("Gép"),  QStringLiteral("Felhasználó"),
        QStringLiteral("Program"),   QStringLiteral("Téma"), QStringLiteral("Témakör"),
        QStringLiteral("Kérdések"),  QStringLiteral("Pont"), QStringLiteral("Max. pont"),
        QStringLiteral("Százalék"),  QStringLiteral("Jegy"), QStringLiteral("Idő"),
        QStringLiteral("Befejezés"),
    };
    return columns;
}

QByteArray csvLine(const QStringList& fields) {
    QStringList cells;
    cells.reserve(fields.size());
    for (const QString& f : fields)
        cells << oneLine(f);
    return csv::line(cells, kSeparator);
}

QByteArray resultsFileStart() {
    return csv::kUtf8Mark.toByteArray() + csvLine(resultColumns());
}

QString isoLocalTime(const QDateTime& time) {
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
           (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString durationText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QByteArray resultLine(const TestResult& r) {
    return csvLine({
        isoLocalTime(r.when),
        r.machine,
        r.login,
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
    });
}

bool isResultsHeader(QByteArrayView line) {
    QByteArray expected = csvLine(resultColumns());
    expected.chop(kLineEnd.size());
    return line == expected;
}

std::variant<TestResult, QString> parseResultLine(QByteArrayView line) {
    auto split = csv::splitLine(line, kSeparator);
    if (auto* problem = std::get_if<const ErrorKind*>(&split))
        return render(**problem, {});
    const std::vector<QByteArray>& raw = std::get<std::vector<QByteArray>>(split);
    if (raw.size() != ColumnCount)
        return QStringLiteral("%1 mező helyett %2").arg(int(ColumnCount)).arg(raw.size());
    QStringList f;
    for (const QByteArray& bytes : raw) {
        const auto text = utf8(bytes);
        if (!text)
            return QStringLiteral("nem UTF-8 szöveg");
        f << *text;
    }

    const auto wrong = [&f](Column c) {
        return QStringLiteral("hibás „%1” mező: „%2”").arg(resultColumns()[c], f[c]);
    };
    TestResult r;
    const auto when = isoTime(f[Time]);
    if (!when)
        return wrong(Time);
    r.when = *when;
    for (Column c : {Machine, Program, Grade})
        if (f[c].trimmed().isEmpty())
            return wrong(c);
    r.machine = f[Machine];
    r.login = f[Login];
    r.program = f[Program];
    r.topicTitle = f[TopicTitle];

    int* const numbers[] = {&r.topic, &r.questions, &r.points, &r.maxPoints, &r.percent};
    const Column numberColumns[] = {Topic, Questions, Points, MaxPoints, Percent};
    for (std::size_t i = 0; i < std::size(numberColumns); ++i) {
        const auto n = wholeNumber(f[numberColumns[i]]);
        if (!n)
            return wrong(numberColumns[i]);
        *numbers[i] = *n;
    }
    static const QRegularExpression gradeShape(QStringLiteral("^[1-5]$"));
    if (!gradeShape.match(f[Grade]).hasMatch())
        return wrong(Grade);
    r.grade = f[Grade];
    if (!f[Duration].isEmpty()) {
        r.secondsUsed = durationSeconds(f[Duration]);
        if (!r.secondsUsed)
            return wrong(Duration);
    }
    const auto end = testEndFromText(f[End]);
    if (!end)
        return wrong(End);
    r.end = *end;
    return r;
}

} // namespace kviz
