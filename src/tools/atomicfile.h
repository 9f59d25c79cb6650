#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file as a whole through QSaveFile: the data go to a temporary
// file beside it, which is flushed to the disk and then renamed over the
// old one; the folder is flushed after the rename, so that a save reported
// as done survives a power cut. A crash or a full disk leaves the previous
// file intact. A link is followed: the file it names is replaced. Raises
// EFileError naming the file and the cause.
//
// Who may read the file: OwnerOnly makes it readable and writable by the
// user alone (a diary file, its copies), whatever the umask; AsBefore keeps
// the mode of the file it replaces, and gives a new file the umask's mode,
// or the user's alone when it is made in a folder only the user may enter.
enum class TFileAccess
{
    AsBefore,
    OwnerOnly
};
void WriteFileAtomically(const QString &path, const QByteArray &data, TFileAccess access = TFileAccess::AsBefore);

// Far above anything a user types in a lifetime, and far below what would
// exhaust the memory: a larger file is no diary file of ours.
inline constexpr qint64 MonthFileSizeLimit = qint64(64) << 20;
inline constexpr qint64 DataFileSizeLimit = qint64(256) << 20;
// Language files, about texts and holiday rule files are written by hand
// and hold a few kilobytes; one of many megabytes is no such file, and read
// whole it would hold up every start.
inline constexpr qint64 TextFileSizeLimit = qint64(1) << 20;

// The whole content of a file, or nothing when it does not exist. A file
// that exists but cannot be read (permissions, a folder in its place), that
// is no regular file (a pipe or a device, which could block the program for
// good, is never opened) or that is larger than limit raises EFileError.
std::optional<QByteArray> ReadFileIfExists(const QString &path, qint64 limit = DataFileSizeLimit);

// Creates a folder with its missing parents; raises EFileError when that is
// not possible (a file in the way, no permission). With OwnerOnly a folder
// it makes is for the user alone (the storage folder: a diary is private);
// a folder that exists keeps its mode.
void EnsureFolderExists(const QString &folder, TFileAccess access = TFileAccess::AsBefore);

// For tests: the call that flushes a file's data, or a folder's entries,
// to the disk, so that a failing disk can be played. Nothing restores
// fdatasync and fsync.
using TDiskSyncCall = int (*)(int fd, bool isFolder);
void SetDiskSyncForTesting(TDiskSyncCall call);
