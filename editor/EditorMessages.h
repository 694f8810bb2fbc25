#pragma once

#include "Error.h"

// The wording of the editor's errors: saving a bank, taking a picture or a CSV into it, the
// results window.
namespace kviz::msg {

// --- Saving a bank ---

// The table's path first in each; the last value is the system's cause where there is one.
inline constexpr ErrorKind SaveFolderMissing{
    "save-folder-missing", "A(z) „%1” nem menthető: a(z) „%2” mappa nem létezik."};
inline constexpr ErrorKind SaveFolderNotWritable{
    "save-folder-not-writable", "A(z) „%1” nem menthető: a(z) „%2” mappába nem lehet írni (%3)."};
inline constexpr ErrorKind SaveOldBackupStays{
    "save-old-backup-stays",
    "A(z) „%1” nem menthető: a régi biztonsági másolat, „%2” nem törölhető: %3."};
inline constexpr ErrorKind SaveNoBackup{
    "save-no-backup",
    "A(z) „%1” nem menthető: az előző változatról nem készíthető biztonsági másolat („%2”): %3."};

// --- Taking a picture or a CSV ---

inline constexpr ErrorKind PictureFileUnreadable{"picture-file-unreadable",
                                                 "A(z) „%1” kép nem olvasható: %2."};
// The picture file and why it gives no picture.
inline constexpr ErrorKind PictureFileRefused{"picture-file-refused", "„%1”: %2"};
// The CSV file and its problems, one a line.
inline constexpr ErrorKind CsvFileFaulty{"csv-file-faulty", "A(z) „%1” CSV-fájl hibás:\n%2"};

// The file chosen and the system's cause.
inline constexpr ErrorKind PictureNotSaved{"picture-not-saved",
                                           "A kép nem menthető ide: „%1”: %2."};

// --- The results window ---

inline constexpr ErrorKind MergedFileInResultsFolder{
    "merged-file-in-results-folder", "Az összesített fájl ne az eredmények mappájába kerüljön."};

} // namespace kviz::msg
