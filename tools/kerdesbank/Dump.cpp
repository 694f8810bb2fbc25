// SPDX-License-Identifier: GPL-3.0-or-later
// kerdesbank dump: every fact and value of a table, one a line, so that anyone can compare this
// reader with another one.
#include "CommandLine.h"
#include "Commands.h"
#include "KerdesbankMessages.h"

#include "Error.h"
#include "ParadoxQuestionSource.h"
#include "Tabla.h"
#include "paradox/ParadoxTable.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QTime>

#include <cmath>

namespace kviz::kerdesbank {

namespace {

using paradox::FieldType;

// Day 1 of Paradox dates is 0001-01-01 of the proleptic Gregorian calendar.
constexpr qint64 kJulianDayBeforeDay1 = 1721425;
constexpr qint64 kMsPerDay = 86400000;

QString plainNumber(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QString dateText(qint64 days) {
    const QDate d = QDate::fromJulianDay(days + kJulianDayBeforeDay1);
    return d.isValid() ? d.toString(Qt::ISODate) : QStringLiteral("?");
}

QString timeText(qint64 ms) {
    const QTime t = QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
    return (ms >= 0 && ms < kMsPerDay && t.isValid()) ? t.toString(QStringLiteral("HH:mm:ss.zzz"))
                                                      : QStringLiteral("?");
}

QString blobText(const QByteArray& bytes) {
    return render(
        msg::DumpBlob,
        {QString::number(bytes.size()),
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())});
}

// A memo's text on one line: line breaks and backslashes written as \n, \r and \\.
QString oneLine(QString text) {
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\n'), QLatin1String("\\n"))
        .replace(QLatin1Char('\r'), QLatin1String("\\r"));
}

QString valueText(const paradox::Table& t, std::int32_t row, int col) {
    const paradox::Field& f = t.fields()[static_cast<std::size_t>(col)];
    switch (f.type) {
    case FieldType::Alpha:
        return t.alpha(row, col);
    case FieldType::Number:
    case FieldType::Currency: {
        const auto v = t.number(row, col);
        return v ? plainNumber(*v) : QString();
    }
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoIncrement: {
        const auto v = t.integer(row, col);
        return v ? QString::number(*v) : QString();
    }
    case FieldType::Logical: {
        const auto v = t.integer(row, col);
        return v ? render(*v ? msg::DumpTrue : msg::DumpFalse, {}) : QString();
    }
    case FieldType::Date: {
        const auto v = t.integer(row, col);
        return v ? QStringLiteral("%1 (%2)").arg(*v).arg(dateText(*v)) : QString();
    }
    case FieldType::Time: {
        const auto v = t.integer(row, col);
        return v ? QStringLiteral("%1 (%2)").arg(*v).arg(timeText(*v)) : QString();
    }
    case FieldType::Timestamp: {
        const auto v = t.number(row, col);
        if (!v)
            return {};
        const double days = std::floor(*v / double(kMsPerDay));
        QString when = QStringLiteral("?");
        if (std::isfinite(days) && std::abs(days) < 1e7)
            when = dateText(qint64(days)) + QLatin1Char(' ') +
                   timeText(qint64(*v - days * double(kMsPerDay)));
        return QStringLiteral("%1 (%2)").arg(plainNumber(*v), when);
    }
    case FieldType::Bcd:
        return t.bcd(row, col).value_or(QString());
    case FieldType::Bytes:
        return t.isNull(row, col) ? QString() : QString::fromLatin1(t.raw(row, col).toHex());
    case FieldType::Graphic: {
        if (t.isNull(row, col))
            return {};
        return blobText(stripPictureHeader(t.blob(row, col)));
    }
    case FieldType::Memo:
    case FieldType::FormattedMemo:
        return t.isNull(row, col) ? QString() : oneLine(t.memoText(row, col));
    case FieldType::Blob:
    case FieldType::Ole:
        return t.isNull(row, col) ? QString() : blobText(t.blob(row, col));
    }
    return {};
}

} // namespace

int dumpCommand(const QStringList& arguments) {
    const auto args =
        parseCommandArgs(QStringLiteral("dump"), arguments, {{QStringLiteral("codepage")}, {}, 1});
    if (!args)
        return 2;
    const auto codepage = codepageOption(*args);
    if (!codepage)
        return 2;
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString dbPath = args->positional.front();
    std::unique_ptr<paradox::Table> table;
    try {
        table = paradox::Table::open(dbPath, findBlobFile(dbPath), *codepage);
    } catch (const Error& e) {
        err << e.message() << '\n';
        return 1;
    }
    const paradox::Header& h = table->header();
    const auto line = [&out](const ErrorKind& kind, const QStringList& values) {
        out << render(kind, values) << '\n';
    };
    line(msg::DumpFile, {dbPath});
    line(msg::DumpVersion,
         {h.versionText(), QStringLiteral("%1").arg(h.versionByte, 2, 16, QLatin1Char('0'))});
    line(msg::DumpKeyed, {render(h.fileType == 0 ? msg::DumpYes : msg::DumpNo, {})});
    if (h.headerCodePage > 0)
        line(msg::DumpCodePage, {QString::number(h.headerCodePage)});
    else
        line(msg::DumpNoCodePage, {QString::number(h.codePage)});
    line(msg::DumpRecords, {QString::number(table->recordCount())});
    line(msg::DumpBlockSize, {QString::number(h.blockSize)});
    line(msg::DumpFields, {QString::number(table->fields().size())});
    for (std::size_t i = 0; i < table->fields().size(); ++i) {
        const paradox::Field& f = table->fields()[i];
        int shownSize = f.size;
        if (paradox::isBlobType(f.type))
            shownSize = f.size - 10;
        else if (f.type == FieldType::Bcd)
            shownSize = f.decimals;
        line(msg::DumpField, {QString::number(i + 1), f.name, paradox::fieldTypeCode(f.type),
                              QString::number(shownSize)});
    }
    int failures = 0;
    for (std::int32_t row = 0; row < table->recordCount(); ++row) {
        line(msg::DumpRecord, {QString::number(row + 1)});
        for (int col = 0; col < static_cast<int>(table->fields().size()); ++col) {
            const QString& name = table->fields()[static_cast<std::size_t>(col)].name;
            try {
                const QString v = valueText(*table, row, col);
                out << name << ':' << (v.isEmpty() ? QString() : QLatin1Char(' ') + v) << '\n';
            } catch (const Error& e) {
                line(msg::DumpValueUnreadable, {name, e.message()});
                ++failures;
            }
        }
    }
    out.flush();
    if (failures > 0) {
        err << render(msg::ValuesUnreadable, {QString::number(failures)}) << '\n';
        return 1;
    }
    return 0;
}

} // namespace kviz::kerdesbank
