#pragma once

#include "tools/byteblocks.h"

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

// Inline: the readers of the data files trim every line, key and value.
inline QByteArrayView TrimBlanks(QByteArrayView bytes)
{
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && static_cast<unsigned char>(bytes[first]) <= 0x20)
        ++first;
    while (last > first && static_cast<unsigned char>(bytes[last - 1]) <= 0x20)
        --last;
    return bytes.sliced(first, last - first);
}
QStringView TrimBlanks(QStringView text);

// Where the next CR or LF of bytes lies at or after from; size when there
// is none. Most lines of the data files are short (a section, a mark):
// their end lies in the first sixteen bytes, found without a call.
qsizetype NextLineBreakInLongLine(QByteArrayView bytes, qsizetype from);
inline qsizetype NextLineBreak(QByteArrayView bytes, qsizetype from)
{
    if (from + 16 <= bytes.size()) {
        const int found = ByteBlocks::FirstOfEither(ByteBlocks::LoadSixteen(bytes.data() + from), '\r', '\n');
        if (found < 16)
            return from + found;
        from += 16;
    }
    return NextLineBreakInLongLine(bytes, from);
}

// Calls onLine with each line of a text, in order; a final line break adds
// no empty line.
template <typename View, typename OnLine> void ForEachLine(View text, OnLine &&onLine)
{
    using Char = std::remove_cvref_t<decltype(text[0])>;
    const qsizetype size = text.size();
    if constexpr (sizeof(Char) == 1) {
        for (qsizetype start = 0; start < size;) {
            const qsizetype end = NextLineBreak(text, start);
            onLine(text.sliced(start, end - start));
            start = end + (end + 1 < size && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        }
        return;
    } else {
        // The breaks are found by indexOf, which scans many characters at a
        // time.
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
