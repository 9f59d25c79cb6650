#include "calendar/notesmatcher.h"

#include "calendar/monthinifile.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char16_t NotOneByOne = 0xFFFF;

constexpr std::uint64_t Ones = 0x0101010101010101;
constexpr std::uint64_t HighBits = 0x8080808080808080;

// Whether eight bytes hold neither a byte above ASCII nor a backslash.
bool PlainAscii(std::uint64_t block)
{
    const std::uint64_t zeroWhereBackslash = block ^ (Ones * '\\');
    const std::uint64_t backslashes = (zeroWhereBackslash - Ones) & ~zeroWhereBackslash & HighBits;
    return ((block & HighBits) | backslashes) == 0;
}

// a..z to A..Z in eight ASCII bytes at once: a byte is a small letter when
// adding 0x1F sets its high bit and adding 0x05 does not.
std::uint64_t AsciiUpper(std::uint64_t block)
{
    const std::uint64_t small = (block + Ones * 0x1F) & ~(block + Ones * 0x05) & HighBits;
    return block - (small >> 2);
}

bool IsPlainAsciiUpper(const std::array<char, 0x80> &upper)
{
    for (int ch = 1; ch < 0x80; ++ch) {
        if (upper[ch] != (ch >= 'a' && ch <= 'z' ? ch - ('a' - 'A') : ch))
            return false;
    }
    return true;
}

// One character of UTF-8 from bytes[i], moving i past it; NotOneByOne for a
// sequence that is no valid UTF-8 or stands for a character outside the
// basic plane.
char16_t DecodeOne(const unsigned char *bytes, qsizetype size, qsizetype &i)
{
    const unsigned lead = bytes[i++];
    if (lead < 0x80)
        return char16_t(lead);
    const auto continuation = [&](unsigned low, unsigned high) -> int {
        if (i >= size || bytes[i] < low || bytes[i] > high)
            return -1;
        return bytes[i++] & 0x3F;
    };
    if (lead >= 0xC2 && lead <= 0xDF) {
        const int next = continuation(0x80, 0xBF);
        return next < 0 ? NotOneByOne : char16_t(((lead & 0x1F) << 6) | next);
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms, no surrogates.
        const int second = continuation(lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF);
        const int third = second < 0 ? -1 : continuation(0x80, 0xBF);
        return third < 0 ? NotOneByOne : char16_t(((lead & 0x0F) << 12) | (second << 6) | third);
    }
    return NotOneByOne;
}

char *EncodeOne(char16_t ch, char *out)
{
    if (ch < 0x80) {
        *out++ = char(ch);
    } else if (ch < 0x800) {
        *out++ = char(0xC0 | (ch >> 6));
        *out++ = char(0x80 | (ch & 0x3F));
    } else {
        *out++ = char(0xE0 | (ch >> 12));
        *out++ = char(0x80 | ((ch >> 6) & 0x3F));
        *out++ = char(0x80 | (ch & 0x3F));
    }
    return out;
}

} // namespace

TNotesMatcher::TNotesMatcher(const QString &text, const QLocale &locale)
    : m_locale(locale)
    , m_upperOf(0x10000, 0)
{
    const QString wanted = locale.toUpper(text);
    // Notes never hold half a surrogate pair, so such a text is found
    // nowhere; in UTF-8 it would turn into a replacement character.
    m_neverFound = !QStringView(wanted).isValidUtf16();
    m_wanted = wanted.toUtf8();
    // A NUL ends every text, so the notes never hold one.
    for (char16_t ch = 1; ch < 0x80; ++ch) {
        const char16_t upper = UpperOf(ch);
        m_asciiStaysAscii = m_asciiStaysAscii && upper < 0x80;
        m_asciiUpper[ch] = char(upper);
    }
    m_plainAsciiUpper = m_asciiStaysAscii && IsPlainAsciiUpper(m_asciiUpper);
}

bool TNotesMatcher::Matches(QByteArrayView dayData)
{
    if (m_neverFound)
        return false;
    // Most days of most months have no notes.
    if (dayData.isEmpty())
        return m_wanted.isEmpty();
    // memmem looks at many bytes at a time.
    const QByteArrayView notes = UpperCaseNotes(dayData);
    return memmem(notes.data(), size_t(notes.size()), m_wanted.constData(), size_t(m_wanted.size())) != nullptr;
}

QByteArrayView TNotesMatcher::UpperCaseNotes(QByteArrayView dayData)
{
    if (!UpperInOnePass(dayData))
        m_upper = m_locale.toUpper(DecodeDayData(dayData)).toUtf8();
    return m_upper;
}

char16_t TNotesMatcher::LocaleUpperOf(char16_t ch) const
{
    const QChar qch(ch);
    const bool greek = (ch >= 0x0370 && ch <= 0x03FF) || (ch >= 0x1F00 && ch <= 0x1FFF) || ch == 0x2126;
    // The decoder drops a byte order mark at the start of the notes.
    const bool byteOrderMark = ch == 0xFEFF;
    if (ch == 0 || greek || byteOrderMark || qch.isMark())
        return NotOneByOne;
    const QString upper = m_locale.toUpper(QString(qch));
    if (upper.size() != 1 || upper[0].isSurrogate() || upper[0].unicode() == 0)
        return NotOneByOne;
    return upper[0].unicode();
}

bool TNotesMatcher::UpperInOnePass(QByteArrayView dayData)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(dayData.data());
    const qsizetype size = dayData.size();
    // One byte may grow into three (an ASCII letter whose upper case is
    // not ASCII), never more.
    m_upper.resize(3 * size);
    char *out = m_upper.data();
    char *const begin = out;
    for (qsizetype i = 0; i < size;) {
        if (m_asciiStaysAscii) {
            for (; i + 8 <= size; i += 8, out += 8) {
                std::uint64_t block = 0;
                std::memcpy(&block, bytes + i, sizeof block);
                if (!PlainAscii(block))
                    break;
                if (m_plainAsciiUpper) {
                    block = AsciiUpper(block);
                    std::memcpy(out, &block, sizeof block);
                } else {
                    for (int k = 0; k < 8; ++k)
                        out[k] = m_asciiUpper[bytes[i + k]];
                }
            }
            for (; i < size && bytes[i] < 0x80 && bytes[i] != '\\'; ++i)
                *out++ = m_asciiUpper[bytes[i]];
        }
        if (i == size)
            break;
        const char16_t ch = DecodeOne(bytes, size, i);
        if (ch == u'\\' && i < size && bytes[i] == '\\') {
            *out++ = '\r';
            *out++ = '\n';
            ++i;
            continue;
        }
        const char16_t upper = ch == NotOneByOne ? NotOneByOne : UpperOf(ch);
        if (upper == NotOneByOne)
            return false;
        out = EncodeOne(upper, out);
    }
    m_upper.resize(out - begin);
    return true;
}
