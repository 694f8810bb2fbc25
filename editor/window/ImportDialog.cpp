// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportDialog.h"

#include "Paths.h"
#include "QuestionRules.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kviz::editor {

namespace {

// Lays out what an import would do and takes the teacher's choice. The helpers turn a record's raw
// numbers into words for the table; the constructor counts the fates in the plan, writes the
// summary, fills the table and the list of problems, then arranges the buttons. The sheet and the
// plan are read only while the constructor runs, so neither is kept. The click handler stores the
// mode before it accepts, so mode() tells the teacher's choice only after acceptance.
QString numberText(const std::optional<double>& v) {
    return v ? QString::number(*v) : QString();
}

// What the pupil answers: the right letter, or the answer to type.
QString answerText(const QuestionRecord& q) {
    // A typed question has its answer in szoveg; the other kinds have the number of the right one
    // in feladat.
    if (q.valasz && isTypedQuestion(*q.valasz))
        return q.szoveg;
    // Only a whole number from 1 to kMostLetters has a letter: 2 becomes optionLetter(2), while
    // 2.5 falls through and shows as a number. The range is tested first, because converting a
    // double too large for an int is undefined.
    if (q.feladat && *q.feladat >= 1 && *q.feladat <= kMostLetters && *q.feladat == int(*q.feladat))
        return QString(optionLetter(int(*q.feladat)));
    return numberText(q.feladat);
}

// A missing valasz gives an empty cell. A number that is neither a typed nor a letter kind is
// shown as it stands, so an odd value in the sheet stays visible.
QString kindText(const std::optional<double>& valasz) {
    if (!valasz)
        return {};
    if (isTypedQuestion(*valasz))
        return QStringLiteral("beírandó válasz");
    if (isLetterQuestion(*valasz))
        return QStringLiteral("%1 válaszlehetőség").arg(*valasz);
    return QString::number(*valasz);
}

} // namespace

// All three choice buttons are made here with the dialog as their parent, so the accessors return
// a real button even when the update button is hidden further down.
ImportDialog::ImportDialog(const bank::CsvBank& sheet, const ImportPlan& plan, int questionsInBank,
                           QWidget* parent)
    : QDialog(parent), update_(new QPushButton(QStringLiteral("&Frissítés"), this)),
      add_(new QPushButton(QStringLiteral("&Hozzáadás"), this)),
      replace_(new QPushButton(QStringLiteral("&Csere"), this)) {
    using Fate = ImportPlan::Fate;
    const int known = plan.count(Fate::Known);
    const int changed = plan.count(Fate::Changed);
    const int fresh = plan.count(Fate::New);
    const QString file = QFileInfo(sheet.path).fileName();
    setWindowTitle(QStringLiteral("Kérdések importálása: %1").arg(file));
    const int errors = bank::errorCount(sheet.problems);
    // Whatever is not an error counts as a warning: 5 problems with 2 errors among them leave 3.
    const int warnings = int(sheet.problems.size()) - errors;

    auto* heading = new QLabel(this);
    heading->setWordWrap(true);
    QString summary = QStringLiteral("A(z) „%1” fájlban %2 kérdés van.")
                          .arg(shownPath(sheet.path))
                          .arg(sheet.records.size());
    if (errors > 0)
        summary += QStringLiteral(" %1 hibát találtam: amíg hiba van, a bank nem változik. "
                                  "Javítsa a táblázatban, mentse, és importálja újra.")
                       .arg(errors);
    else if (warnings > 0)
        summary += QStringLiteral(" Hibát nem találtam, figyelmeztetést %1-et: érdemes "
                                  "megnézni őket, de az importálást nem akadályozzák.")
                       .arg(warnings);
    else
        summary += QStringLiteral(" Hibát nem találtam.");
    // What the bank has already: an import of the bank's own export must not double it.
    if (plan.fromThisBank)
        summary += QStringLiteral("\n\nEz a fájl ennek a banknak az exportja (a „Sorszám” "
                                  "oszlop szerint): %1 kérdése változatlan, %2 megváltozott, "
                                  "%3 új. A Frissítés a megváltozottakat a helyükön cseréli, az "
                                  "újakat a bank végére teszi.")
                       .arg(known)
                       .arg(changed)
                       .arg(fresh);
    else if (known > 0)
        summary += QStringLiteral("\n\n%1 kérdése már megvan a bankban, %2 új. A Hozzáadás "
                                  "csak az újakat veszi fel.")
                       .arg(known)
                       .arg(fresh);
    heading->setText(summary);

    auto* questions = new QTableWidget(int(sheet.records.size()), 6, this);
    questions->setAccessibleName(QStringLiteral("Az importálandó kérdések"));
    questions->setHorizontalHeaderLabels(
        {QStringLiteral("Sor"), QStringLiteral("Témakör"), QStringLiteral("Fajta"),
         QStringLiteral("Kérdés"), QStringLiteral("Helyes válasz"), QStringLiteral("A bankban")});
    questions->verticalHeader()->hide();
    questions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    questions->setSelectionBehavior(QAbstractItemView::SelectRows);
    questions->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    for (std::size_t i = 0; i < sheet.records.size(); ++i) {
        const QuestionRecord& q = sheet.records[i];
        const int row = int(i);
        // sheetRows runs parallel to records: the same index gives the question's row in the
        // spreadsheet, where the teacher will look for it.
        questions->setItem(row, 0, new QTableWidgetItem(QString::number(sheet.sheetRows[i])));
        questions->setItem(row, 1, new QTableWidgetItem(numberText(q.tema)));
        questions->setItem(row, 2, new QTableWidgetItem(kindText(q.valasz)));
        // Only the text up to the first line break, so that a long question still takes one line
        // of the table.
        questions->setItem(row, 3, new QTableWidgetItem(q.memo.section(QLatin1Char('\n'), 0, 0)));
        questions->setItem(row, 4, new QTableWidgetItem(answerText(q)));
        // When the plan has fewer entries than the sheet has records, the rest get a default
        // Question instead of a read past its end.
        const ImportPlan::Question fate =
            i < plan.questions.size() ? plan.questions[i] : ImportPlan::Question{};
        // fate.row counts from 0 and the teacher's numbers from 1, so row 11 reads "megvan (12.)".
        auto* inBank = new QTableWidgetItem(
            fate.fate == Fate::Known     ? QStringLiteral("megvan (%1.)").arg(fate.row + 1)
            : fate.fate == Fate::Changed ? QStringLiteral("megváltozott (%1.)").arg(fate.row + 1)
                                         : QStringLiteral("új"));
        // The known ones grey: they are not taken again.
        if (fate.fate == Fate::Known)
            for (int column = 0; column < 5; ++column)
                questions->item(row, column)
                    ->setForeground(palette().brush(QPalette::PlaceholderText));
        // Set apart from columns 0 to 4: the greying loop above stops before this one, so "megvan"
        // keeps its normal colour.
        questions->setItem(row, 5, inBank);
    }
    // Every column but the question's as wide as its longest text ("4 válaszlehetőség"), once.
    for (const int column : {0, 1, 2, 4, 5})
        questions->resizeColumnToContents(column);

    auto* problems = new QListWidget(this);
    problems->setAccessibleName(QStringLiteral("Hibák és megjegyzések"));
    problems->setWordWrap(true);
    for (const bank::CsvProblem& p : sheet.problems)
        problems->addItem(
            (p.warning ? QStringLiteral("figyelmeztetés: ") : QStringLiteral("hiba: ")) +
            bank::describe(p));
    for (const QString& note : sheet.notes)
        problems->addItem(QStringLiteral("megjegyzés: ") + note);
    // Both loops have run by now, so this line appears only when there are neither problems nor
    // notes.
    if (problems->count() == 0)
        problems->addItem(QStringLiteral("Nincs hiba és nincs megjegyzés."));

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(questions);
    splitter->addWidget(problems);

    update_->setToolTip(QStringLiteral("A %1 megváltozott kérdés a helyére kerül, a %2 új a bank "
                                       "végére; a változatlanok maradnak.")
                            .arg(changed)
                            .arg(fresh));
    // Adding treats a changed question as one the bank lacks: 3 changed and 5 new ones are
    // announced as 8.
    add_->setToolTip(QStringLiteral("A bankban még nem szereplő %1 kérdés a bank %2 kérdése után "
                                    "kerül; ami már megvan, nem kerül be még egyszer.")
                         .arg(changed + fresh)
                         .arg(questionsInBank));
    replace_->setToolTip(QStringLiteral("A fájl mind a %1 kérdése a bank %2 kérdésének helyére "
                                        "kerül; visszavonni a Szerkesztés menüben lehet.")
                             .arg(sheet.records.size())
                             .arg(questionsInBank));
    // A single error disables all three; warnings do not. Without auto-default a button does not
    // become the one Enter presses merely by taking the focus.
    for (QPushButton* button : {update_, add_, replace_}) {
        button->setEnabled(errors == 0);
        button->setAutoDefault(false);
    }
    // Enter takes the choice that cannot double the bank: the update of its own export, else
    // only the questions it does not have.
    QPushButton* safest = plan.fromThisBank ? update_ : add_;
    safest->setDefault(errors == 0);
    auto* buttons = new QDialogButtonBox(this);
    // Only an export of this bank can be put back in its places.
    if (plan.fromThisBank)
        buttons->addButton(update_, QDialogButtonBox::ActionRole);
    else
        update_->hide();
    // A button with ActionRole emits neither accepted() nor rejected() from the box, so the
    // clicked handler below has to close the dialog for it.
    buttons->addButton(add_, QDialogButtonBox::ActionRole);
    buttons->addButton(replace_, QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Mégse"), QDialogButtonBox::RejectRole)
        ->setAutoDefault(false);
    // Any button other than the three choices rejects. The box's own rejected() is not connected,
    // so the cancel button depends on this handler too.
    connect(buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        if (button != add_ && button != replace_ && button != update_)
            return reject();
        // Stored before accept(), because the caller may read mode() as soon as the dialog is
        // accepted.
        mode_ = button == update_ ? BankDocument::ImportMode::Update
                : button == add_  ? BankDocument::ImportMode::Add
                                  : BankDocument::ImportMode::Replace;
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    resize(900, 560);
}

} // namespace kviz::editor
