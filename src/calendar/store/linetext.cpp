#include "calendar/store/linetext.h"

#include "tools/byteblocks.h"

#include <cstring>

namespace {

unsigned code(char ch)
{
    return static_cast<unsigned char>(ch);
}

} // namespace

QStringView TrimBlanks(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 0x20)
        ++first;
    while (last > first && text[last - 1].unicode() <= 0x20)
        --last;
    return text.sliced(first, last - first);
}

qsizetype NextLineBreakInLongLine(QByteArrayView bytes, qsizetype from)
{
    // A few more blocks before a call: notes make long lines, where memchr
    // goes faster.
    constexpr int MoreBlocks = 3;
    const qsizetype size = bytes.size();
    const char *data = bytes.data();
    qsizetype i = from;
    for (int block = 0; block < MoreBlocks && i + 16 <= size; ++block, i += 16) {
        const int found = ByteBlocks::FirstOfEither(ByteBlocks::LoadSixteen(data + i), '\r', '\n');
        if (found < 16)
            return i + found;
    }
    const auto *cr = static_cast<const char *>(std::memchr(data + i, '\r', size_t(size - i)));
    const qsizetype end = cr ? cr - data : size;
    const auto *lf = static_cast<const char *>(std::memchr(data + i, '\n', size_t(end - i)));
    return lf ? lf - data : end;
}

QList<QByteArrayView> SplitLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    ForEachLine(bytes, [&](QByteArrayView line) { lines.append(line); });
    return lines;
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    ForEachLine(text, [&](QStringView line) { lines.append(line.toString()); });
    return lines;
}

QByteArrayView UpToNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

QByteArrayView WithoutUtf8Bom(QByteArrayView bytes)
{
    // An editor that saved twice may have put two.
    constexpr QByteArrayView Utf8Bom = "\xef\xbb\xbf";
    while (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    return bytes;
}

bool HasTextAfterNul(QByteArrayView bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul < 0)
        return false;
    for (const char ch : bytes.sliced(nul)) {
        if (code(ch) > 0x20)
            return true;
    }
    return false;
}

QString NormaliseLineBreaks(QStringView text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r') {
            result.append(u"\r\n");
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (ch == u'\n') {
            result.append(u"\r\n");
        } else {
            result.append(ch);
        }
    }
    return result;
}

QString JoinLinesCrLf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text.append(line).append(u"\r\n");
    return text;
}
