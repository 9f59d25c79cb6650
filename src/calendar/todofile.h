#pragma once

#include <QString>

// "ToDo.data": the text of the to-do memo in the locale's encoding, lines
// separated by CR LF, nothing added after the last line.

// The memo text, empty when the file does not exist. Every lone CR or LF
// becomes CR LF and the text ends at the first NUL byte; a file that is not
// valid in the locale's encoding is read as Windows-1252.
QString LoadTodoText(const QString &path);

// Writes the memo text as it is, with its line breaks as CR LF, through
// WriteDataFile (a version that another program changed is kept beside
// it); raises EFileError naming the file and the cause.
void SaveTodoText(const QString &path, const QString &text);
