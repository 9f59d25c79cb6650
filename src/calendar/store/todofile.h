#pragma once

#include "tools/datafile.h"

#include <QString>
#include <QStringList>

#include <optional>

// "ToDo.data": the text of the to-do memo in the locale's encoding, lines
// separated by CR LF, nothing added after the last line.

// The memo text, empty when the file does not exist. Every lone CR or LF
// becomes CR LF and the text ends at the first NUL byte (the whole file is
// then kept in a copy, see ReadStorageFile, and the problem goes to
// problems, or to the log without them); a file that is not valid in the
// locale's encoding is read as Windows-1252. EFileError when the file
// cannot be read.
QString LoadTodoText(TDataFiles &files, const QString &path, QStringList *problems = nullptr);

// Writes the memo text as it is, with its line breaks as CR LF, through
// files: a version that another program changed is merged line by
// line, and the merged text is returned; raises EFileError naming the file
// and the cause.
std::optional<QString> SaveTodoText(TDataFiles &files, const QString &path, const QString &text);
