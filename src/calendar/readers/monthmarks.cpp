#include "calendar/readers/monthmarks.h"

#include "calendar/store/initext.h"
#include "calendar/store/linetext.h"
#include "calendar/store/monthupgrade.h"
#include "tools/byteblocks.h"

#include <algorithm>
#include <bit>

namespace {

char lowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + ('a' - 'A')) : ch;
}

// The first size bytes of block, as they lie in memory, the others zero.
std::uint64_t firstBytes(std::uint64_t block, qsizetype size)
{
    if (size >= 8)
        return block;
    const std::uint64_t ones = (std::uint64_t(1) << (8 * size)) - 1;
    if constexpr (std::endian::native == std::endian::little)
        return block & ones;
    else
        return block & ~(~std::uint64_t(0) >> (8 * size));
}

} // namespace

TMarkKeys::TMarkKeys()
    : m_names{HolidayKey.toByteArray(), FieldKey(1), FieldKey(2)}
{
    for (int mark = 0; mark < Count; ++mark) {
        const QByteArray padded = m_names[mark].leftJustified(8, '\0');
        m_words[mark] = ByteBlocks::LowerAscii(ByteBlocks::Load(padded.constData()));
        for (int byte = 0; byte < 0x80; ++byte) {
            if (lowerAscii(static_cast<char>(byte)) == lowerAscii(m_names[mark].front()))
                m_mayStart[byte] = true;
        }
    }
    // A name beyond ASCII may compare equal to one of them.
    std::fill(m_mayStart.begin() + 0x80, m_mayStart.end(), true);
}

TMarkKeys::TMark TMarkKeys::MarkOf(QByteArrayView key) const
{
    // No length is compared first: a key beyond ASCII may decode to fewer
    // characters, as one with a byte order mark before it does.
    for (int mark = 0; mark < Count; ++mark) {
        if (SameIniName(key, m_names[mark]))
            return static_cast<TMark>(mark);
    }
    return NoMark;
}

TMonthMarks::TMonthMarks(int year, int month, const TMarkKeys &keys)
    : m_sections(year, month)
    , m_keys(keys)
{}

inline void TMonthMarks::ReadSection(QByteArrayView name)
{
    m_inInfos = SameIniName(name, InfosSection);
    if (m_inInfos)
        m_version = {};
    m_day = m_sections.DayOf(name);
    if (m_day > 0)
        m_days[m_day] = {};
}

inline void TMonthMarks::ReadEntry(QByteArrayView line, qsizetype readable)
{
    TMarkKeys::TMark mark = TMarkKeys::NoMark;
    qsizetype equals = -1;
    // Most lines of a mark are like "Field1=1": the key and its "=" lie in
    // the first eight bytes, and the key can be compared as one word.
    const std::uint64_t word = readable >= 8 ? ByteBlocks::Load(line.data()) : 0;
    const std::uint64_t equalsMarks = ByteBlocks::Marks(word, '=');
    if (equalsMarks != 0) {
        equals = ByteBlocks::FirstMarked(equalsMarks);
        const std::uint64_t key = firstBytes(word, equals);
        const bool plainKey = equals > 0 && equals < line.size() &&
                              static_cast<unsigned char>(line[equals - 1]) > 0x20 && ByteBlocks::AboveAscii(key) == 0;
        if (plainKey)
            mark = m_keys.MarkOfWord(key);
        else
            equals = -1;
    }
    if (equals < 0) {
        // Keys are short: a plain loop finds the "=" sooner than a call.
        equals = std::find(line.begin(), line.end(), '=') - line.begin();
        if (equals == line.size())
            return;
        mark = m_keys.MarkOf(TrimBlanks(line.first(equals)));
    }
    if (mark == TMarkKeys::NoMark)
        return;
    // The store writes the value as one byte, which needs no trimming.
    const QByteArrayView value = line.sliced(equals + 1);
    const QByteArrayView trimmed = value.size() == 1 ? value : TrimBlanks(value);
    m_days[m_day][mark] = trimmed.size() == 1 && trimmed.front() == '1';
}

void TMonthMarks::ReadInfosEntry(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    if (equals > 0 && SameIniName(TrimBlanks(line.first(equals)), VersionKey))
        m_version = TrimBlanks(line.sliced(equals + 1));
}

void TMonthMarks::Read(QByteArrayView text, const QLocale &locale)
{
    ReadText(text);
    const bool earlierLayout = IsEarlierMonthVersion(m_version);
    m_version = {};
    if (!earlierLayout)
        return;
    bool upgraded = false;
    const QByteArray current = UpgradeMonthText(text, locale, upgraded).ToBytes();
    m_days = {};
    m_day = 0;
    m_inInfos = false;
    ReadText(current);
    m_version = {};
}

void TMonthMarks::ReadText(QByteArrayView bytes)
{
    const QByteArrayView text = UpToNul(WithoutUtf8Bom(bytes));
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (;;) {
        // Line breaks, empty lines and the blanks that begin a line: none
        // of them is read. The store ends its lines with CR LF.
        if (i + 1 < size && text[i] == '\r' && text[i + 1] == '\n')
            i += 2;
        while (i < size && static_cast<unsigned char>(text[i]) <= 0x20)
            ++i;
        if (i == size)
            return;
        const qsizetype start = i;
        const char first = text[i];
        i = NextLineBreak(text, i);
        if (first == '[') {
            const QByteArrayView line = TrimBlanks(text.sliced(start, i - start));
            if (line.size() >= 2 && line.back() == ']') {
                ReadSection(TrimBlanks(line.sliced(1, line.size() - 2)));
                continue;
            }
        }
        // Only a day's section holds marks, and neither a comment nor the
        // notes begin the way the key of a mark does.
        if (m_day > 0 && m_keys.MayStartMark(first))
            ReadEntry(text.sliced(start, i - start), size - start);
        else if (m_inInfos)
            ReadInfosEntry(text.sliced(start, i - start));
    }
}
