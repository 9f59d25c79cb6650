#pragma once

#include <QChar>
#include <QString>

// Path and number helpers shared by the whole program. Dates live in
// tools/dates.h, the shell operations in tools/shell.h.

// Folder of the executable, ending with the platform's separator.
QString GetAppFolder();

// Appends the separator unless the path already ends with one.
QString IncludeBackslash(const QString &path);
// Removes one trailing separator.
QString ExcludeBackslash(const QString &path);

constexpr int IntMin(int a, int b)
{
    return a < b ? a : b;
}
constexpr int IntMax(int a, int b)
{
    return a > b ? a : b;
}

// Maps a..z to A..Z and leaves every other character unchanged.
constexpr QChar UpCaseAscii(QChar ch)
{
    return ch >= u'a' && ch <= u'z' ? QChar(ch.unicode() - (u'a' - u'A')) : ch;
}
