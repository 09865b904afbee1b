#pragma once
#include <cstdint>

namespace zv {

// The viewer data file "bildcd.dat": its header values, the byte maxima of its text fields and the
// answers of its readers and writers.
inline constexpr char kViewerDataFileName[] = "bildcd.dat";
inline constexpr std::int16_t kViewerDataKind = 1;
inline constexpr std::int16_t kViewerDataVersion = 3;

// Maxima in bytes of the file's text fields (UTF-8).
inline constexpr int kMaxPictureText = 29999;
inline constexpr int kMaxName = 199;
inline constexpr int kMaxInfoText = 99;
inline constexpr int kMaxPath = 254;

// Export modes of the settings record.
inline constexpr std::int16_t kModeCdRom = 0;
inline constexpr std::int16_t kModeLan = 1;

// Answers of the reading and writing operations.
inline constexpr int kZvOk = 0;
// A length above its field's maximum, a count the rest of the file cannot hold, or a file that ends inside
// a header, count or record.
inline constexpr int kZvFormatError = 1;
inline constexpr int kZvCannotOpen = 2;
inline constexpr int kZvWrongKind = 4;
inline constexpr int kZvWrongVersion = 21;
// A write that did not reach the device.
inline constexpr int kZvWriteError = 22;

// A file beyond this size is not read (the viewer holds all of it in memory).
inline constexpr std::int64_t kMaxViewerDataFileBytes = std::int64_t{1} << 30;
// The memory the records read from one file may hold: small records cost many times their bytes in the
// file, so the file's size alone does not bound it. Room for some 800,000 pictures with a kilobyte of
// text each, or several million with short texts; a file that needs more is refused as damaged.
inline constexpr std::int64_t kMaxViewerDataMemoryBytes = std::int64_t{2} << 30;

}  // namespace zv
