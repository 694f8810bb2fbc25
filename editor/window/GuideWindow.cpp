// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuideWindow.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kviz::editor {

// Fills a read-only Markdown viewer once from a resource built into the program; web links open in
// the system's browser, and a resource that cannot be opened leaves the viewer empty.
GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent), text_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Útmutató – Kérdésszerkesztő"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    text_->setAccessibleName(QStringLiteral("Útmutató"));
    text_->setOpenExternalLinks(true);
    QFile guide(QStringLiteral(":/kviz/utmutato.md"));
    if (guide.open(QIODevice::ReadOnly))
        text_->setMarkdown(QString::fromUtf8(guide.readAll()));
    // Measured by the font, so larger text gets a larger window.
    const int line = fontMetrics().lineSpacing();
    resize(50 * fontMetrics().averageCharWidth() + 200, 36 * line);
}

} // namespace kviz::editor
