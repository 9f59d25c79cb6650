#pragma once

#include <QByteArray>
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

// Reads a data file through ReadDataFile. Every reader ends the text at its
// first NUL byte, so the next save of a file that goes on after one would
// drop the rest for good: a copy of the whole file is kept beside it first,
// as "<name>.bak" (".bak2" and on when an older copy differs), and a
// problem naming both goes to problems (to the log when there are none).
std::optional<QByteArray> ReadStorageFile(const QString &path, QStringList *problems);

// A write killed midway (a crash, a power cut) leaves its temporary file
// beside the data file: "<data file name>." and six random letters. Removes
// those of the program's own files from the storage folder and returns
// their names; any other file, a folder or a link of such a name, and a
// suffix that reads as a word ("2024-03.data.backup", "ToDo.data.BEFORE",
// "Phone.data.Copied") are the user's and stay. Call it at start, once this
// copy holds the folder (TStorageGuard): the write in progress of another
// running copy has a file of that name too.
QStringList RemoveWriteLeftovers(const QString &storageFolder);
