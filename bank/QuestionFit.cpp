// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionFit.h"

#include "ControlNames.h"
#include "Looks.h"
#include "ScreenFonts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTextLayout>

#include <unordered_map>

namespace kviz::bank {

namespace {

// The question view is a plain-text box of the default style: a one-pixel frame, then the
// document's four-pixel margin left, right and above the text. Below, the text runs on to the
// frame: a line shows whole when it ends there.
constexpr int kFrame = 1;
constexpr int kDocumentMargin = 4;

// Texts measured before, by program and text. The editor checks the whole bank after every
// keystroke; laying out 10 000 unchanged texts again each time made typing lag. Bounded, as a
// long editing session makes a new text with every keystroke.
constexpr std::size_t kMeasuredTextsKept = 50000;

std::optional<TextFit> measureQuestionText(const QString& text, const Profile& profile) {
    const ControlLook* view = looksFor(profile).find(ctl::DBMemo1);
    if (!view)
        return std::nullopt;
    installScreenFonts();
    const QFont font = screenFont(view->font);
    const qreal width = view->rect.width() - 2 * (kFrame + kDocumentMargin);

    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    const qreal viewHeight = view->rect.height() - 2 * kFrame - kDocumentMargin;
    qreal height = 0;
    TextFit fit;
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : plain.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            height += line.height();
            ++fit.lines;
            if (height <= viewHeight)
                ++fit.visibleLines;
        }
        layout.endLayout();
    }
    return fit;
}

} // namespace

std::optional<TextFit> questionTextFit(const QString& text, const Profile& profile) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    thread_local std::unordered_map<QString, std::optional<TextFit>> measured;
    QString key = profile.program + QChar(0) + text;
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    if (measured.size() >= kMeasuredTextsKept)
        measured.clear();
    const std::optional<TextFit> fit = measureQuestionText(text, profile);
    measured.emplace(std::move(key), fit);
    return fit;
}

} // namespace kviz::bank
