#pragma once

#include "tools/atomicfile.h"
#include "tools/datafile.h"

#include <QByteArray>
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include <optional>

// The names of the files the program keeps in the storage folder.
namespace StorageFile {

inline constexpr QLatin1StringView Annual("Annual.data");
inline constexpr QLatin1StringView Todo("ToDo.data");
inline constexpr QLatin1StringView Phone("Phone.data");
inline constexpr QLatin1StringView Report("Report.txt");
// The lock that keeps a second running copy off the folder (TStorageLock).
inline constexpr QLatin1StringView Lock(".diarix.lock");

// "%.4d-%.2d.data" of the year and month, for example "2024-03.data".
QString Month(int year, int month);

} // namespace StorageFile

// Whether path names one of the diary's data files in the storage folder
// (a month, the annual notes, the to-do memo, the phone list), also through
// a link: a file that no other write may replace.
bool IsStorageDataFile(const QString &path, const QString &storageFolder);

// Reads a data file through files. Every reader ends the text at its
// first NUL byte, so the next save of a file that goes on after one would
// drop the rest for good: a copy of the whole file is kept beside it first
// (KeepBackupCopy), and a problem naming both goes to problems (to the log
// when there are none). The file itself keeps the rest until the program
// writes it, which it does only once the user changed what it holds.
std::optional<QByteArray> ReadStorageFile(TDataFiles &files, const QString &path, QStringList *problems,
                                          qint64 limit = DataFileSizeLimit);

// Keeps data, the content of the file at path, beside it as "<name>.bak"
// (".bak2" and on when an older copy differs; a copy that holds the same
// is used again), readable by the user alone, and returns the copy's name.
// EFileError when it cannot be written.
QString KeepBackupCopy(const QString &path, const QByteArray &data);

// A write killed midway (a crash, a power cut) leaves its temporary file
// beside the data file. Removes, from the storage folder, those of the
// program's own files that are older than startedAt (the start of this
// copy: a newer one may be the write in progress of another copy), and
// returns their names. Such a file is "<data file name>." + six random
// letters (QSaveFile's, where the system has no unnamed temporary files);
// a suffix that reads as words ("BackUp", "backup", "OLDONE") is the
// user's and stays. Any other file, a folder or a link stays too. Call it
// at start, once this copy holds the folder (TStorageGuard).
QStringList RemoveWriteLeftovers(const QString &storageFolder, const QDateTime &startedAt);
