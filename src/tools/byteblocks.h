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

// Where in memory the first marked byte of a block lies (0 to 7); marks is
// not zero.
inline int FirstMarked(std::uint64_t marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

} // namespace ByteBlocks
