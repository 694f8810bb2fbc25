// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuideWindow.h"

#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>

namespace kviz::editor {

// Shows a Markdown guide from the program's own resources in a text browser that fills a plain
// widget. The constructor loads the text once and derives a first size from the font; each show
// then cuts that size to the screen and shifts the window until its frame lies inside. Escape
// closes it, and other keys go on to the base class.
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
    const int line = fontMetrics().lineSpacing();
    resize(50 * fontMetrics().averageCharWidth() + 200, 36 * line);
}

void GuideWindow::keyPressEvent(QKeyEvent* event) {
    // Closed with Escape, as a help window is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GuideWindow::showEvent(QShowEvent* event) {
    // Whole on the screen it opens on, frame and title included: on a laptop's 768 pixels too.
    const QRect room = screen()->availableGeometry();
    // What the frame adds around the contents. resize() counts the contents alone, so this comes
    // off the room as well.
    const QSize frame = frameGeometry().size() - size();
    const QSize most = room.size() - frame - QSize(16, 16);
    resize(size().boundedTo(most));
    QRect place = frameGeometry();
    // std::clamp needs its lower bound not to exceed the upper one; the 16 pixels spared above
    // leave room for that.
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height()));
    move(place.topLeft());
    QWidget::showEvent(event);
}

} // namespace kviz::editor
