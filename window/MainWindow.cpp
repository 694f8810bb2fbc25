// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindow.h"

#include "AccessibleNames.h"
#include "BitButton.h"
#include "ControlNames.h"
#include "Dispatch.h"
#include "Glyphs.h"
#include "ScreenFonts.h"
#include "SpokenStatus.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

// Resources of a static library must be registered by name, from the global namespace.
static void initViewResources() {
    Q_INIT_RESOURCE(window);
}

namespace kviz {

namespace {

QColor rgb(quint32 value) {
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// Colours a control for the states the pupil sees it in; disabled buttons keep the style's grey.
void paint(QWidget* w, QPalette::ColorRole textRole, QPalette::ColorRole backgroundRole,
           const ControlLook& look) {
    QPalette palette = w->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, textRole, rgb(look.font.colour));
        if (look.background)
            palette.setColor(group, backgroundRole, rgb(*look.background));
    }
    if (look.background)
        palette.setColor(QPalette::Disabled, backgroundRole, rgb(*look.background));
    w->setPalette(palette);
}

// The form holds only pictures the table's check passed (BMP, every byte there); nothing else
// reaches a decoder.
QPixmap pictureFrom(const QByteArray& bytes) {
    QPixmap pixmap;
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes, "BMP");
    return pixmap;
}

} // namespace

MainWindow::MainWindow(TForm1& form, QWidget* parent, Placement placement)
    : QWidget(parent), form_(form), placement_(placement), looks_(looksFor(form.profile())),
      input_(form, [this](const std::function<void()>& handler) { run(handler); }) {
    initViewResources();
    installScreenFonts();

    setWindowTitle(form.profile().windowCaption);
    setWindowIcon(QIcon(QStringLiteral(":/kviz/icon.png")));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, rgb(looks_.background));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(screenFont(looks_.font));
    setFocusPolicy(Qt::NoFocus);
    // The focused button always shows its focus frame, as it did on the school's machines, so a
    // pupil sees which button Enter will press.
    setAttribute(Qt::WA_KeyboardFocusChange);
    move(looks_.place);
    resize(looks_.clientSizeForClassicFrame());

    SpokenStatus::installAccessibility();
    createControls();
    status_ = new SpokenStatus(this);

    ControlModel& model = form_.controls();
    model.setChangeListener([this](const QString& name) { render(name); });
    model.setFocusListener([this] { showFocus(); });
    form_.setCloseListener([this] { close(); });
    // Every key of this window goes to FormInput before any widget or shortcut sees it.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { widgetFocused(now); });
    showFocus();

    // Named as the form names it, and the window's own, so tools and tests can find it.
    timer_.setParent(this);
    timer_.setObjectName(ctl::Timer1);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] { input_.tick(); });
    timer_.start();
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    // The children go away in QWidget's destructor, after this one, and their focus changes must
    // not reach a window that is already half destroyed.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    timer_.stop();
    form_.controls().setChangeListener({});
    form_.controls().setFocusListener({});
    form_.setCloseListener({});
}

void MainWindow::run(const std::function<void()>& handler) {
    const QuizMoment before = momentOf(form_);
    ++running_;
    const auto message = runGuarded(handler);
    --running_;
    if (running_ == 0)
        settle(before);
    if (message)
        QMessageBox::critical(this, form_.profile().windowCaption, *message);
}

void MainWindow::settle(const QuizMoment& before) {
    // Said once the handler is through, so the pupil hears where it ended, not the steps on the
    // way. When the focus comes to rest, the rest carries the news; elsewhere the reader first
    // names the focused control, then hears the notice.
    const QString said = announcementAfter(before, form_);
    QWidget* rest = restingFocus();
    const bool restedBefore = focusWidget() == rest;
    showFocus(said);
    const bool toRest = !restedBefore && focusWidget() == rest;
    if (said.isEmpty())
        return;
    if (!toRest)
        status_->say(said);
    emit announced(said);
}

bool MainWindow::focusNextPrevChild(bool next) {
    // The control model alone moves the focus: when the focused control is disabled or hidden,
    // Qt would give the focus to the next control, and Enter would press it.
    if (insideAnother())
        return QWidget::focusNextPrevChild(next);
    return false;
}

void MainWindow::createControls() {
    // Creation order is stacking order: frames lie under the labels they hold, and the answer box
    // over the lower edge of the question memo.
    for (const Control& c : form_.controls().all()) {
        const ControlLook* look = looks_.find(c.name);
        if (!look)
            continue;
        QWidget* w = createWidget(c, *look);
        w->setObjectName(c.name);
        remakeAccessible(w);
        // The controls that can take the focus say so to a screen reader; Qt moves it to none of
        // them by itself (focusNextPrevChild). Inside another window (the editor's preview) they
        // stay out of that window's tab chain.
        w->setFocusPolicy(c.canTakeFocus() && !insideAnother() ? Qt::TabFocus : Qt::NoFocus);
        w->setFont(screenFont(look->font));
        w->setGeometry(look->rect);
        widgets_.insert(c.name, w);
        names_.insert(w, c.name);
        render(c.name);
    }
}

QWidget* MainWindow::createWidget(const Control& c, const ControlLook& look) {
    switch (c.type) {
    case ControlType::BitButton: {
        auto* button = new BitButton(this);
        button->setIconSize(QSize(16, 16));
        paint(button, QPalette::ButtonText, QPalette::Button, look);
        const QString name = c.name;
        connect(button, &QPushButton::clicked, this, [this, name] { input_.click(name); });
        return button;
    }
    case ControlType::Label: {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setMargin(0);
        label->setIndent(0);
        label->setAlignment(Qt::AlignTop |
                            (look.autoSize == AutoSize::GrowLeft ? Qt::AlignRight : Qt::AlignLeft));
        label->setAutoFillBackground(true);
        paint(label, QPalette::WindowText, QPalette::Window, look);
        return label;
    }
    case ControlType::Edit: {
        auto* edit = new QLineEdit(this);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->setAcceptDrops(false);
        paint(edit, QPalette::Text, QPalette::Base, look);
        return edit;
    }
    case ControlType::Memo: {
        auto* memo = new QPlainTextEdit(this);
        memo->setReadOnly(true);
        memo->setTextInteractionFlags(Qt::NoTextInteraction);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setWordWrapMode(QTextOption::WordWrap);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setContextMenuPolicy(Qt::NoContextMenu);
        memo->viewport()->setCursor(Qt::ForbiddenCursor);
        memo->setCursor(Qt::ForbiddenCursor);
        paint(memo, QPalette::Text, QPalette::Base, look);
        return memo;
    }
    case ControlType::PictureView: {
        auto* view = new QLabel(this);
        view->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        view->setAlignment(Qt::AlignCenter);
        return view;
    }
    case ControlType::StaticPicture: {
        // Drawn at its natural size from the top-left corner; what does not fit is cut off.
        auto* picture = new QLabel(this);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setPixmap(QPixmap(QStringLiteral(":/kviz/image1.png")));
        return picture;
    }
    case ControlType::Bevel: {
        auto* bevel = new QFrame(this);
        bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bevel->setLineWidth(1);
        return bevel;
    }
    case ControlType::Timer:
        break;
    }
    return new QWidget(this);
}

void MainWindow::render(const QString& name) {
    QWidget* w = control(name);
    if (!w)
        return;
    const Control& c = form_.controls()[name];
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        button->setText(c.text);
        // The "&" underlines the mnemonic; pressing it is FormInput's business, not a shortcut's.
        button->setShortcut(QKeySequence());
        button->setIcon(glyphFor(c.kind));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != c.text)
            edit->setText(c.text);
        edit->setReadOnly(c.readOnly);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        if (memo->toPlainText() != c.text)
            memo->setPlainText(c.text);
    } else if (c.type == ControlType::Label) {
        static_cast<QLabel*>(w)->setText(c.text);
        placeLabel(name);
    } else if (c.type == ControlType::PictureView) {
        auto* view = static_cast<QLabel*>(w);
        const QPixmap pixmap = pictureFrom(c.picture);
        if (pixmap.isNull())
            view->clear();
        else
            view->setPixmap(pixmap);
    }
    w->setEnabled(c.enabled);
    w->setHidden(!c.visible);

    nameForReader(name);
    // The caption "A helyes válasz:" is named with the answer that `helyesen` shows beside it.
    if (name == ctl::helyesen)
        nameForReader(ctl::helyes);
}

void MainWindow::nameForReader(const QString& name) {
    QWidget* w = control(name);
    const QString accessible = accessibleNameOf(form_.controls(), name);
    if (w && w->accessibleName() != accessible)
        w->setAccessibleName(accessible);
    const QString description = accessibleDescriptionOf(form_.controls(), name);
    if (w && w->accessibleDescription() != description)
        w->setAccessibleDescription(description);
}

void MainWindow::placeLabel(const QString& name) {
    // Self-sizing labels never shrink below their designed width; right-aligned ones keep their
    // right edge and grow to the left.
    const ControlLook& look = *looks_.find(name);
    if (look.autoSize == AutoSize::None)
        return;
    auto* label = static_cast<QLabel*>(control(name));
    const int width =
        std::max(look.rect.width(), label->fontMetrics().horizontalAdvance(label->text()));
    const int left =
        look.autoSize == AutoSize::GrowLeft ? look.rect.right() + 1 - width : look.rect.left();
    label->setGeometry(left, look.rect.top(), width, look.rect.height());
}

void MainWindow::showFocus(const QString& news) {
    // While a handler runs the focus waits: Qt would follow each step, and a screen reader with it.
    if (running_ > 0)
        return;
    // Inside another window (the editor's preview) the focus is only moved within this window
    // while it is here, never pulled in from the rest of that window.
    if (insideAnother() && !isOurs(QApplication::focusWidget()))
        return;
    QWidget* target = focusTarget();
    if (focusWidget() == target)
        return;
    // The rest, newly focused, says the news, or without news what the window shows.
    if (status_ && target == status_->rest())
        status_->setRestText(news.isEmpty() ? situationAnnouncement(form_) : news);
    target->setFocus(Qt::OtherFocusReason);
}

QWidget* MainWindow::focusTarget() const {
    const QString& name = form_.controls().focus();
    if (QWidget* w = name.isEmpty() ? nullptr : control(name))
        return w;
    // No control has the focus: the keys act as the model says, the reader rests on the news.
    return restingFocus();
}

QWidget* MainWindow::restingFocus() const {
    return status_ ? status_->rest() : const_cast<MainWindow*>(this);
}

void MainWindow::widgetFocused(QWidget* now) {
    // The model decides where the focus is; whatever Qt does on its own (moving on from a control
    // that was disabled, restoring the focus after a message box) is put back in step with it.
    if (isOurs(now) && now != focusTarget())
        showFocus();
}

bool MainWindow::isOurs(QObject* object) const {
    auto* w = qobject_cast<QWidget*>(object);
    return w && (w == this || isAncestorOf(w));
}

namespace {

// The letter of Alt and a key: the key's own on a Latin layout, else the text it types.
QChar altLetter(const QKeyEvent* key) {
    if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z)
        return QChar(key->key());
    return key->text().isEmpty() ? QChar() : key->text().front();
}

} // namespace

void MainWindow::routeKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!alt && !ctrl)
            input_.enter();
        return;
    case Qt::Key_Escape:
        input_.escape();
        return;
    case Qt::Key_Tab:
        if (!alt && !ctrl && !insideAnother())
            input_.tab(mods.testFlag(Qt::ShiftModifier));
        return;
    case Qt::Key_Backtab:
        if (!alt && !ctrl && !insideAnother())
            input_.tab(true);
        return;
    case Qt::Key_Backspace:
        if (!alt && !ctrl)
            input_.backspace();
        return;
    default:
        break;
    }
    if (key->matches(QKeySequence::Paste)) {
        input_.paste(QGuiApplication::clipboard()->text());
        return;
    }
    if (alt && !ctrl) {
        if (const QChar letter = altLetter(key); letter.isLetterOrNumber())
            input_.alt(letter);
        return;
    }
    if (ctrl)
        return;
    const QString text = key->text();
    if (!text.isEmpty() && text.front().isPrint())
        input_.type(text);
}

bool MainWindow::usesKey(const QKeyEvent* key) const {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool alt = mods.testFlag(Qt::AltModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    if (key->matches(QKeySequence::Paste))
        return input_.takesText();
    if (alt && !ctrl) {
        const QChar letter = altLetter(key);
        return letter.isLetterOrNumber() && !input_.mnemonicButton(letter).isEmpty();
    }
    if (alt || ctrl)
        return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        return !key->text().isEmpty() && key->text().front().isPrint();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Claim every key, so no shortcut of Qt's acts behind FormInput's back; inside another
        // window only those this window has a use for now, so that window's shortcuts, menus
        // and Tab work wherever its keyboard is.
        if (!isOurs(watched))
            break;
        if (insideAnother() && !usesKey(static_cast<QKeyEvent*>(event)))
            break;
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (!isOurs(watched))
            break;
        routeKey(static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::KeyRelease:
        return isOurs(watched);
    case QEvent::InputMethod: {
        // Letters composed by the input method (dead keys, compose) are typed like any other.
        if (!isOurs(watched))
            break;
        const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!text.isEmpty())
            input_.type(text);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A click on the answer boxes, the memo or the picture view moves the focus there through
        // FormInput; the widgets themselves neither take the focus nor move a cursor or paste.
        if (!isOurs(watched))
            break;
        // Inside another window a click brings the keyboard here first.
        if (insideAnother() && !isOurs(QApplication::focusWidget()))
            setFocus(Qt::MouseFocusReason);
        for (auto* w = qobject_cast<QWidget*>(watched); w && w != this; w = w->parentWidget()) {
            const QString name = names_.value(w);
            if (name.isEmpty())
                continue;
            const ControlType type = form_.controls()[name].type;
            if (type == ControlType::Edit || type == ControlType::Memo ||
                type == ControlType::PictureView) {
                input_.click(name);
                return true;
            }
            break;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, [this] { fitFrame(); });
}

void MainWindow::fitFrame() {
    // The outer size includes the frame, which only the window manager knows once the window is
    // on the screen; without one (Xvfb, offscreen) the classic frame's client area stands.
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    resize(looks_.outerSize - frame);
    move(looks_.place);
}

} // namespace kviz
