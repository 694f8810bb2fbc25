// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperTest.h"

#include "BankError.h"
#include "BankMessages.h"
#include "Paths.h"
#include "PictureCheck.h"
#include "QuestionRules.h"
#include "SystemErrors.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <numeric>

namespace kviz::bank {

namespace {

// Picks questions from a bank and prints them as a PDF test with an answer key. The selection
// works on row indexes and returns copies of the records; the writer builds one HTML string from
// them and lets QTextDocument lay it out through QPdfWriter. Questions are numbered by their place
// in the list, and the key repeats that numbering, so both loops must walk the same list in the
// same order.
QString escaped(const QString& text) {
    // Escaping comes first, or the br tags would be escaped too; CRLF goes before LF, or its CR
    // would stay behind.
    return text.toHtmlEscaped()
        .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
        .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString topicCaption(const Profile& profile, int topic) {
    const TopicButton* button = profile.topicButton(topic);
    return button ? button->title : QString::number(topic);
}

// The right answer as the key gives it: the letter, or the text to type.
QString rightAnswer(const QuestionRecord& q) {
    if (q.valasz && isTypedQuestion(*q.valasz))
        return q.szoveg;
    // The range is checked before the cast, and the last comparison refuses fractions: 3.0 gives
    // the letter of option 3, while 2.5 or no value gives the question mark.
    if (q.feladat && *q.feladat >= 1 && *q.feladat <= kMostLetters && *q.feladat == int(*q.feladat))
        return QString(optionLetter(int(*q.feladat)));
    return QStringLiteral("?");
}

} // namespace

std::vector<QuestionRecord> paperTestQuestions(const std::vector<QuestionRecord>& bank,
                                               const PaperTestChoice& choice,
                                               std::mt19937& random) {
    std::vector<std::size_t> rows;
    // A record with no tema equals no chosen topic, so it is left out unless all topics are
    // wanted.
    for (std::size_t i = 0; i < bank.size(); ++i)
        if (!choice.topic || bank[i].tema == double(*choice.topic))
            rows.push_back(i);
    if (choice.questions > 0 && std::size_t(choice.questions) < rows.size()) {
        // Shuffle, cut, then sort back into bank order: rows 0 to 4 shuffled to 3 0 4 1 2, with
        // two wanted, become 3 0 and then 0 3.
        std::shuffle(rows.begin(), rows.end(), random);
        rows.resize(std::size_t(choice.questions));
        std::sort(rows.begin(), rows.end());
    }
    std::vector<QuestionRecord> out;
    out.reserve(rows.size());
    for (const std::size_t i : rows)
        out.push_back(bank[i]);
    return out;
}

void writePaperTest(const QString& pdfPath, const std::vector<QuestionRecord>& questions,
                    const Profile& profile, const PaperTestChoice& choice) {
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    const QString topic = choice.topic ? topicCaption(profile, *choice.topic) : QString();
    QString html =
        QStringLiteral("<h2>%1</h2>")
            .arg(escaped(render(topic.isEmpty() ? msg::PaperTestTitle : msg::PaperTestTitleOfTopic,
                                {profile.program, QString::number(profile.grade), topic})));
    html += QStringLiteral("<p>%1</p><hr>").arg(escaped(render(msg::PaperTestNameLine, {})));
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const QuestionRecord& q = questions[i];
        // The number is filled in before the text, so a "%1" inside a question is not taken for a
        // placeholder.
        html += QStringLiteral("<p style=\"margin-top:14px\"><b>%1.</b> %2</p>")
                    .arg(i + 1)
                    .arg(escaped(q.memo));
        const QByteArray picture = stripPictureHeader(q.kep);
        if (!picture.isEmpty()) {
            const QImage image = QImage::fromData(picture);
            if (!image.isNull()) {
                // The document finds the image by this name, so the img tag must use the same one;
                // the number keeps it unique per question.
                const QUrl name(QStringLiteral("kep:%1").arg(i + 1));
                doc.addResource(QTextDocument::ImageResource, name, image);
                html += QStringLiteral("<p><img src=\"%1\" alt=\"%2\"></p>")
                            .arg(name.toString(), q.kepLeiras.toHtmlEscaped());
            }
        }
        if (q.valasz && isTypedQuestion(*q.valasz)) {
            html += QStringLiteral("<p>%1 ______________________________</p>")
                        .arg(escaped(render(msg::PaperTestAnswer, {})));
        } else {
            // A valasz of 3 gives three boxes, a missing one gives four; the clamp keeps at least
            // one box and at most kMostLetters.
            const int offered = q.valasz ? std::clamp(int(*q.valasz), 1, kMostLetters) : 4;
            QStringList boxes;
            for (int option = 1; option <= offered; ++option)
                boxes << QStringLiteral("\u2610 %1").arg(optionLetter(option));
            html += QStringLiteral("<p>%1 %2</p>")
                        .arg(escaped(render(msg::PaperTestMark, {})),
                             boxes.join(QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")));
        }
    }
    // The key on a page of its own, so the test can be copied without it.
    html +=
        QStringLiteral("<h2 style=\"page-break-before: always\">%1</h2><table cellpadding=\"3\">")
            .arg(escaped(render(msg::PaperTestKey, {})));
    for (std::size_t i = 0; i < questions.size(); ++i)
        html += QStringLiteral("<tr><td align=\"right\"><b>%1.</b></td><td>%2</td></tr>")
                    .arg(i + 1)
                    .arg(escaped(rightAnswer(questions[i])));
    html += QStringLiteral("</table>");
    doc.setHtml(html);

    QFile file(pdfPath);
    // Cleared so that an older error is not reported as the cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw unwritableFile(pdfPath, fileCause(file, errno));
    {
        // The writer is destroyed at the end of this block, before the file is checked, so its
        // last output is covered by that check.
        QPdfWriter pdf(&file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        pdf.setResolution(300);
        pdf.setTitle(
            render(msg::PaperTestTitle, {profile.program, QString::number(profile.grade)}));
        pdf.setCreator(QStringLiteral("kerdesbank"));
        doc.print(&pdf);
    }
    // Printing returns no result, so write errors show up only here; flush forces out buffered
    // bytes that could still fail, as on a full disk.
    if (file.error() != QFileDevice::NoError || !file.flush())
        throw unwritableFile(pdfPath, fileCause(file, errno));
}

} // namespace kviz::bank
