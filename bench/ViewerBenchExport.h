#pragma once
#include <QString>

namespace zv::bench {

// The export the viewer benches share: 100,000 pictures with 5 keyword links each out of 2,000 keywords
// ("STICHWORT 1" ...), a content tree of 1,000 nodes, mode 0, and the first picture's file in "pics".
inline constexpr int kViewerPictures = 100000;
inline constexpr int kViewerLinksPerPicture = 5;
inline constexpr int kViewerKeywords = 2000;
inline constexpr int kViewerNodes = 1000;

// Writes "bildcd.dat" into folder with the records' own writers, as the export does; exits on failure.
void WriteViewerBenchExport(const QString& folder);

}  // namespace zv::bench
