// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankDocument.h"

#include "BankCheck.h"
#include "BankError.h"
#include "BankFiles.h"
#include "CodePage.h"
#include "CodePageChoice.h"
#include "EditorMessages.h"
#include "Paths.h"
#include "PlainPunctuation.h"
#include "QuestionCommands.h"
#include "QuestionCsv.h"
#include "QuestionKinds.h"
#include "SafeSave.h"
#include "SystemErrors.h"
#include "TopicOrder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <map>
#include <utility>

namespace kviz::editor {

// Keeps one question bank open for editing, from loading it through changes and checks to saving.
// Edits, pastes and imports go onto the undo stack as commands that work on the model. The model's
// recordsChanged signal then reruns the checks, which hand their findings back to the model.
// Opening and saving also keep a content stamp and a lock on the file, so that a save can tell
// whether someone else wrote it meanwhile. Opening, saving and importing do their refusing first
// and replace the document's state only afterwards.
BankDocument::BankDocument(const Profile& profile, QObject* parent)
    : QObject(parent), profile_(&profile), hasPicture_(profile.hasPicture), model_(profile, this) {
    connect(&model_, &QuestionListModel::recordsChanged, this, &BankDocument::runChecks);
}

// Makes the given records the document's content and starts a fresh undo history. Problems found
// while reading are sorted into those of the table and those of one question. The latter are kept
// with a copy of the record, because rows shift with editing and runChecks finds the question
// again by its content.
void BankDocument::load(const Profile& program, QString path, std::vector<QuestionRecord> records,
                        int codepage, bool hasPicture, std::vector<bank::Finding> opened) {
    undo_.clear();
    openedTableProblems_.clear();
    openedValueProblems_.clear();
    for (bank::Finding& f : opened) {
        // Findings count records from 1 and rows count from 0, so record 3 is row 2. Record 0 or a
        // number past the end belongs to no question and goes to the table's problems. This has to
        // run before the records are moved into the model.
        const std::size_t row = std::size_t(f.record - 1);
        if (f.record <= 0 || row >= records.size())
            openedTableProblems_.push_back(std::move(f));
        else
            openedValueProblems_.emplace_back(records[row], std::move(f));
    }
    // Profile, code page and opened problems are all set before the model is reset, because
    // runChecks reads them and any check the reset sets off must see the new bank's values.
    profile_ = &program;
    path_ = std::move(path);
    codepage_ = codepage;
    // Pictures a grade-7 table happens to hold are kept, not dropped on save.
    hasPicture_ = program.hasPicture || hasPicture;
    model_.reset(program, std::move(records));
    undo_.setClean();
    emit bankChanged();
}

// The stamp is a SHA-256 of the content, not a time, so a file rewritten with the same bytes
// counts as unchanged. A file that cannot be opened gives an empty stamp.
QByteArray BankDocument::stampOf(const QString& dbPath) {
    QFile file(dbPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

// The profile is the one given, else the one the table name points to, else the one in use now. No
// member changes until loadBank has returned, so if it throws, the bank open before stays with its
// lock, stamp and undo history.
void BankDocument::open(const QString& dbPath, const Profile* program, int fallbackCodepage,
                        bool readOnly) {
    if (!program)
        program = profileByTableName(dbPath);
    if (!program)
        program = profile_;
    // The stamp first: a save by another editor while this one reads is seen at its save.
    const QByteArray stamp = stampOf(dbPath);
    LoadedBank loaded = loadBank(dbPath, fallbackCodepage);
    const QString absolute = QFileInfo(dbPath).absoluteFilePath();
    // The old lock goes first, which also lets a reload take the lock on the same file again. A
    // bank opened read-only takes none; saveAs takes one once the bank is written.
    lock_.release();
    readOnly_ = readOnly;
    diskStamp_ = stamp;
    if (!readOnly)
        lock_.take(absolute, SystemWorkstation());
    load(*program, absolute, std::move(loaded.records), loaded.codepage, loaded.hasPicture,
         std::move(loaded.problems));
}

// Reads the file again with the profile, code page and read-only state in use. Unsaved edits and
// the undo history are gone afterwards, since load clears them.
void BankDocument::reload() {
    open(path_, profile_, codepage_, readOnly_);
}

// A new bank has an empty path until saveAs gives it one, so there is no lock to hold and
// changedOnDisk answers false.
void BankDocument::create(const Profile& program, int codepage) {
    lock_.release();
    readOnly_ = false;
    diskStamp_.clear();
    load(program, QString(), {}, codepage, program.hasPicture);
}

bool BankDocument::changedOnDisk() const {
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return false; // nothing there to overwrite
    // Reads and hashes the whole file on each call. A file that exists but cannot be opened has an
    // empty stamp, which differs from one recorded earlier and so counts as changed.
    return stampOf(path_) != diskStamp_;
}

// Read-only stops saving in place only: saveAs does not look at the flag, and clears it once the
// bank is written.
void BankDocument::save() {
    if (readOnly_)
        throw bank::BankError(msg::SaveReadOnlyBank, {shownPath(path_)});
    saveAs(path_);
}

// Without a code page the current one is kept. Both refusals, for characters the target code page
// lacks and for a file changed on disk, come before the questions are reordered or anything is
// written.
void BankDocument::saveAs(const QString& dbPath, std::optional<int> codepage) {
    const int to = codepage.value_or(codepage_);
    if (const std::vector<bank::Finding> missing = unstorableIn(to); !missing.empty()) {
        QStringList lines;
        for (const bank::Finding& f : missing)
            lines << describeFinding(f);
        throw bank::BankError(msg::SaveHasUnstorable,
                              {shownPath(dbPath), lines.join(QLatin1Char('\n'))});
    }
    // path_ is kept absolute, so the comparison needs the absolute form too: a relative name for
    // the open file is still recognised as that file.
    const QString absolute = QFileInfo(dbPath).absoluteFilePath();
    // Another editor's work is never overwritten unseen: the teacher saves elsewhere or reloads.
    if (absolute == path_ && changedOnDisk())
        throw bank::BankError(msg::SaveBankChangedOnDisk, {shownPath(dbPath)});
    // Sorting by topic is an undo step of its own, pushed before setClean below. The saved order
    // is therefore the clean state, and undoing the sort afterwards marks the bank as modified. An
    // empty order means there is nothing to move.
    const std::vector<int> order = topicRunOrder(model_.records(), *profile_);
    if (!order.empty())
        undo_.push(
            new ReorderQuestionsCommand(model_, order, kviz::render(msg::UndoSortByTopic, {})));
    bank::QuestionTableOptions options;
    options.codepage = to;
    options.withPicture = hasPicture_;
    saveBankSafely(dbPath, model_.records(), options);
    // The stamp is taken again from the file just written; with the old one, the next save would
    // mistake this save for another editor's work.
    diskStamp_ = stampOf(absolute);
    // The lock follows the bank to its new file. It is also taken here when none was held, as
    // after a read-only opening or for a new bank.
    if (absolute != path_ || !lock_.held()) {
        lock_.release();
        lock_.take(absolute, SystemWorkstation());
    }
    const bool wasReadOnly = std::exchange(readOnly_, false);
    // Both comparisons need the old path and code page, so they come before the members are
    // overwritten.
    const bool recoded = to != codepage_;
    const bool renamed = absolute != path_ || recoded;
    path_ = absolute;
    codepage_ = to;
    undo_.setClean();
    // A new code page changes which characters can be stored, but no record changed, so the checks
    // are started by hand. runChecks sees the different code page and drops its kept findings.
    if (recoded)
        runChecks();
    if (renamed || wasReadOnly)
        emit bankChanged();
}

void BankDocument::edit(int row, const QuestionRecord& record, const QString& what, int field) {
    // An edit that changes nothing leaves no undo step and does not mark the bank as modified.
    if (model_.record(row) == record)
        return;
    undo_.push(new EditQuestionCommand(model_, row, record, what, field));
}

void BankDocument::add(int row, const QuestionRecord& record) {
    undo_.push(
        new InsertQuestionsCommand(model_, row, {record}, kviz::render(msg::UndoNewQuestion, {})));
}

// The copy lands right below its original: row 4 is copied to row 5, and the undo text names
// question 5, the original counted from 1.
void BankDocument::duplicate(int row) {
    undo_.push(new InsertQuestionsCommand(
        model_, row + 1, {model_.record(row)},
        kviz::render(msg::UndoCopyQuestion, {QString::number(row + 1)})));
}

// Fits the questions to this bank before inserting them: punctuation the code page lacks is made
// plain, and pictures are left out if the bank has no place for them. The returned notes tell the
// user what was altered; the list is empty if nothing was.
QStringList BankDocument::paste(int row, std::vector<QuestionRecord> questions) {
    if (questions.empty())
        return {};
    std::shared_ptr<const CodePage> page;
    try {
        page = CodePage::forNumber(codepage_);
    } catch (const Error&) {
        page.reset(); // an unknown code page: the save names it
    }
    QStringList notes;
    std::vector<QString> replaced; // each kind of punctuation noted once
    bool picturesLeft = false;
    for (QuestionRecord& q : questions) {
        for (const QuestionField field : textFields()) {
            const DeclaredField& f = declaredField(field);
            // Without a code page the texts stay as they are. Only the loop over the fields ends;
            // the picture check below still runs for each question.
            if (!page)
                break;
            PlainPunctuation plain = plainPunctuation(q.*f.text, *page);
            for (const PunctuationReplacement& r : plain.replacements)
                if (std::find(replaced.begin(), replaced.end(), r.character) == replaced.end()) {
                    replaced.push_back(r.character);
                    notes << replacementNote(r);
                }
            q.*f.text = plain.text;
        }
        if (!hasPicture_ && (!q.kep.isEmpty() || !q.kepLeiras.isEmpty())) {
            q.kep.clear();
            q.kepLeiras.clear();
            picturesLeft = true;
        }
    }
    // The notes on single characters are joined into one message, so the caller gets at most two
    // notes, this one and the one on pictures.
    if (!notes.isEmpty())
        notes = QStringList{kviz::render(msg::PastedPunctuationMadePlain, {notes.join(u' ')})};
    if (picturesLeft)
        notes << kviz::render(msg::PastedPicturesLeftOut, {profile_->program});
    // Counted beforehand because the vector is moved in the same call that builds the label, and
    // the order in which arguments are evaluated is not fixed.
    const int count = int(questions.size());
    // The row is clamped to 0 up to the count, where the count itself means appending.
    undo_.push(new InsertQuestionsCommand(
        model_, std::clamp(row, 0, model_.count()), std::move(questions),
        kviz::render(msg::UndoPasteQuestions, {QString::number(count)})));
    return notes;
}

void BankDocument::remove(int row, int count) {
    undo_.push(new RemoveQuestionsCommand(model_, row, count));
}

void BankDocument::move(int from, int to) {
    // A target outside the bank, or the place the question already has, is ignored without an undo
    // step. The source row is not checked, so the caller must pass a valid one.
    if (from == to || to < 0 || to >= model_.count())
        return;
    undo_.push(new MoveQuestionCommand(model_, from, to));
}

// Both refusals, for a file that cannot be read and for a picture that cannot be stored, throw
// before the question is touched. The picture goes in through edit, so it can be undone, and
// setting the same picture again adds no step.
bank::StoredPicture BankDocument::setPictureFromFile(int row, const QString& path) {
    const bank::PictureFile file = bank::readPictureFile(path);
    if (!file.unreadable.isEmpty())
        throw bank::BankError(msg::PictureFileUnreadable, {shownPath(path), file.unreadable});
    const bank::StoredPicture picture =
        bank::storedPicture(file.bytes, bank::pictureViewSize(*profile_));
    if (!picture.problem.isEmpty())
        throw bank::BankError(msg::PictureFileRefused, {shownPath(path), picture.problem});
    QuestionRecord r = model_.record(row);
    r.kep = picture.bmp;
    edit(row, r,
         kviz::render(msg::UndoPicture, {QString::number(row + 1), QFileInfo(path).fileName()}));
    return picture;
}

// Problems are collected in the sheet, not thrown, so that they can be shown first; applyImport is
// what refuses a sheet with errors.
bank::CsvBank BankDocument::readImport(const QString& path) const {
    bank::CsvBank sheet = bank::readQuestionCsv(path, codepage_);
    bank::addQuestionFindings(sheet, *profile_);
    if (!bank::isWorkbook(path))
        addLostZeros(sheet);
    return sheet;
}

// Warns where a typed answer made of digits equals the bank's answer except for missing leading
// zeros. The sheet's answer itself is not altered, and as a warning this does not stop
// applyImport.
void BankDocument::addLostZeros(bank::CsvBank& sheet) const {
    // The bank's question a row stands for: the one its number names, else one of the same text.
    const std::vector<QuestionRecord>& records = model_.records();
    QHash<QString, int> byText;
    for (std::size_t row = 0; row < records.size(); ++row)
        byText.insert(records[row].memo, int(row));
    const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    bool added = false;
    for (std::size_t i = 0; i < sheet.records.size(); ++i) {
        const QuestionRecord& q = sheet.records[i];
        if (!q.valasz || !isTypedQuestion(*q.valasz) || !digits.match(q.szoveg).hasMatch())
            continue;
        // Record numbers count from 1, so 5 means row 4. A missing number gives -1, and that or a
        // row outside the bank leads to the search by text.
        int row = i < sheet.recordNumbers.size() ? sheet.recordNumbers[i] - 1 : -1;
        if (row < 0 || std::size_t(row) >= records.size())
            row = byText.value(q.memo, -1);
        if (row < 0)
            continue;
        // The bank's answer is the file's with zeros before it: 0101 and 101.
        const QString& was = records[std::size_t(row)].szoveg;
        // For 0101 and 101 the difference is 1, the ending matches and the one character before it
        // is a zero, so it is reported. For 1101 and 101 that character is a 1, so it is not.
        // Equal answers give 0 and are skipped.
        const qsizetype zeros = was.size() - q.szoveg.size();
        if (zeros <= 0 || !was.endsWith(q.szoveg) ||
            QStringView(was).left(zeros).count(QLatin1Char('0')) != zeros)
            continue;
        bank::CsvProblem p = sheet.at(i, QuestionField::Szoveg,
                                      kviz::render(msg::SheetAnswerLostLeadingZero,
                                                   {q.szoveg, was, QString::number(row + 1)}));
        p.warning = true;
        sheet.problems.push_back(std::move(p));
        added = true;
    }
    // The warnings were appended at the end; the stable sort puts them among the others by row and
    // keeps the order within a row.
    if (added)
        std::stable_sort(
            sheet.problems.begin(), sheet.problems.end(),
            [](const bank::CsvProblem& a, const bank::CsvProblem& b) { return a.row < b.row; });
}

ImportPlan BankDocument::planImport(const bank::CsvBank& sheet) const {
    // The namespace has to be spelled out, because inside the class the member of the same name
    // hides the free function.
    return editor::planImport(sheet, model_.records(), bank::pictureViewSize(*profile_));
}

// Puts a read sheet into the bank as one undo step. The sheet is taken by value because its
// pictures are converted in place and its records moved out. Any error refuses the whole sheet
// before the bank changes; warnings pass.
void BankDocument::applyImport(bank::CsvBank sheet, const ImportPlan& plan, ImportMode mode) {
    if (bank::errorCount(sheet.problems) > 0) {
        QStringList lines;
        for (const bank::CsvProblem& p : sheet.problems)
            if (!p.warning)
                lines << bank::describe(p);
        throw bank::BankError(msg::CsvFileFaulty,
                              {shownPath(sheet.path), lines.join(QLatin1Char('\n'))});
    }
    // The reader only looks at the pictures; each is converted to fit the view as it is taken.
    const bank::CsvQuestionSource pictures(sheet, bank::pictureViewSize(*profile_));
    // Each picture is replaced by its converted form here, before the records are moved into the
    // commands below.
    for (int row = 0; row < pictures.recordCount(); ++row)
        sheet.records[std::size_t(row)].kep = pictures.blob(row, QuestionField::Kep);
    const QString file = QFileInfo(sheet.path).fileName();
    if (mode == ImportMode::Add || mode == ImportMode::Update) {
        // What the bank has already is not taken again: an import never doubles the bank.
        std::vector<QuestionRecord> added;
        // Rows as the model counts them. They stay right while the macro runs, because edits shift
        // nothing and the added questions go in after them, at the end.
        std::vector<std::pair<int, QuestionRecord>> changed;
        for (std::size_t i = 0; i < sheet.records.size(); ++i) {
            const ImportPlan::Question q =
                i < plan.questions.size() ? plan.questions[i] : ImportPlan::Question{};
            if (q.fate == ImportPlan::Fate::Known)
                continue;
            // Only an update overwrites the bank's question. In Add mode a changed question is
            // added as a new one, and so is one whose planned row is no longer in the bank.
            if (q.fate == ImportPlan::Fate::Changed && mode == ImportMode::Update && q.row >= 0 &&
                q.row < model_.count())
                changed.emplace_back(q.row, std::move(sheet.records[i]));
            else
                added.push_back(std::move(sheet.records[i]));
        }
        // Leaves before the macro begins, so an import with nothing new adds no empty undo step.
        if (added.empty() && changed.empty())
            return;
        undo_.beginMacro(kviz::render(
            mode == ImportMode::Update ? msg::UndoUpdateFromFile : msg::UndoAddFromFile, {file}));
        for (auto& [row, record] : changed)
            undo_.push(new EditQuestionCommand(
                model_, row, std::move(record),
                kviz::render(msg::UndoChangedFromFile, {QString::number(row + 1)})));
        if (!added.empty())
            undo_.push(new InsertQuestionsCommand(model_, model_.count(), std::move(added), {}));
        undo_.endMacro();
        return;
    }
    // Removing the old questions and inserting the new ones form one macro, so a single undo
    // brings the whole old bank back. A sheet without records empties the bank.
    undo_.beginMacro(kviz::render(msg::UndoReplaceFromFile, {file}));
    if (model_.count() > 0)
        undo_.push(new RemoveQuestionsCommand(model_, 0, model_.count()));
    if (!sheet.records.empty())
        undo_.push(new InsertQuestionsCommand(model_, 0, std::move(sheet.records), {}));
    undo_.endMacro();
}

void BankDocument::exportCsv(const QString& path) const {
    // The export is written from the records in memory, so it includes edits not yet saved.
    const MemoryQuestionSource source(model_.records());
    bank::writeQuestionCsv(path, source, hasPicture_);
}

namespace {} // namespace

namespace {

// The same record, told quickly: a question that did not change still shares its texts and its
// picture with the copy the checks kept of it.
bool unchanged(const QuestionRecord& a, const QuestionRecord& b) {
    // Equal data pointers settle it without reading the content. Texts or pictures that are equal
    // but no longer share their data are still caught by the full comparison.
    const auto same = [](const auto& x, const auto& y) {
        return x.constData() == y.constData() || x == y;
    };
    return a.valasz == b.valasz && a.feladat == b.feladat && a.tema == b.tema &&
           same(a.memo, b.memo) && same(a.szoveg, b.szoveg) && same(a.kepLeiras, b.kepLeiras) &&
           same(a.kep, b.kep);
}

} // namespace

// Rebuilds the whole list of findings: those of each question, reused where possible, then those
// of the bank as a whole, then those from opening that still apply. Problems of the table itself
// come last.
void BankDocument::runChecks() {
    const std::vector<QuestionRecord>& records = model_.records();
    const MemoryQuestionSource source = MemoryQuestionSource::over(records);
    std::shared_ptr<const CodePage> page;
    try {
        page = CodePage::forNumber(codepage_);
    } catch (const Error&) {
        page.reset(); // the writer names a code page the system does not know
    }
    // Each question is checked again only when it changed: its findings are kept with a copy of
    // it. A question added or removed before it shifts it by the difference in count.
    if (checkedCodepage_ != codepage_ || checkedProfile_ != profile_)
        checked_.clear();
    checkedCodepage_ = codepage_;
    checkedProfile_ = profile_;
    // With 10 questions checked and one inserted at row 3 there are now 11 and the shift is 1: row
    // 2 is found at its own place, row 6 at 6 - 1 = 5. A question found at neither place, as after
    // a sort, is simply checked again.
    const auto shift = std::ptrdiff_t(records.size()) - std::ptrdiff_t(checked_.size());
    std::vector<CheckedQuestion> checkedNow(records.size());
    // Each kept entry serves one row only. Its content is moved out, so a second equal question
    // must not draw on it again.
    std::vector<bool> taken(checked_.size(), false);
    std::vector<std::size_t> hashes(records.size());
    std::vector<int> changed;
    std::vector<bank::Finding> findings;
    for (std::size_t row = 0; row < records.size(); ++row) {
        std::optional<std::size_t> kept;
        for (const std::ptrdiff_t from : {std::ptrdiff_t(row), std::ptrdiff_t(row) - shift})
            if (from >= 0 && std::size_t(from) < checked_.size() && !taken[std::size_t(from)] &&
                unchanged(checked_[std::size_t(from)].record, records[row])) {
                kept = std::size_t(from);
                break;
            }
        CheckedQuestion& q = checkedNow[row];
        if (kept) {
            taken[*kept] = true;
            q = std::move(checked_[*kept]);
        } else {
            q.record = records[row];
            if (page)
                addUnstorable(*page, row, q.findings);
            q.hash = bank::contentHash(records[row]);
            changed.push_back(int(row));
        }
        hashes[row] = q.hash;
    }
    // The questions that changed, with one checker.
    std::vector<std::vector<bank::Finding>> fresh =
        bank::checkQuestionRows(source, changed, *profile_);
    // The results come in the order of the changed rows, so fresh[i] belongs to row changed[i].
    for (std::size_t i = 0; i < changed.size(); ++i)
        for (bank::Finding& f : fresh[i])
            checkedNow[std::size_t(changed[i])].findings.push_back(std::move(f));
    // Findings are copied, not moved, because the originals stay in checked_ for the next run.
    // Reused ones may still carry an old number, so the record is set from the present row.
    for (std::size_t row = 0; row < checkedNow.size(); ++row)
        for (bank::Finding f : checkedNow[row].findings) {
            f.record = int(row) + 1;
            findings.push_back(std::move(f));
        }
    checked_ = std::move(checkedNow);
    // The hashes were kept or computed per question above, so unchanged questions need not be
    // hashed again for this check.
    std::vector<bank::Finding> whole = bank::checkBankAsAWhole(source, *profile_, &hashes);
    findings.insert(findings.end(), std::make_move_iterator(whole.begin()),
                    std::make_move_iterator(whole.end()));
    // Each question opened with an unreadable value is looked for where it is now; two equal
    // questions keep their order.
    std::map<int, int> rowOf; // record number when opened -> row now (-1: edited or deleted)
    std::vector<bool> found(records.size(), false);
    // Several findings may name the same opened record; it is looked up once, and the found flags
    // keep two equal questions from claiming the same row.
    for (const auto& [opened, finding] : openedValueProblems_) {
        if (rowOf.count(finding.record))
            continue;
        int row = -1;
        for (std::size_t i = 0; i < records.size() && row < 0; ++i)
            if (!found[i] && records[i] == opened)
                row = int(i);
        if (row >= 0)
            found[std::size_t(row)] = true;
        rowOf[finding.record] = row;
    }
    for (const auto& [opened, finding] : openedValueProblems_) {
        // A question edited since opening matches no row and its finding is left out. If undo
        // restores the record, it matches again and the finding returns.
        if (const int row = rowOf[finding.record]; row >= 0) {
            bank::Finding now = finding;
            now.record = row + 1;
            findings.push_back(std::move(now));
        }
    }
    std::stable_sort(
        findings.begin(), findings.end(), [](const bank::Finding& a, const bank::Finding& b) {
            // Findings without a question have a record of 0 or less and are sorted as INT_MAX,
            // behind all questions. The stable sort keeps the order in which one question's
            // findings were gathered.
            return (a.record <= 0 ? INT_MAX : a.record) < (b.record <= 0 ? INT_MAX : b.record);
        });
    findings.insert(findings.end(), openedTableProblems_.begin(), openedTableProblems_.end());
    model_.setFindings(std::move(findings));
}

// Checks against any code page, not just the current one, so saveAs can test its target before
// switching. An empty result for an unknown code page means that nothing was checked.
std::vector<bank::Finding> BankDocument::unstorableIn(int codepage) const {
    std::vector<bank::Finding> findings;
    std::shared_ptr<const CodePage> page;
    try {
        page = CodePage::forNumber(codepage);
    } catch (const Error&) {
        return findings; // the writer names a code page the system does not know
    }
    for (std::size_t row = 0; row < model_.records().size(); ++row)
        addUnstorable(*page, row, findings);
    return findings;
}

// Adds one error for each character a field cannot store, listing all its places in that field.
// The row must be a valid index into the model's records.
void BankDocument::addUnstorable(const CodePage& page, std::size_t row,
                                 std::vector<bank::Finding>& findings) const {
    const int codepage = page.number();
    const QuestionRecord& record = model_.records()[row];
    for (const QuestionField field : textFields()) {
        // Counted as the teacher sees the text: a line break is one character.
        const QString text =
            recordText(record, field).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        for (const UnstorableCharacter& u : page.unstorable(text)) {
            QStringList places;
            // A place is the typed length of the text before the character plus one, so a
            // character at the very start is place 1.
            for (const qsizetype at : u.positions)
                places << QStringLiteral("%1.").arg(typedLength(QStringView(text).left(at)) + 1);
            // The last place is split off for the wording: 3., 7. and 9. become "3., 7." and "9.",
            // joined by the message, while a single place stands alone. Each reported character
            // must have at least one position, since takeLast needs a non-empty list.
            const QString last = places.takeLast();
            const QString where =
                places.isEmpty()
                    ? last
                    : kviz::render(msg::ListLastTwo, {places.join(QStringLiteral(", ")), last});
            findings.push_back(
                {int(row) + 1, questionFieldName(field),
                 kviz::render(msg::CharacterNotInCodePage,
                              {u.character, QString::number(codepage),
                               codePageDescription(codepage),
                               QStringLiteral("a %1 %2 karaktere").arg(fieldTerm(field), where)}),
                 bank::Severity::Error});
        }
    }
}

} // namespace kviz::editor
