#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file as a whole: the data go to a temporary file beside it,
// which is renamed over the old one only when everything was written. A
// crash or a full disk leaves the previous file intact. Raises EFileError
// naming the file and the cause.
void WriteFileAtomically(const QString &path, const QByteArray &data);

// The whole content of a file, or nothing when it does not exist. A file
// that exists but cannot be read (permissions, a folder in its place)
// raises EFileError.
std::optional<QByteArray> ReadFileIfExists(const QString &path);

// Creates a folder with its missing parents; raises EFileError when that is
// not possible (a file in the way, no permission).
void EnsureFolderExists(const QString &folder);
