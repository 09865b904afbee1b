#pragma once
#include <QString>

#include "BenchSize.h"

namespace zv::bench {

// The export the viewer benches share: 100,000 pictures with 5 keyword links each out of 2,000 keywords
// ("STICHWORT 1" ...), a content tree of 1,000 nodes, mode 0, and the first picture's file in "pics".
inline const int kViewerPictures = Sized(100000, 5000);
inline constexpr int kViewerLinksPerPicture = 5;
inline const int kViewerKeywords = Sized(2000, 200);
inline const int kViewerNodes = Sized(1000, 100);

// Writes "bildcd.dat" into folder with the records' own writers, as the export does; exits on failure.
void WriteViewerBenchExport(const QString& folder);

}  // namespace zv::bench
