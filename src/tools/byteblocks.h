#pragma once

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

} // namespace ByteBlocks
