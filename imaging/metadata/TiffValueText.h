#pragma once
#include <QString>

namespace zv {

struct CTiffEntry;

// The value of an IFD entry as the EXIF reader takes it: texts by the metadata text rule; numbers in
// decimal; rationals "n/d"; several values separated by a blank (a GPS position "48/1 8/1 3000/100");
// the GPS time stamp "h, m, s". Only the values present in the entry's bytes are written, at most 256.
QString FormatTiffValue(const CTiffEntry& entry, bool intel);

}  // namespace zv
