#pragma once
#include <cstdint>

namespace zv {

// Byte order of TIFF and IIM data. The flag is true for Intel ("II", little-endian) data; Motorola ("MM")
// values are swapped into machine order.
class CImgSwap {
  public:
    virtual ~CImgSwap() = default;

    static void SwapShort(std::uint16_t& value, bool intel);
    static void SwapULong(std::uint32_t& value, bool intel);
    static void SwapLong(std::int32_t& value, bool intel);

    // Values read from bytes in the given order.
    static std::uint16_t Get16(const void* bytes, bool intel);
    static std::uint32_t Get32(const void* bytes, bool intel);
};

}  // namespace zv
