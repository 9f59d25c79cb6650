#pragma once

#include <QString>
#include <QStringList>

// The lines of a holiday rule file, which is text in the locale's encoding
// (read as Windows-1252 when it is not valid in it) with CR LF, LF or CR line
// ends. No lines when the path is empty or names no file; raises EFileError
// when the file exists but cannot be read.
QStringList ReadHolidayRuleFile(const QString &path);

QStringList SplitRuleFileLines(const QString &text);
