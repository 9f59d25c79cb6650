#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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

} // namespace ByteBlocks
