#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <type_traits>

// Line handling shared by the data files: blanks and control characters
// (every code up to the space) count as outer white space, and a text
// breaks into lines at CR LF, a lone CR and a lone LF.

QByteArrayView TrimBlanks(QByteArrayView bytes);
QStringView TrimBlanks(QStringView text);

// Calls onLine with each line of a text, in order; a final line break adds
// no empty line.
template <typename View, typename OnLine> void ForEachLine(View text, OnLine &&onLine)
{
    // The breaks are found by indexOf, which scans many characters at a
    // time: the month files are read line by line on every search.
    using Char = std::remove_cvref_t<decltype(text[0])>;
    const qsizetype size = text.size();
    qsizetype nextCr = text.indexOf(Char(u'\r'));
    qsizetype nextLf = text.indexOf(Char(u'\n'));
    qsizetype start = 0;
    while (start < size) {
        if (nextCr >= 0 && nextCr < start)
            nextCr = text.indexOf(Char(u'\r'), start);
        if (nextLf >= 0 && nextLf < start)
            nextLf = text.indexOf(Char(u'\n'), start);
        const qsizetype end = nextCr < 0 ? nextLf : nextLf < 0 ? nextCr : std::min(nextCr, nextLf);
        if (end < 0) {
            onLine(text.sliced(start));
            return;
        }
        onLine(text.sliced(start, end - start));
        start = end + (end == nextCr && end + 1 == nextLf ? 2 : 1);
    }
}

// The lines of a text; a final line break adds no empty line.
QList<QByteArrayView> SplitLines(QByteArrayView bytes);
QStringList SplitLines(QStringView text);

// The bytes up to the first NUL, which ends every text file we read.
QByteArrayView UpToNul(QByteArrayView bytes);
// The text without the UTF-8 byte order marks that some editors put before
// it.
QByteArrayView WithoutUtf8Bom(QByteArrayView bytes);
// Whether anything but blanks and NUL bytes follows the first NUL.
bool HasTextAfterNul(QByteArrayView bytes);

// Every lone CR and lone LF becomes CR LF.
QString NormaliseLineBreaks(QStringView text);

// The text of a file written for other programs: every line, the last
// included, ends with CR LF.
QString JoinLinesCrLf(const QStringList &lines);
