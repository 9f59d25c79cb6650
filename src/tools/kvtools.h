#pragma once

#include <QChar>
#include <QString>

#include <algorithm>

// Path and number helpers shared by the whole program. Dates live in
// tools/dates.h, the shell operations in tools/shell.h.

// Folder of the executable, ending with the platform's separator.
QString GetAppFolder();

// Appends the separator unless the path already ends with one.
QString IncludeBackslash(const QString &path);
// Removes one trailing separator.
QString ExcludeBackslash(const QString &path);

// Writes value (not negative) in decimal with at least digits digits (up
// to 16), zero-padded, as "%.4d" writes it, from out on; returns the end of
// what it wrote. File names, day names and the report's counts are made by
// the thousand, so no string of its own is built.
template <typename Char>
Char *WriteZeroPadded(Char *out, int value, int digits)
{
    int length = 1;
    for (int rest = value / 10; rest > 0; rest /= 10)
        ++length;
    Char *const end = out + std::max(length, digits);
    // From the last digit back; what is left before the first is zeros.
    Char *digit = end;
    do {
        *--digit = static_cast<Char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (digit != out)
        *--digit = Char('0');
    return end;
}
// The same, appended to text.
void AppendZeroPadded(QString &text, int value, int digits);

// Maps a..z to A..Z and leaves every other character unchanged.
constexpr QChar UpCaseAscii(QChar ch)
{
    return ch >= u'a' && ch <= u'z' ? QChar(ch.unicode() - (u'a' - u'A')) : ch;
}
