// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BankLock.h"
#include "ImportPlan.h"
#include "PictureConversion.h"
#include "QuestionCsv.h"
#include "QuestionListModel.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <optional>

namespace kviz {
class CodePage;
}

namespace kviz::editor {

// The bank the teacher has open: its questions (the list model), the undo stack every change goes
// through, the program it belongs to, and where and how it is stored. The checks of the bank run
// after every change and mark the rows.
class BankDocument : public QObject {
    Q_OBJECT
public:
    explicit BankDocument(const Profile& profile, QObject* parent = nullptr);

    // --- Open, create, save. Failures throw TableError (reading) or BankError (writing). ---
    // Opens `dbPath` for `program`, or for the program its name belongs to when nullptr (the
    // caller asks the teacher when profileByTableName() knows none).
    // Unless `readOnly`, takes the bank's lock (BankLock), replacing one another editor holds:
    // the caller has asked the teacher first (lockHolderOf).
    void open(const QString& dbPath, const Profile* program, int fallbackCodepage = 0,
              bool readOnly = false);
    // A new, empty bank for `program` in code page `codepage`, not yet saved anywhere.
    void create(const Profile& program, int codepage = 852);
    // Saves to path() (saveAs for a new bank). Grade 7's topic order is put right first, as one
    // more undoable step. A text with a character the code page cannot store is refused before
    // anything is written (msg::SaveHasUnstorable, naming every such character and its places);
    // so is a save over a table that someone changed on disk since this editor opened or last
    // saved it (msg::SaveBankChangedOnDisk), and a save of a bank opened read-only
    // (msg::SaveReadOnlyBank): its teacher chooses another name, or reloads.
    void save();
    // Saves under `dbPath`, in `codepage` from now on when given, and holds that bank's lock.
    void saveAs(const QString& dbPath, std::optional<int> codepage = std::nullopt);
    // Reads the bank again from its files, as they are on disk now.
    void reload();

    const Profile& profile() const { return *profile_; }
    const QString& path() const { return path_; }
    bool isUntitled() const { return path_.isEmpty(); }
    bool isModified() const { return !undo_.isClean(); }
    int codepage() const { return codepage_; }
    bool hasPicture() const { return hasPicture_; }
    // Opened read-only: another editor had it open, and the teacher chose to only look.
    bool isReadOnly() const { return readOnly_; }
    // Whether the table on disk is no longer the one this editor opened or last saved.
    bool changedOnDisk() const;
    const BankLock& lock() const { return lock_; }

    QuestionListModel& model() { return model_; }
    const QuestionListModel& model() const { return model_; }
    QUndoStack& undoStack() { return undo_; }

    // --- Changes, each one undoable step. ---
    // Replaces question `row` by `record`; `field` merges successive changes of one field.
    void edit(int row, const QuestionRecord& record, const QString& what, int field = -1);
    void add(int row, const QuestionRecord& record);
    void duplicate(int row);
    void remove(int row, int count = 1);
    // Questions copied from another window (or bank) put in at `row`, as one step, as this bank
    // stores them: typographic punctuation its code page lacks made plain, pictures left out
    // where its program shows none. Returns what the teacher should hear of that, one note a
    // line; a character the code page cannot store at all is among the problems, as ever.
    QStringList paste(int row, std::vector<QuestionRecord> questions);
    void move(int from, int to);
    // The picture of question `row` from a picture file the teacher has (PNG, JPEG, GIF, BMP),
    // scaled down to fit the program's picture view. Throws BankError naming the file when it
    // cannot be read or holds no picture. Returns the picture as stored.
    bank::StoredPicture setPictureFromFile(int row, const QString& path);
    // A spreadsheet's questions (a CSV or an .xlsx workbook, as `kerdesbank export` writes them)
    // read for this bank: for its code page, with every problem its program's check finds in a
    // question, by row and column, and a warning for each typed answer of a CSV that a
    // spreadsheet seems to have taken for a number and stripped of the leading zeros the bank's
    // answer has. Nothing changes yet. Throws BankError when the file cannot be read at all.
    bank::CsvBank readImport(const QString& path) const;
    // Which of the sheet's questions the bank has already, and which it has in another version.
    ImportPlan planImport(const bank::CsvBank& sheet) const;
    enum class ImportMode {
        Update,  // an export of this bank: changed questions in their places, new ones after
        Add,     // the questions the bank does not have yet go after the bank's own
        Replace, // all of them take the place of all the bank's questions
    };
    // The questions of `sheet` into the bank, as one undoable step, pictures scaled to the view.
    // Refused (BankError listing them) while an error remains among its problems.
    void applyImport(bank::CsvBank sheet, const ImportPlan& plan, ImportMode mode);
    // The questions as a spreadsheet, a CSV or (by its name) an .xlsx workbook.
    void exportCsv(const QString& path) const;

    // Runs the bank's checks now (they also run by themselves after each change), with the
    // characters the table's code page cannot store, each named with all its places.
    void runChecks();
    // Those characters alone, in code page `codepage`.
    std::vector<bank::Finding> unstorableIn(int codepage) const;

signals:
    // A bank was opened or created, or saved under another name.
    void bankChanged();

private:
    void load(const Profile& program, QString path, std::vector<QuestionRecord> records,
              int codepage, bool hasPicture, std::vector<bank::Finding> opened = {});

    // The characters `page` lacks in question `row`'s texts, each with all its places.
    void addUnstorable(const CodePage& page, std::size_t row,
                       std::vector<bank::Finding>& findings) const;
    // The warnings for typed answers whose leading zeros a spreadsheet dropped (readImport).
    void addLostZeros(bank::CsvBank& sheet) const;
    // The table's bytes as this editor last read or wrote them, to tell whether another saved.
    static QByteArray stampOf(const QString& dbPath);

    const Profile* profile_;
    QString path_;
    bool readOnly_ = false;
    QByteArray diskStamp_;
    BankLock lock_;
    // Each question's own findings with the question they were found in, so an edit checks
    // again only what it changed (runChecks); for one code page and program.
    struct CheckedQuestion {
        QuestionRecord record;
        std::vector<bank::Finding> findings;
        std::size_t hash = 0; // bank::contentHash, for the twins among 10 000 questions
    };
    std::vector<CheckedQuestion> checked_;
    int checkedCodepage_ = 0;
    const Profile* checkedProfile_ = nullptr;
    int codepage_ = 852;
    bool hasPicture_ = false;
    QuestionListModel model_;
    QUndoStack undo_;
    // What was wrong when the bank was opened: the table as a whole, and each value that could
    // not be read, with its record as it was then. Such a finding stays on the question while the
    // question is as it was opened (wherever it has moved); an edit or a deletion settles it.
    std::vector<bank::Finding> openedTableProblems_;
    std::vector<std::pair<QuestionRecord, bank::Finding>> openedValueProblems_;
};

} // namespace kviz::editor
