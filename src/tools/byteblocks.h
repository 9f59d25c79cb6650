#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Looking at eight bytes of a text at once, for the readers that go through
// every byte of a century of notes.
namespace ByteBlocks {

inline constexpr std::uint64_t Ones = 0x0101010101010101;
inline constexpr std::uint64_t HighBits = 0x8080808080808080;

// The eight bytes from bytes, as they lie in memory.
inline std::uint64_t Load(const void *bytes)
{
    std::uint64_t block = 0;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// The high bit of every byte of block that is byte, and of no other.
inline std::uint64_t Marks(std::uint64_t block, unsigned char byte)
{
    const std::uint64_t other = block ^ (Ones * byte);
    return ~(((other & ~HighBits) + ~HighBits) | other | ~HighBits);
}

// The high bit of every byte above ASCII.
inline std::uint64_t AboveAscii(std::uint64_t block)
{
    return block & HighBits;
}

// The block with the ASCII capitals A to Z made small letters; every other
// byte stays as it is.
inline std::uint64_t LowerAscii(std::uint64_t block)
{
    // Each byte's low seven bits plus a bias carry into its high bit, and
    // never beyond it, exactly when they reach 'A' or pass 'Z'.
    const std::uint64_t low = block & ~HighBits;
    const std::uint64_t fromA = low + Ones * (0x80 - 'A');
    const std::uint64_t pastZ = low + Ones * (0x80 - 'Z' - 1);
    const std::uint64_t capitals = fromA & ~pastZ & ~block & HighBits;
    return block | (capitals >> 2);
}

// Where in memory the first marked byte of a block lies (0 to 7); marks is
// not zero.
inline int FirstMarked(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

// Sixteen bytes at once, as a vector of the compiler's (GCC and Clang, on
// every target): one comparison looks at all of them.
using TSixteen = unsigned char __attribute__((vector_size(16)));

inline TSixteen LoadSixteen(const void *bytes)
{
    TSixteen block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

// Where in memory the first byte of block that is first or second lies (0
// to 15); 16 when there is none.
inline int FirstOfEither(TSixteen block, unsigned char first, unsigned char second)
{
    // Every byte found becomes 0xFF, every other 0.
    const auto found = (block == first) | (block == second);
    std::uint64_t halves[2];
    std::memcpy(halves, &found, sizeof halves);
    if (halves[0] != 0)
        return FirstMarked(halves[0]);
    return halves[1] != 0 ? 8 + FirstMarked(halves[1]) : 16;
}

// Three ASCII bytes to look for in a text, and, when StopAboveAscii, every
// byte above ASCII. Sixteen bytes are looked at a time where the processor
// compares them at once (every x86-64 does), eight elsewhere; a reader that
// stops often keeps one object for its text.
template <bool StopAboveAscii> class TStops
{
public:
    TStops(unsigned char first, unsigned char second, unsigned char third)
        : m_first(first)
        , m_second(second)
        , m_third(third)
#if defined(__SSE2__)
        , m_firsts(_mm_set1_epi8(static_cast<char>(first)))
        , m_seconds(_mm_set1_epi8(static_cast<char>(second)))
        , m_thirds(_mm_set1_epi8(static_cast<char>(third)))
#endif
    {}

    // Where the first stop at or after from, and before size, lies; size
    // when there is none.
    std::ptrdiff_t Find(const unsigned char *bytes, std::ptrdiff_t from, std::ptrdiff_t size) const
    {
        std::ptrdiff_t i = from;
#if defined(__SSE2__)
        for (; i + 16 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, m_firsts), _mm_cmpeq_epi8(block, m_seconds)),
                                         _mm_cmpeq_epi8(block, m_thirds));
            if constexpr (StopAboveAscii)
                stops = _mm_or_si128(stops, block);
            if (const int marks = _mm_movemask_epi8(stops))
                return i + std::countr_zero(static_cast<unsigned>(marks));
        }
#endif
        for (; i + 8 <= size; i += 8) {
            const std::uint64_t block = Load(bytes + i);
            std::uint64_t stops = Marks(block, m_first) | Marks(block, m_second) | Marks(block, m_third);
            if constexpr (StopAboveAscii)
                stops |= AboveAscii(block);
            if (stops != 0)
                return i + FirstMarked(stops);
        }
        for (; i < size; ++i) {
            const unsigned char byte = bytes[i];
            if ((StopAboveAscii && byte >= 0x80) || byte == m_first || byte == m_second || byte == m_third)
                return i;
        }
        return size;
    }

private:
    unsigned char m_first;
    unsigned char m_second;
    unsigned char m_third;
#if defined(__SSE2__)
    __m128i m_firsts;
    __m128i m_seconds;
    __m128i m_thirds;
#endif
};

// A lead byte of a character of two bytes of UTF-8 that TLetterStops
// passes over, with the (at most two) second bytes that stop all the same;
// 0 where there is none.
struct TLetterLead
{
    unsigned char Lead = 0;
    std::array<unsigned char, 2> Exceptions{};
};

// As TStops<true>, and passing over the characters of two bytes that begin
// with one of two lead bytes, save the lead's exceptions: a reader that knows
// which letters of those leads cannot concern it does not stop at each one
// (in French notes, nearly every accented letter has the same lead). A byte
// that breaks the form of UTF-8 there, a lead without its second byte or a
// second byte without a lead, stops. Only sixteen bytes at a time pass
// letters over; the last sixteen, and every byte on processors that cannot
// compare sixteen at once, are looked at as TStops<true> looks at them. The
// two leads may be the same; each is from 0xC2 to 0xDF.
class TLetterStops
{
public:
    TLetterStops(unsigned char first, unsigned char second, unsigned char third, const TLetterLead &one,
                 const TLetterLead &two)
        : m_plain(first, second, third)
#if defined(__SSE2__)
        , m_one(one.Lead)
        , m_two(two.Lead)
        , m_firsts(_mm_set1_epi8(static_cast<char>(first)))
        , m_seconds(_mm_set1_epi8(static_cast<char>(second)))
        , m_thirds(_mm_set1_epi8(static_cast<char>(third)))
        , m_leadOne(_mm_set1_epi8(static_cast<char>(one.Lead)))
        , m_leadTwo(_mm_set1_epi8(static_cast<char>(two.Lead)))
        , m_exceptionsOne{_mm_set1_epi8(static_cast<char>(one.Exceptions[0])),
                          _mm_set1_epi8(static_cast<char>(one.Exceptions[1]))}
        , m_exceptionsTwo{_mm_set1_epi8(static_cast<char>(two.Exceptions[0])),
                          _mm_set1_epi8(static_cast<char>(two.Exceptions[1]))}
#endif
    {}

    // Where the first stop at or after from, and before size, lies; size
    // when there is none. from is where a character starts.
    std::ptrdiff_t Find(const unsigned char *bytes, std::ptrdiff_t from, std::ptrdiff_t size) const
    {
        std::ptrdiff_t i = from;
#if defined(__SSE2__)
        const __m128i continuationBits = _mm_set1_epi8(static_cast<char>(0xC0));
        const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
        // The byte after each one is looked at too.
        for (; i + 17 <= size; i += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
            __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, m_firsts), _mm_cmpeq_epi8(block, m_seconds)),
                                         _mm_cmpeq_epi8(block, m_thirds));
            if (_mm_movemask_epi8(block) != 0) {
                const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i + 1));
                // Before the first byte of all: nothing, no lead.
                const __m128i before =
                    i > 0 ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i - 1)) : _mm_slli_si128(block, 1);
                const __m128i isContinuation = _mm_cmpeq_epi8(_mm_and_si128(block, continuationBits), continuation);
                const __m128i nextIsContinuation = _mm_cmpeq_epi8(_mm_and_si128(next, continuationBits), continuation);
                const __m128i isOne = _mm_cmpeq_epi8(block, m_leadOne);
                const __m128i isTwo = _mm_cmpeq_epi8(block, m_leadTwo);
                const __m128i isLead = _mm_or_si128(isOne, isTwo);
                const __m128i afterLead =
                    _mm_or_si128(_mm_cmpeq_epi8(before, m_leadOne), _mm_cmpeq_epi8(before, m_leadTwo));
                const __m128i exceptions = _mm_or_si128(
                    _mm_and_si128(isOne, _mm_or_si128(_mm_cmpeq_epi8(next, m_exceptionsOne[0]),
                                                      _mm_cmpeq_epi8(next, m_exceptionsOne[1]))),
                    _mm_and_si128(isTwo, _mm_or_si128(_mm_cmpeq_epi8(next, m_exceptionsTwo[0]),
                                                      _mm_cmpeq_epi8(next, m_exceptionsTwo[1]))));
                // Above ASCII and neither one of the leads nor a second byte;
                // a lead without its second byte; a second byte after
                // anything but one of the leads; an exception.
                stops = _mm_or_si128(stops, _mm_andnot_si128(_mm_or_si128(isContinuation, isLead), block));
                stops = _mm_or_si128(stops, _mm_andnot_si128(nextIsContinuation, isLead));
                stops = _mm_or_si128(stops, _mm_andnot_si128(afterLead, isContinuation));
                stops = _mm_or_si128(stops, exceptions);
            }
            if (const int marks = _mm_movemask_epi8(stops))
                return i + std::countr_zero(static_cast<unsigned>(marks));
        }
        // A letter passed over may end past the last block.
        if (i > from && (bytes[i - 1] == m_one || bytes[i - 1] == m_two))
            ++i;
#endif
        return m_plain.Find(bytes, i, size);
    }

private:
    TStops<true> m_plain;
#if defined(__SSE2__)
    unsigned char m_one;
    unsigned char m_two;
    __m128i m_firsts;
    __m128i m_seconds;
    __m128i m_thirds;
    __m128i m_leadOne;
    __m128i m_leadTwo;
    __m128i m_exceptionsOne[2];
    __m128i m_exceptionsTwo[2];
#endif
};

} // namespace ByteBlocks
