#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The names of the entries of a folder, "." and ".." left out, read from
// the operating system's own listing where there is one: no file record is
// made per entry, and a storage folder holds a file per month. Nothing when
// the folder cannot be listed, or its listing broke off.
std::optional<QStringList> FolderEntryNames(const QString &folder);
