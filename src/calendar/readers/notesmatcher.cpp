#include "calendar/readers/notesmatcher.h"

#include "calendar/store/monthinifile.h"
#include "tools/byteblocks.h"
#include "tools/textcodec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t NotOneByOne = TNotesMatcher::NotOneByOne;
constexpr char16_t Dropped = TNotesMatcher::Dropped;
// The end of the notes, as the cursor reports it; no character folds to
// NUL.
constexpr char16_t End = 0;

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

// The number of UTF-16 units of UTF-8 that holds only characters of the
// basic plane.
qsizetype Utf16Length(QByteArrayView basicPlane)
{
    qsizetype length = 0;
    for (const char byte : basicPlane)
        length += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return length;
}

// Where the next line joint (two backslashes) of the notes starts at or
// after from; size when there is none. A backslash never occurs inside a
// character of UTF-8.
qsizetype NextLineJoint(QByteArrayView dayData, qsizetype from)
{
    const char *bytes = dayData.data();
    const qsizetype size = dayData.size();
    while (from < size) {
        const auto *backslash = static_cast<const char *>(std::memchr(bytes + from, '\\', size_t(size - from)));
        if (!backslash)
            break;
        const qsizetype at = backslash - bytes;
        if (at + 1 < size && bytes[at + 1] == '\\')
            return at;
        from = at + 1;
    }
    return size;
}

// Text known to be valid UTF-8 as UTF-16, as QString::fromUtf8 gives it:
// find all decodes the line of every day it lists, which Qt's decoder,
// checking as it goes, does at half the speed.
QString DecodeValidUtf8(QByteArrayView utf8)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    // No byte gives more than one unit (four give two), so the text never
    // outgrows the bytes read, and sixteen units may be written ahead.
    QString text(size, Qt::Uninitialized);
    auto *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    qsizetype i = 0;
    while (i < size) {
#if defined(__SSE2__)
        for (; i + 16 <= size; i += 16, out += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, _mm_setzero_si128()));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, _mm_setzero_si128()));
            if (const int above = _mm_movemask_epi8(block)) {
                const int ascii = std::countr_zero(static_cast<unsigned>(above));
                i += ascii;
                out += ascii;
                break;
            }
        }
        if (i == size)
            break;
#endif
        const unsigned lead = bytes[i];
        if (lead < 0x80) {
            *out++ = char16_t(lead);
            i += 1;
        } else if (lead < 0xE0) {
            *out++ = char16_t(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if (lead < 0xF0) {
            *out++ = char16_t(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            const char32_t code = ((lead & 0x07) << 18) | ((bytes[i + 1] & 0x3F) << 12) | ((bytes[i + 2] & 0x3F) << 6) |
                                  (bytes[i + 3] & 0x3F);
            *out++ = QChar::highSurrogate(code);
            *out++ = QChar::lowSurrogate(code);
            i += 4;
        }
    }
    text.resize(out - begin);
    return text;
}

// Where the line that holds dayData[at] starts: after the last line joint
// before it, the joints paired from the left as the notes are read.
qsizetype LineStartBefore(QByteArrayView dayData, qsizetype at)
{
    qsizetype lineStart = 0;
    for (qsizetype joint = NextLineJoint(dayData, 0); joint < at; joint = NextLineJoint(dayData, lineStart))
        lineStart = joint + 2;
    return lineStart;
}

// The text decomposed, without its marks: "é" becomes "e".
QString WithoutMarks(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size();) {
        const bool pair = decomposed[i].isHighSurrogate() && i + 1 < decomposed.size() &&
                          decomposed[i + 1].isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(decomposed[i], decomposed[i + 1]) : char32_t(decomposed[i].unicode());
        const qsizetype length = pair ? 2 : 1;
        if (!QChar::isMark(code))
            bare.append(QStringView(decomposed).sliced(i, length));
        i += length;
    }
    return bare;
}

// The length of the character that starts at text[i]: two for a surrogate
// pair.
qsizetype CharacterLength(QStringView text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

// Reads a day's notes one folded character at a time, as the store shows
// them: two backslashes are a line break (CR LF), marks are left out when
// accents are ignored.
class TNotesMatcher::TCursor
{
public:
    // From the start of the notes, or from a line that starts at lineStart
    // and, after a line joint, with the line feed still to come.
    TCursor(TNotesMatcher &matcher, QByteArrayView dayData, qsizetype at = 0, qsizetype lineStart = 0,
            bool pendingLineFeed = false)
        : m_matcher(&matcher)
        , m_bytes(reinterpret_cast<const unsigned char *>(dayData.data()))
        , m_size(dayData.size())
        , m_at(at)
        , m_lineStart(lineStart)
        , m_pendingLineFeed(pendingLineFeed)
    {}

    qsizetype Position() const { return m_at; }
    // Where the line of the last character read starts.
    qsizetype LineStart() const { return m_lineStart; }

    // The next folded character: End after the last, NotOneByOne for one
    // that only the general way folds.
    char16_t Next()
    {
        if (m_pendingLineFeed) {
            m_pendingLineFeed = false;
            return u'\n';
        }
        while (m_at < m_size) {
            const unsigned byte = m_bytes[m_at];
            if (byte < 0x80) {
                if (byte == '\\' && m_at + 1 < m_size && m_bytes[m_at + 1] == '\\') {
                    m_at += 2;
                    m_lineStart = m_at;
                    m_pendingLineFeed = true;
                    return u'\r';
                }
                ++m_at;
                return m_matcher->m_asciiFold[byte];
            }
            const char16_t ch = DecodeOne(m_bytes, m_size, m_at);
            const char16_t folded = ch == NotOneByOne ? NotOneByOne : m_matcher->FoldOf(ch);
            if (folded != Dropped)
                return folded;
        }
        return End;
    }

    // Past the marks that follow, which belong to the character before
    // them.
    void SkipDropped()
    {
        while (!m_pendingLineFeed && m_at < m_size && m_bytes[m_at] >= 0x80) {
            qsizetype next = m_at;
            const char16_t ch = DecodeOne(m_bytes, m_size, next);
            if (ch == NotOneByOne || m_matcher->FoldOf(ch) != Dropped)
                return;
            m_at = next;
        }
    }

private:
    TNotesMatcher *m_matcher;
    const unsigned char *m_bytes;
    qsizetype m_size;
    qsizetype m_at;
    qsizetype m_lineStart;
    bool m_pendingLineFeed;
};

struct TNotesMatcher::TScanResult
{
    enum
    {
        NotFound,
        Found,
        General
    } Outcome = NotFound;
    // Byte positions in the notes.
    qsizetype LineStart = 0;
    qsizetype MatchStart = 0;
    qsizetype MatchEnd = 0;
};

TNotesMatcher::TNotesMatcher(const QString &text, const QLocale &locale, TAccents accents)
    : m_locale(locale)
    , m_accents(accents)
    , m_wanted(Fold(text))
    , m_foldOf(0x10000, 0)
{
    // Notes never hold half a surrogate pair, so such a text is found
    // nowhere.
    m_neverFound = !QStringView(m_wanted).isValidUtf16() || (m_wanted.isEmpty() && !text.isEmpty());
    m_runsOverLines = m_wanted.contains(u'\r') || m_wanted.contains(u'\n');
    // A NUL ends every text, so the notes never hold one.
    m_asciiFold[0] = NotOneByOne;
    for (char16_t ch = 1; ch < 0x80; ++ch)
        m_asciiFold[ch] = FoldOf(ch);
    if (m_wanted.isEmpty())
        return;
    int starts = 0;
    m_skipsAscii = true;
    for (char16_t ch = 1; ch < 0x80; ++ch) {
        const char16_t folded = m_asciiFold[ch];
        if (folded == NotOneByOne || folded == Dropped || (folded == m_wanted[0] && starts == 2))
            m_skipsAscii = false;
        else if (folded == m_wanted[0])
            m_asciiStarts[starts++] = char(ch);
    }
    // A line joint stops the skip only where the text may start with it; a
    // line's start is otherwise looked for once the text is found.
    m_skipStopsAtJoints = m_wanted[0] == u'\r' || (starts > 0 && m_asciiStarts[0] == '\\') ||
                          (starts > 1 && m_asciiStarts[1] == '\\');
    // A NUL, which no notes hold, fills the stops that are not needed.
    for (; starts < 2; ++starts)
        m_asciiStarts[starts] = '\0';
}

bool TNotesMatcher::Matches(QByteArrayView dayData, TEncoding encoding)
{
    if (m_neverFound)
        return false;
    if (m_wanted.isEmpty())
        return true;
    // Most days of most months have no notes.
    if (dayData.isEmpty())
        return false;
    const TScanResult scan = Scan(dayData, encoding);
    return scan.Outcome == TScanResult::Found ||
           (scan.Outcome == TScanResult::General && Fold(DecodeDayData(dayData)).contains(m_wanted));
}

bool TNotesMatcher::MayBeIn(QByteArrayView fileText)
{
    if (m_neverFound)
        return false;
    // Whether the text was found does not matter here, only that it was not.
    return m_wanted.isEmpty() || Scan(fileText, KnownUtf8).Outcome != TScanResult::NotFound;
}

std::optional<TMatchedLine> TNotesMatcher::MatchedLine(QByteArrayView dayData, TEncoding encoding)
{
    if (m_neverFound || (dayData.isEmpty() && !m_wanted.isEmpty()))
        return std::nullopt;
    const TScanResult scan =
        m_wanted.isEmpty() || m_runsOverLines ? TScanResult{TScanResult::General} : Scan(dayData, encoding);
    if (scan.Outcome == TScanResult::NotFound)
        return std::nullopt;
    if (scan.Outcome == TScanResult::General)
        return MatchedLineInGeneral(dayData);
    const qsizetype lineEnd = NextLineJoint(dayData, scan.MatchEnd);
    const QByteArrayView line = dayData.sliced(scan.LineStart, lineEnd - scan.LineStart);
    // The scan checked the notes up to the match, and the rest is known to
    // be UTF-8 too.
    return TMatchedLine{DecodeValidUtf8(line),
                        Utf16Length(dayData.sliced(scan.LineStart, scan.MatchStart - scan.LineStart)),
                        Utf16Length(dayData.sliced(scan.MatchStart, scan.MatchEnd - scan.MatchStart))};
}

QByteArrayView TNotesMatcher::UpperCaseNotes(QByteArrayView dayData)
{
    // One byte may grow into three (an ASCII letter whose upper case is
    // not ASCII), never more.
    m_folded.resize(3 * dayData.size());
    char *out = m_folded.data();
    TCursor cursor(*this, dayData);
    for (char16_t ch = cursor.Next(); ch != End; ch = cursor.Next()) {
        if (ch == NotOneByOne) {
            m_folded = Fold(DecodeDayData(dayData)).toUtf8();
            return m_folded;
        }
        out = EncodeOne(ch, out);
    }
    m_folded.resize(out - m_folded.data());
    return m_folded;
}

TNotesMatcher::TScanResult TNotesMatcher::Scan(QByteArrayView dayData, TEncoding encoding)
{
    // The notes are read here byte by byte, as TCursor reads them, until a
    // character folds to the text's first; the cursor then reads on.
    const auto *bytes = reinterpret_cast<const unsigned char *>(dayData.data());
    const qsizetype size = dayData.size();
    const char16_t first = m_wanted[0].unicode();
    const QStringView rest = QStringView(m_wanted).sliced(1);
    const auto firstStart = static_cast<unsigned char>(m_asciiStarts[0]);
    const auto secondStart = static_cast<unsigned char>(m_asciiStarts[1]);
    const unsigned char jointStop = m_skipStopsAtJoints ? '\\' : '\0';
    const ByteBlocks::TStops<true> skipStops(jointStop, firstStart, secondStart);
    const auto letterStops = [&] {
        return ByteBlocks::TLetterStops(jointStop, firstStart, secondStart, m_letterLeads[0],
                                        m_letterLeads[m_letterLeadCount - 1]);
    };
    std::optional<ByteBlocks::TLetterStops> passingLetters;
    if (m_letterLeadCount > 0)
        passingLetters.emplace(letterStops());
    const auto nextStop = [&](qsizetype from) {
        return passingLetters ? passingLetters->Find(bytes, from, size) : skipStops.Find(bytes, from, size);
    };
    const bool tracksLines = !m_skipsAscii || m_skipStopsAtJoints;
    qsizetype i = 0;
    qsizetype lineStart = 0;
    while (i < size) {
        // Past the plain ASCII that cannot start the text: no byte above
        // ASCII, none of the text's first letters.
        if (m_skipsAscii) {
            i = nextStop(i);
            // The letters of two bytes that cannot start the text (most
            // accented letters) are passed over here too, as below.
            while (i + 1 < size && bytes[i] >= 0xC2 && bytes[i] <= 0xDF && (bytes[i + 1] & 0xC0) == 0x80) {
                const char16_t folded = FoldOf(char16_t(((bytes[i] & 0x1F) << 6) | (bytes[i + 1] & 0x3F)));
                if (folded == first || folded == NotOneByOne)
                    break;
                if (LearnLetterLead(bytes[i]))
                    passingLetters.emplace(letterStops());
                i = nextStop(i + 2);
            }
            if (i == size)
                break;
        }
        const qsizetype start = i;
        const unsigned byte = bytes[i];
        bool lineJoint = false;
        char16_t folded = 0;
        if (byte < 0x80) {
            lineJoint = byte == '\\' && i + 1 < size && bytes[i + 1] == '\\';
            if (lineJoint) {
                i += 2;
                lineStart = i;
                folded = u'\r';
            } else {
                ++i;
                folded = m_asciiFold[byte];
            }
        } else {
            // Two bytes hold the accented letters of the Latin, Greek and
            // Cyrillic alphabets.
            char16_t ch = NotOneByOne;
            if (byte >= 0xC2 && byte <= 0xDF && i + 1 < size && (bytes[i + 1] & 0xC0) == 0x80) {
                ch = char16_t(((byte & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
                i += 2;
            } else {
                ch = DecodeOne(bytes, size, i);
            }
            folded = ch == NotOneByOne ? NotOneByOne : FoldOf(ch);
            if (folded == NotOneByOne)
                return {TScanResult::General};
        }
        if (folded != first)
            continue;
        TCursor follow(*this, dayData, i, lineStart, lineJoint);
        bool matches = true;
        for (const QChar wanted : rest) {
            const char16_t next = follow.Next();
            if (next == NotOneByOne)
                return {TScanResult::General};
            if (next != wanted.unicode()) {
                matches = false;
                break;
            }
        }
        if (!matches)
            continue;
        follow.SkipDropped();
        // The store reads notes holding anything that is no UTF-8 as
        // Windows-1252, also after the match.
        if (encoding != KnownUtf8 && !IsValidUtf8(dayData.sliced(follow.Position())))
            return {TScanResult::General};
        return {TScanResult::Found, tracksLines ? lineStart : LineStartBefore(dayData, start), start,
                follow.Position()};
    }
    return {};
}

bool TNotesMatcher::LearnLetterLead(unsigned char lead)
{
    bool &learnt = m_leadLearnt[lead - 0xC2];
    if (learnt || m_letterLeadCount == int(m_letterLeads.size()))
        return false;
    learnt = true;
    ByteBlocks::TLetterLead letters{lead};
    int exceptions = 0;
    for (unsigned second = 0x80; second <= 0xBF; ++second) {
        const char16_t folded = FoldOf(char16_t(((lead & 0x1F) << 6) | (second & 0x3F)));
        if (folded != m_wanted[0].unicode() && folded != NotOneByOne)
            continue;
        if (exceptions == int(letters.Exceptions.size()))
            return false;
        letters.Exceptions[exceptions++] = static_cast<unsigned char>(second);
    }
    m_letterLeads[m_letterLeadCount++] = letters;
    return true;
}

QString TNotesMatcher::Fold(QStringView text) const
{
    return m_locale.toUpper(m_accents == TAccents::Ignored ? WithoutMarks(text) : text.toString());
}

std::optional<TMatchedLine> TNotesMatcher::MatchedLineInGeneral(QByteArrayView dayData) const
{
    const QString notes = DecodeDayData(dayData);
    const QStringList lines = notes.split(u"\r\n"_s);
    for (const QString &line : lines) {
        if (Fold(line).contains(m_wanted))
            return SpanIn(line);
    }
    // A text that runs over a line break shows the first line.
    if (Fold(notes).contains(m_wanted))
        return TMatchedLine{lines.first()};
    return std::nullopt;
}

TMatchedLine TNotesMatcher::SpanIn(const QString &line) const
{
    // The line folded character by character, with where each unit of the
    // fold comes from, to find the text's place in the line itself.
    QString folded;
    std::vector<qsizetype> startOf;
    std::vector<qsizetype> endOf;
    for (qsizetype i = 0; i < line.size();) {
        const qsizetype length = CharacterLength(line, i);
        const QString piece = Fold(QStringView(line).sliced(i, length));
        folded.append(piece);
        startOf.insert(startOf.end(), piece.size(), i);
        endOf.insert(endOf.end(), piece.size(), i + length);
        i += length;
    }
    const qsizetype found = folded.indexOf(m_wanted);
    if (found < 0)
        return {line};
    const qsizetype start = startOf[found];
    qsizetype end = endOf[found + m_wanted.size() - 1];
    // The marks after the last letter are part of it.
    while (end < line.size() && Fold(QStringView(line).sliced(end, CharacterLength(line, end))).isEmpty())
        end += CharacterLength(line, end);
    return {line, start, end - start};
}

char16_t TNotesMatcher::LocaleFoldOf(char16_t ch) const
{
    const QChar qch(ch);
    const bool greek = (ch >= 0x0370 && ch <= 0x03FF) || (ch >= 0x1F00 && ch <= 0x1FFF) || ch == 0x2126;
    // The decoder drops a byte order mark at the start of the notes.
    const bool byteOrderMark = ch == 0xFEFF;
    if (ch == 0 || greek || byteOrderMark || qch.isSurrogate() || ch >= Dropped)
        return NotOneByOne;
    if (qch.isMark())
        return m_accents == TAccents::Ignored ? Dropped : NotOneByOne;
    const QString folded = Fold(QStringView(&qch, 1));
    if (folded.isEmpty())
        return Dropped;
    if (folded.size() != 1 || folded[0].isSurrogate() || folded[0].unicode() == 0 || folded[0].unicode() >= Dropped)
        return NotOneByOne;
    return folded[0].unicode();
}
