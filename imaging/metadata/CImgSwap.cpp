/*
 * Converts between file and machine byte order. The Get functions copy raw bytes into an integer
 * and pass it to the matching Swap function, which changes it only for Motorola data.
 */
#include "CImgSwap.h"

#include <bit>
#include <cstring>

namespace zv {

static_assert(std::endian::native == std::endian::little,
              "byte order helpers assume a little-endian machine");

void CImgSwap::SwapShort(std::uint16_t& value, bool intel) {
    if (!intel) {
        // 0x1234 becomes 0x3412; the cast cuts off the bits that the left shift pushes above 16.
        value = static_cast<std::uint16_t>((value >> 8) | (value << 8));
    }
}

void CImgSwap::SwapULong(std::uint32_t& value, bool intel) {
    if (!intel) {
        value = __builtin_bswap32(value);
    }
}

void CImgSwap::SwapLong(std::int32_t& value, bool intel) {
    auto bits = static_cast<std::uint32_t>(value);
    SwapULong(bits, intel);
    value = static_cast<std::int32_t>(bits);
}

std::uint16_t CImgSwap::Get16(const void* bytes, bool intel) {
    std::uint16_t value = 0;
    // Copied bytewise because the source address need not be aligned.
    std::memcpy(&value, bytes, sizeof value);
    SwapShort(value, intel);
    return value;
}

std::uint32_t CImgSwap::Get32(const void* bytes, bool intel) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    SwapULong(value, intel);
    return value;
}

}  // namespace zv
