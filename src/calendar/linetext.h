#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Line handling shared by the data files: blanks and control characters
// (every code up to the space) count as outer white space, and a text
// breaks into lines at CR LF, a lone CR and a lone LF.

QByteArrayView TrimBlanks(QByteArrayView bytes);
QStringView TrimBlanks(QStringView text);

// The lines of a text; a final line break adds no empty line.
QList<QByteArrayView> SplitLines(QByteArrayView bytes);
QStringList SplitLines(QStringView text);
// Hands each line of a text (QByteArrayView or QStringView), as SplitLines
// lists them, to visit, without building the list.
template <typename View, typename Visit> void ForEachLine(View text, Visit &&visit);

// The bytes up to the first NUL, which ends every text file we read.
QByteArrayView UpToNul(QByteArrayView bytes);
// The text without the UTF-8 byte order mark that some editors put before
// it.
QByteArrayView WithoutUtf8Bom(QByteArrayView bytes);
// Whether anything but blanks and NUL bytes follows the first NUL.
bool HasTextAfterNul(QByteArrayView bytes);

// Every lone CR and lone LF becomes CR LF.
QString NormaliseLineBreaks(QStringView text);

// The text of a file written for other programs: every line, the last
// included, ends with CR LF.
QString JoinLinesCrLf(const QStringList &lines);

template <typename View, typename Visit> void ForEachLine(View text, Visit &&visit)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const auto ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            visit(text.sliced(start, i - start));
            i += (ch == u'\r' && i + 1 < size && text[i + 1] == u'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        visit(text.sliced(start));
}
