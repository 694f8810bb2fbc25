// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionPanel.h"

#include "BankDocument.h"
#include "CodePage.h"
#include "EditorMessages.h"
#include "Error.h"
#include "PanelComboBox.h"
#include "Paths.h"
#include "PlainPunctuation.h"
#include "QuestionKinds.h"
#include "SystemErrors.h"
#include "Tabla.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace kviz::editor {

namespace {

// Which field a change touched; successive changes of one field merge into one undo step.
enum Field {
    MemoField,
    KindField,
    LetterField,
    AnswerField,
    TopicField,
    PictureField,
    DescriptionField
};

// Composes letters that arrive as a base and an accent: "e" followed by a combining acute becomes
// the single "é". Comparisons and the code page check then meet one form of each letter.
QString normalized(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

} // namespace

// The fields are a view of one record. An edit takes a copy from current(), alters it and hands it
// to change(), which passes it to the document; the model's dataChanged leads back to refresh(),
// which fills the fields from the record. While refresh() or a handler sets text itself,
// refreshing_ is true, so that this is not taken for typing.
QuestionPanel::QuestionPanel(BankDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), memo_(new QPlainTextEdit(this)),
      kind_(new PanelComboBox(this)), letter_(new PanelComboBox(this)),
      letterLabel_(new QLabel(QStringLiteral("A &helyes válasz:"), this)),
      answer_(new QLineEdit(this)),
      answerLabel_(new QLabel(QStringLiteral("&Beírandó válasz:"), this)),
      counter_(new QLabel(this)), warning_(new QLabel(this)), topic_(new PanelComboBox(this)),
      pictureBox_(new QWidget(this)), picture_(new QLabel(pictureBox_)),
      pictureInfo_(new QLabel(pictureBox_)),
      choosePicture_(new QPushButton(QStringLiteral("Kép &választása…"), pictureBox_)),
      removePicture_(new QPushButton(QStringLiteral("Kép tö&rlése"), pictureBox_)),
      savePicture_(new QPushButton(QStringLiteral("Kép &lementése fájlba…"), pictureBox_)),
      description_(new QLineEdit(this)) {
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    auto* memoLabel = new QLabel(QStringLiteral("&Kérdés szövege:"), this);
    memoLabel->setBuddy(memo_);
    // Tab moves on to the next field instead of putting a tab character into the question.
    memo_->setTabChangesFocus(true);
    memo_->setUndoRedoEnabled(false); // the editor's own undo covers it
    memo_->setAccessibleName(QStringLiteral("Kérdés szövege"));
    // What became of the text just typed or pasted, whole: the status bar cuts a long line. It
    // stands under the text in the text's own row: a form row shown or hidden by itself would
    // upset the form's count of its hidden rows, and another field's row would go.
    auto* memoRow = new QWidget(this);
    auto* memoLayout = new QVBoxLayout(memoRow);
    memoLayout->setContentsMargins(0, 0, 0, 0);
    memoLayout->addWidget(memo_);
    note_ = new QLabel(memoRow);
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();
    memoLayout->addWidget(note_);
    form->addRow(memoLabel, memoRow);

    auto* topicLabel = new QLabel(QStringLiteral("&Témakör:"), this);
    topicLabel->setBuddy(topic_);
    form->addRow(topicLabel, topic_);

    auto* kindLabel = new QLabel(QStringLiteral("Fa&jta:"), this);
    kindLabel->setBuddy(kind_);
    form->addRow(kindLabel, kind_);

    letterLabel_->setBuddy(letter_);
    form->addRow(letterLabel_, letter_);

    answerLabel_->setBuddy(answer_);
    answer_->setAccessibleName(QStringLiteral("Beírandó válasz"));
    // The answer, its counter and its warning share one row widget, so refresh() can show or hide
    // them together with a single call.
    answerRow_ = new QWidget(this);
    auto* answerLayout = new QVBoxLayout(answerRow_);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    auto* answerLine = new QHBoxLayout;
    answerLine->addWidget(answer_, 1);
    answerLine->addWidget(counter_);
    answerLayout->addLayout(answerLine);
    warning_->setWordWrap(true);
    warning_->setStyleSheet(QStringLiteral("color: #a00000"));
    answerLayout->addWidget(warning_);
    form->addRow(answerLabel_, answerRow_);

    auto* pictureLayout = new QVBoxLayout(pictureBox_);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    // The same 240 by 160 that showPicture() scales down to, so the form does not shift between
    // questions with and without a picture.
    picture_->setMinimumSize(240, 160);
    picture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureLayout->addWidget(picture_);
    pictureInfo_->setWordWrap(true); // a long line would widen the whole form
    pictureLayout->addWidget(pictureInfo_);
    // One above the other: beside the pupil's window the fields get a narrow column, and a row
    // of three buttons would push the whole form wider than it.
    for (QPushButton* button : {choosePicture_, removePicture_, savePicture_})
        pictureLayout->addWidget(button, 0, Qt::AlignLeft);
    form->addRow(QStringLiteral("Kép:"), pictureBox_);

    // What a screen reader says of the picture to a pupil who cannot see it.
    auto* descriptionLabel = new QLabel(QStringLiteral("Kép leírás&a:"), this);
    descriptionLabel->setBuddy(description_);
    description_->setAccessibleName(QStringLiteral("Kép leírása"));
    description_->setPlaceholderText(
        QStringLiteral("Mit mutat a kép? (a képet nem látó tanulónak)"));
    form->addRow(descriptionLabel, description_);

    // A picture file dropped anywhere on the fields becomes the question's picture.
    setAcceptDrops(true);
    // The text field would otherwise take a dropped file for itself and insert it as text;
    // refusing lets the drop reach the panel.
    memo_->setAcceptDrops(false);
    // textChanged also fires when the program sets the text, so memoEdited() has to check
    // refreshing_. The textEdited signal of the line edits comes from the user's editing alone.
    connect(memo_, &QPlainTextEdit::textChanged, this, &QuestionPanel::memoEdited);
    connect(answer_, &QLineEdit::textEdited, this, &QuestionPanel::answerEdited);
    connect(description_, &QLineEdit::textEdited, this, &QuestionPanel::descriptionEdited);
    // activated comes only from the user's choice, so filling the boxes in refresh() changes no
    // record.
    connect(kind_, &QComboBox::activated, this, [this] {
        QuestionRecord r = current();
        r.valasz = kind_->currentData().toDouble();
        // A letter question needs a right letter among those it now offers.
        const QStringList letters = lettersOffered(document_.profile(), r.valasz);
        // If the fifth letter was right and the new kind offers three, 5 > 3 and the first letter
        // is taken. A right letter that is still offered stays, and a kind without letters leaves
        // feladat alone.
        if (!letters.isEmpty() && (!r.feladat || *r.feladat < 1 || *r.feladat > letters.size()))
            r.feladat = 1;
        change(r, QStringLiteral("fajta: %1").arg(kind_->currentText()), KindField);
    });
    connect(letter_, &QComboBox::activated, this, [this] {
        QuestionRecord r = current();
        r.feladat = letter_->currentData().toDouble();
        change(r, QStringLiteral("a helyes válasz: %1").arg(letter_->currentText()), LetterField);
    });
    connect(topic_, &QComboBox::activated, this, [this] {
        QuestionRecord r = current();
        r.tema = topic_->currentData().toDouble();
        change(r, QStringLiteral("témakör: %1").arg(topic_->currentText()), TopicField);
    });
    connect(choosePicture_, &QPushButton::clicked, this, &QuestionPanel::choosePicture);
    connect(removePicture_, &QPushButton::clicked, this, [this] {
        QuestionRecord r = current();
        r.kep.clear();
        change(r, QStringLiteral("kép törlése"), PictureField);
    });
    connect(savePicture_, &QPushButton::clicked, this, &QuestionPanel::savePicture);

    // The fields in the order they stand, not the order they were made in.
    setTabOrder(memo_, topic_);
    setTabOrder(topic_, kind_);
    setTabOrder(kind_, letter_);
    setTabOrder(letter_, answer_);
    setTabOrder(answer_, choosePicture_);
    setTabOrder(choosePicture_, removePicture_);
    setTabOrder(removePicture_, savePicture_);
    setTabOrder(savePicture_, description_);

    QuestionListModel& model = document_.model();
    // Any change of the record reaches the fields this way, wherever it was made. Only a range
    // that covers row_ matters; with row_ at -1 none does.
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (row_ >= from.row() && row_ <= to.row())
                    refresh();
            });
    // A row number of the former bank means nothing in the new one, so the panel lets go of its
    // question.
    connect(&document_, &BankDocument::bankChanged, this, [this] { setRow(-1); });
    // Comes last, since refresh() works on form rows that must all have been added.
    setRow(-1);
}

// Returns a copy that callers may alter freely: nothing reaches the bank before change(). It needs
// a question to be selected; without one the fields are disabled or their handlers return early.
QuestionRecord QuestionPanel::current() const {
    return document_.model().record(row_);
}

void QuestionPanel::setRow(int row) {
    // A row outside the model becomes -1, which means no question: with 10 questions, row 10 is
    // already one too many.
    row_ = row >= 0 && row < document_.model().count() ? row : -1;
    // The note speaks of text typed into the question shown before. refresh() leaves it alone,
    // because it also runs after an edit and would wipe out what takeIn() has just said.
    note_->clear();
    note_->hide();
    refresh();
}

void QuestionPanel::tell(const QString& text) {
    note_->setText(text);
    note_->show();
    emit message(text);
}

// Starts from the question's text, so an unknown name or a hidden picture field ends there. When
// the letter or the answer is hidden the focus goes to the kind, whose choice decides which of the
// two is shown. isVisibleTo() asks about the field within the panel, so the answer holds even
// while the window itself is not shown.
void QuestionPanel::focusField(const QString& field) {
    QWidget* target = memo_;
    if (field == questionFieldName(QuestionField::Valasz))
        target = kind_;
    else if (field == questionFieldName(QuestionField::Feladat))
        target = letter_->isVisibleTo(this) ? static_cast<QWidget*>(letter_) : kind_;
    else if (field == questionFieldName(QuestionField::Szoveg))
        target = answer_->isVisibleTo(this) ? static_cast<QWidget*>(answer_) : kind_;
    else if (field == questionFieldName(QuestionField::Tema))
        target = topic_;
    else if (field == questionFieldName(QuestionField::Kep) && pictureBox_->isVisibleTo(this))
        target = choosePicture_;
    else if (field == questionFieldName(QuestionField::KepLeiras) &&
             description_->isVisibleTo(this))
        target = description_;
    target->setFocus(Qt::OtherFocusReason);
}

// Every edit of a field ends here. The undo text counts questions from 1, so row 4 reads "5.
// kérdés: …", and the field number goes along so that successive changes of one field can merge.
void QuestionPanel::change(QuestionRecord record, const QString& what, int field) {
    if (row_ < 0)
        return;
    document_.edit(row_, record, QStringLiteral("%1. kérdés: %2").arg(row_ + 1).arg(what), field);
}

// Returns the text with punctuation replaced where the code page calls for it, and tells the
// teacher what was replaced and what still cannot be stored. `before` is the field's former text:
// a character it already held is not named again on each keystroke, only a newcomer is.
QString QuestionPanel::takeIn(const QString& text, const QString& before) {
    std::shared_ptr<const CodePage> page;
    try {
        page = CodePage::forNumber(document_.codepage());
    } catch (const Error&) {
        return text; // a code page the system does not know: saving says so
    }
    const PlainPunctuation plain = plainPunctuation(text, *page);
    QStringList said;
    if (!plain.replacements.empty()) {
        QStringList notes;
        for (const PunctuationReplacement& r : plain.replacements)
            notes << replacementNote(r);
        said << kviz::render(msg::PunctuationMadePlain, {notes.join(u' ')});
    }
    QStringList characters;
    // Searched after the replacement, so a character that was given a plain form is not reported
    // as one the table cannot store.
    for (const UnstorableCharacter& u : page->unstorable(plain.text))
        if (!before.contains(u.character))
            characters << QStringLiteral("„%1”").arg(u.character);
    if (!characters.isEmpty()) {
        said << QStringLiteral("A tábla %1-es kódlapja nem tudja tárolni: %2. A „Hibák és "
                               "figyelmeztetések” között minden helyét megtalálja; mentés előtt "
                               "cserélje le őket.")
                    .arg(document_.codepage())
                    .arg(characters.join(QStringLiteral(", ")));
    }
    // One call for both messages, because tell() overwrites the note and a second call would hide
    // the first.
    if (!said.isEmpty())
        tell(said.join(u' '));
    return plain.text;
}

// A replacement can change the length, so only the part before the cursor is converted and
// measured. If one character there became three, a cursor at 5 moves to 7.
int QuestionPanel::takenCursor(const QString& text, int cursor) const {
    try {
        const auto page = CodePage::forNumber(document_.codepage());
        return int(plainPunctuation(QStringView(text).left(cursor), *page).text.size());
    } catch (const Error&) {
        // takeIn() returns the text unchanged in this case, so the old position still fits.
        return cursor;
    }
}

void QuestionPanel::memoEdited() {
    if (refreshing_ || row_ < 0)
        return;
    const QString typed = normalized(memo_->toPlainText());
    // textChanged can arrive with the text still the same; without this test it would go to the
    // document as an edit.
    if (typed == lastMemo_)
        return;
    const QString text = takeIn(typed, lastMemo_);
    if (text != typed) {
        // What the table cannot store is shown as it will be stored, the cursor where it was.
        const int cursor = takenCursor(typed, memo_->textCursor().position());
        // setPlainText() fires textChanged and so calls this method again; the flag makes that
        // inner call return at once.
        refreshing_ = true;
        memo_->setPlainText(text);
        QTextCursor c = memo_->textCursor();
        c.setPosition(std::min<int>(cursor, int(text.size())));
        memo_->setTextCursor(c);
        refreshing_ = false;
    }
    // Kept with the plain line breaks toPlainText() gives, since the next keystroke is compared
    // with it; the record gets its own form below.
    lastMemo_ = text;
    QuestionRecord r = current();
    // The tables keep line breaks as the programs' memo shows them: CR LF.
    r.memo = QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    change(r, QStringLiteral("kérdés szövege"), MemoField);
}

void QuestionPanel::answerEdited(const QString& typed) {
    if (refreshing_ || row_ < 0)
        return;
    QuestionRecord r = current();
    // The limit below is checked on the text after the replacements, since they can make it longer
    // than what was typed.
    const QString text = takeIn(normalized(typed), r.szoveg);
    // Over the limit the change is refused whole, never cut: a cut answer looks right and is not.
    if (const qsizetype over = typedLength(text) - kTypedAnswerMax; over > 0) {
        // Takes back as much as the change added: one character typed at position 5 of a
        // 20-character answer leaves the cursor at 6, and 6 - (21 - 20) is 5 again. The clamp
        // keeps the result inside the old text.
        const int cursor = answer_->cursorPosition() - int(typed.size() - r.szoveg.size());
        refreshing_ = true;
        answer_->setText(r.szoveg);
        answer_->setCursorPosition(std::clamp(cursor, 0, int(r.szoveg.size())));
        refreshing_ = false;
        const QString why = kviz::render(msg::TypedAnswerOverLimit,
                                         {QString::number(kTypedAnswerMax), QString::number(over)});
        // Set directly, because the refused change does not touch the record. The warning stays
        // until the next refresh() works out its own.
        warning_->setText(why);
        warning_->setVisible(true);
        emit message(why);
        return;
    }
    if (text != typed) {
        const int cursor = takenCursor(typed, answer_->cursorPosition());
        refreshing_ = true;
        answer_->setText(text);
        answer_->setCursorPosition(cursor);
        refreshing_ = false;
    }
    r.szoveg = text;
    change(r, QStringLiteral("beírandó válasz"), AnswerField);
}

// Works as answerEdited() does, but without a length limit: the text goes through takeIn(), is
// shown as it will be stored with the cursor kept in place, and is then written to the record.
void QuestionPanel::descriptionEdited(const QString& typed) {
    if (refreshing_ || row_ < 0)
        return;
    QuestionRecord r = current();
    const QString text = takeIn(normalized(typed), r.kepLeiras);
    if (text != typed) {
        const int cursor = takenCursor(typed, description_->cursorPosition());
        refreshing_ = true;
        description_->setText(text);
        description_->setCursorPosition(cursor);
        refreshing_ = false;
    }
    r.kepLeiras = text;
    change(r, QStringLiteral("kép leírása"), DescriptionField);
}

// Fills every field from the record. refreshing_ is set throughout, and both ways out must clear
// it: a return that left it set would make the text fields ignore all further typing.
void QuestionPanel::refresh() {
    refreshing_ = true;
    const bool has = row_ >= 0;
    for (QWidget* w : std::initializer_list<QWidget*>{memo_, kind_, letter_, answer_, topic_,
                                                      pictureBox_, description_})
        w->setEnabled(has);
    const Profile& profile = document_.profile();
    // Done before the test for an empty panel, because having pictures depends on the bank and not
    // on the question.
    static_cast<QFormLayout*>(layout())->setRowVisible(pictureBox_, document_.hasPicture());
    static_cast<QFormLayout*>(layout())->setRowVisible(description_, document_.hasPicture());
    if (!has) {
        auto* form = static_cast<QFormLayout*>(layout());
        // With no question there is no kind to choose between the letter row and the answer row,
        // so the letter row stands there, empty and disabled.
        form->setRowVisible(letter_, true);
        form->setRowVisible(answerRow_, false);
        memo_->clear();
        lastMemo_.clear();
        answer_->clear();
        kind_->clear();
        letter_->clear();
        topic_->clear();
        counter_->clear();
        warning_->clear();
        picture_->clear();
        pictureInfo_->clear();
        description_->clear();
        refreshing_ = false;
        return;
    }
    const QuestionRecord r = current();

    const QString memo = QString(r.memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Compared in the field's own form of line breaks, or every text of several lines would look
    // changed. After ordinary typing the two are equal and the field is left alone, since
    // setPlainText() would send the cursor to the start.
    if (memo_->toPlainText() != memo) {
        const int cursor = memo_->textCursor().position();
        memo_->setPlainText(memo);
        QTextCursor c = memo_->textCursor();
        c.setPosition(std::min<int>(cursor, int(memo.size())));
        memo_->setTextCursor(c);
    }
    // Also needed after a change from outside the field, such as an undo: the next keystroke must
    // be compared with the text now shown.
    lastMemo_ = memo;

    topic_->clear();
    // The numbers are stored as double because the record's are, and findData() looks for them in
    // that form. Filling the box anew also drops an extra entry made for the question before.
    for (int t : topicsOf(profile))
        topic_->addItem(QStringLiteral("%1. %2").arg(t).arg(topicName(profile, t)), double(t));
    int at = r.tema ? topic_->findData(*r.tema) : -1;
    // A topic the program does not have, or none at all, gets an entry of its own at the end. The
    // box then shows what the record holds instead of a topic it does not have; the kind below is
    // treated the same way.
    if (at < 0) {
        topic_->addItem(topicName(profile, r.tema), r.tema ? QVariant(*r.tema) : QVariant());
        at = topic_->count() - 1;
    }
    topic_->setCurrentIndex(at);

    kind_->clear();
    for (int k : kindsOf(profile))
        kind_->addItem(kindName(k), double(k));
    at = r.valasz ? kind_->findData(*r.valasz) : -1;
    if (at < 0) {
        kind_->addItem(kindName(r.valasz), r.valasz ? QVariant(*r.valasz) : QVariant());
        at = kind_->count() - 1;
    }
    kind_->setCurrentIndex(at);

    const bool typed = r.valasz && isTypedQuestion(*r.valasz);
    const QStringList letters = lettersOffered(profile, r.valasz);
    letter_->clear();
    for (int i = 0; i < letters.size(); ++i)
        letter_->addItem(letters[i], double(i + 1));
    at = r.feladat ? letter_->findData(*r.feladat) : -1;
    // With three letters offered and a feladat of 5, the box gains the entry "5 (nincs ilyen
    // betű)". A kind without letters gets no such entry, and its box stays empty at index -1.
    if (at < 0 && !letters.isEmpty()) {
        letter_->addItem(r.feladat ? QStringLiteral("%1 (nincs ilyen betű)").arg(*r.feladat)
                                   : QStringLiteral("nincs megadva"),
                         r.feladat ? QVariant(*r.feladat) : QVariant());
        at = letter_->count() - 1;
    }
    letter_->setCurrentIndex(at);
    auto* form = static_cast<QFormLayout*>(layout());
    // The letter row and the answer row take turns. Every kind that is not typed shows the letter
    // row, a missing one included.
    form->setRowVisible(letter_, !typed);

    // setText() moves the cursor to the end, so an equal text is left alone; otherwise typing in
    // the middle of the answer would throw the cursor out of place.
    if (answer_->text() != r.szoveg)
        answer_->setText(r.szoveg);
    form->setRowVisible(answerRow_, typed);
    // Counted with typedLength(), the measure answerEdited() holds against the same limit.
    counter_->setText(QStringLiteral("%1/%2").arg(typedLength(r.szoveg)).arg(kTypedAnswerMax));
    QString warning;
    // The empty answer must be tested first, because front() and back() of an empty string are
    // undefined.
    if (typed && r.szoveg.isEmpty())
        warning = QStringLiteral("A beírandó válasz üres: a tanuló nem tud rá válaszolni.");
    else if (typed && (r.szoveg.front().isSpace() || r.szoveg.back().isSpace()))
        warning = QStringLiteral("A válasz szóközzel kezdődik vagy végződik: a tanulónak azt is "
                                 "be kell írnia.");
    warning_->setText(warning);
    warning_->setVisible(typed && !warning.isEmpty());

    showPicture(r);
    if (description_->text() != r.kepLeiras)
        description_->setText(r.kepLeiras);
    refreshing_ = false;
}

// Tells three cases apart: nothing stored, bytes that do not load as a picture, and a picture that
// can be shown. The size reported is that of the stored bytes, header included.
void QuestionPanel::showPicture(const QuestionRecord& r) {
    const QByteArray bmp = stripPictureHeader(r.kep);
    QPixmap pixmap;
    if (!bmp.isEmpty())
        pixmap.loadFromData(bmp);
    // Scaled down but never up, since the box is first cut to the picture's own size: 480 × 480 is
    // shown as 160 × 160, while 100 × 50 stays as it is.
    if (pixmap.isNull())
        picture_->clear();
    else
        picture_->setPixmap(pixmap.scaled(QSize(240, 160).boundedTo(pixmap.size()),
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (r.kep.isEmpty())
        pictureInfo_->setText(QStringLiteral("Nincs kép."));
    else if (pixmap.isNull())
        pictureInfo_->setText(
            QStringLiteral("A tárolt kép nem olvasható (%1 bájt).").arg(r.kep.size()));
    else {
        const QSize view = bank::pictureViewSize(document_.profile());
        // Kilobytes are rounded up: 1500 bytes read as 2, and a tiny picture does not read as 0.
        pictureInfo_->setText(
            QStringLiteral("Tárolt kép: %1 × %2 képpont, %3 kilobájt (a program képmezője %4 × "
                           "%5).")
                .arg(pixmap.width())
                .arg(pixmap.height())
                .arg(std::ceil(r.kep.size() / 1024.0))
                .arg(view.width())
                .arg(view.height()));
    }
    // Removing needs only some stored bytes, so an unreadable picture can be removed too. Saving
    // needs something left once the header is taken off.
    removePicture_->setEnabled(!r.kep.isEmpty());
    savePicture_->setEnabled(!bmp.isEmpty());
}

void QuestionPanel::choosePicture() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Kép választása"), QString(),
        QStringLiteral("Képek (*.png *.jpg *.jpeg *.gif *.bmp *.PNG *.JPG *.JPEG *.GIF *.BMP);;"
                       "Minden fájl (*)"));
    if (!path.isEmpty())
        setPictureFromFile(path);
}

// Both the file dialog and a drop end here. The file goes through the document's own method
// instead of change(), and the two sizes it returns tell whether the picture was made smaller.
void QuestionPanel::setPictureFromFile(const QString& path) {
    if (row_ < 0)
        return;
    try {
        const bank::StoredPicture p = document_.setPictureFromFile(row_, path);
        emit message(p.original == p.stored
                         ? QStringLiteral("A kép bekerült: %1 × %2 képpont.")
                               .arg(p.stored.width())
                               .arg(p.stored.height())
                         : QStringLiteral("A kép bekerült, a program képmezőjéhez kicsinyítve: "
                                          "%1 × %2 képpontról %3 × %4 képpontra.")
                               .arg(p.original.width())
                               .arg(p.original.height())
                               .arg(p.stored.width())
                               .arg(p.stored.height()));
    } catch (const Error& e) {
        QMessageBox::warning(this, QStringLiteral("Kérdésszerkesztő"), e.message());
    }
}

// Only the first of several dropped files counts, and it must be a local one. A drag that is not
// accepted here never becomes a drop on the panel.
void QuestionPanel::dragEnterEvent(QDragEnterEvent* event) {
    if (row_ >= 0 && document_.hasPicture() && event->mimeData()->hasUrls() &&
        event->mimeData()->urls().front().isLocalFile())
        event->acceptProposedAction();
}

// Arrives only for a drag that dragEnterEvent() accepted, and that check is why front() may be
// called here without another one.
void QuestionPanel::dropEvent(QDropEvent* event) {
    setPictureFromFile(event->mimeData()->urls().front().toLocalFile());
    event->acceptProposedAction();
}

void QuestionPanel::savePicture() {
    if (row_ < 0)
        return;
    // The stored header is taken off, so the file begins with the picture itself.
    const QByteArray bmp = stripPictureHeader(current().kep);
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Kép mentése"),
                                                      QStringLiteral("kep_%1.bmp").arg(row_ + 1),
                                                      QStringLiteral("BMP képek (*.bmp)"));
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed save
    // leaves an existing file of that name as it was.
    QSaveFile file(path);
    // Cleared so that a value left by an earlier call cannot appear as the cause of this failure.
    errno = 0;
    // The steps run in this order and stop at the first that fails; a write of fewer bytes than
    // asked counts as a failure and is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bmp) != bmp.size() || !file.commit())
        QMessageBox::warning(
            this, QStringLiteral("Kérdésszerkesztő"),
            kviz::render(msg::PictureNotSaved, {shownPath(path), fileCause(file, errno)}));
    else
        emit message(QStringLiteral("A kép elmentve: „%1”.").arg(path));
}

} // namespace kviz::editor
