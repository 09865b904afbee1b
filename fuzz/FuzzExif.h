#pragma once
#include <cmath>

#include "CImgExif.h"

namespace zv::fuzz {

// Every number the EXIF reader gives is finite: a value that does not convert is absent (read as 0).
inline void TrapUnlessFinite(const CImgExif& exif) {
    const double values[] = {exif.GetExposureTime(),    exif.GetFNumber(),         exif.GetFocalLength(),
                             exif.GetExposureBias(),    exif.GetMaxAperture(),     exif.GetGpsLatitude(),
                             exif.GetGpsLongitude(),    exif.GetGpsAltitude(),     exif.GetGpsImgDirection(),
                             exif.GetGpsDestLatitude(), exif.GetGpsDestLongitude()};
    for (const double value : values) {
        if (!std::isfinite(value)) __builtin_trap();
    }
}

}  // namespace zv::fuzz
