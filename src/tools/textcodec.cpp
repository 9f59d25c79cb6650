#include "tools/textcodec.h"

#include "tools/byteblocks.h"

#include <QStringDecoder>
#include <QStringEncoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Code points of bytes 0x80..0x9F; the five unassigned bytes map to the C1
// controls of the same value, as the Windows conversion does.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool decodes(QStringConverter::Encoding encoding, QByteArrayView bytes, QString &text)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// Past the ASCII and the valid characters of two bytes that follow from,
// to where sixteen bytes hold anything else (a character of three or four
// bytes, a byte that is no UTF-8, a character cut by the end), which the
// caller looks at one character at a time.
qsizetype SkipAsciiAndTwoByteCharacters(const unsigned char *bytes, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#if defined(__SSE2__)
    // As signed bytes: 0x80..0xBF (second bytes) lie below -64, 0xC2..0xDF
    // (first bytes of two) between -63 and -33.
    const __m128i belowSecondEnd = _mm_set1_epi8(-64);
    const __m128i aboveOverlong = _mm_set1_epi8(-63);
    const __m128i belowLongerLead = _mm_set1_epi8(-32);
    // Whether the last byte looked at begins a character of two bytes.
    int leadBefore = 0;
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        const int above = _mm_movemask_epi8(block);
        const int seconds = _mm_movemask_epi8(_mm_cmplt_epi8(block, belowSecondEnd));
        const int leads = _mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(block, aboveOverlong), _mm_cmplt_epi8(block, belowLongerLead)));
        const bool twoByteBlock = (above & ~(seconds | leads)) == 0 && seconds == (((leads << 1) | leadBefore) & 0xFFFF);
        if (!twoByteBlock)
            break;
        leadBefore = leads >> 15;
    }
    // A character the last block began is looked at again.
    if (leadBefore != 0)
        --i;
#endif
    return i;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code >= 0x80 && code <= 0x9F ? QChar(Cp1252High[code - 0x80]) : QChar(code));
    }
    return text;
}

QByteArray EncodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (Cp1252High[i] == code) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        bytes.append(mapped);
    }
    return bytes;
}

bool IsValidUtf8(QByteArrayView text)
{
    // No overlong forms, no surrogates, nothing above U+10FFFF; plain ASCII
    // goes eight bytes at a time, and where the processor compares sixteen
    // bytes at once, so do characters of two bytes (the accented letters of
    // the Latin alphabets), as find all checks a century of notes.
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto continues = [&](unsigned low, unsigned high) { return i < size && bytes[i] >= low && bytes[i++] <= high; };
    while (i < size) {
        i = SkipAsciiAndTwoByteCharacters(bytes, i, size);
        if (i == size)
            break;
        if (i + 8 <= size) {
            // Straight to the first byte above ASCII, if any.
            const std::uint64_t above = ByteBlocks::AboveAscii(ByteBlocks::Load(bytes + i));
            if (above == 0) {
                i += 8;
                continue;
            }
            i += ByteBlocks::FirstMarked(above);
        }
        const unsigned lead = bytes[i++];
        if (lead < 0x80)
            continue;
        bool valid = false;
        if (lead >= 0xC2 && lead <= 0xDF)
            valid = continues(0x80, 0xBF);
        else if (lead >= 0xE0 && lead <= 0xEF)
            valid = continues(lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF) && continues(0x80, 0xBF);
        else if (lead >= 0xF0 && lead <= 0xF4)
            valid = continues(lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF) && continues(0x80, 0xBF) &&
                    continues(0x80, 0xBF);
        if (!valid)
            return false;
    }
    return true;
}

QString DecodeUtf8Or1252(QByteArrayView bytes)
{
    QString text;
    return decodes(QStringConverter::Utf8, bytes, text) ? text : DecodeWindows1252(bytes);
}

namespace {

// Whether the system's 8-bit encoding is a code page of its own (the ANSI
// code page of Windows) rather than UTF-8: a lone accented byte then decodes.
bool SystemHasCodePage()
{
    static const bool hasCodePage = [] {
        QStringDecoder decoder(QStringConverter::System);
        const QString decoded = decoder.decode(QByteArrayView("\xE9"));
        return !decoder.hasError() && decoded.size() == 1;
    }();
    return hasCodePage;
}

} // namespace

QString DecodeLocalText(QByteArrayView bytes)
{
    QString text;
    if (decodes(QStringConverter::Utf8, bytes, text))
        return text;
    if (!SystemHasCodePage())
        return DecodeWindows1252(bytes);
    QStringDecoder decoder(QStringConverter::System);
    return decoder.decode(bytes);
}

QByteArray EncodeLocalText(QStringView text)
{
    // UTF-8 everywhere: a file shared between systems keeps every letter.
    return text.toUtf8();
}
