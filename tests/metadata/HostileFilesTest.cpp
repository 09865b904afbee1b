// Hostile image files: what the readers keep and read stays bounded whatever the file declares. The bound
// shows in what is kept, in the damage flag and in the bytes asked of the source, never in time.
#include <gtest/gtest.h>

#include <set>

#include "CImgJpg.h"
#include "CImgMetadata.h"
#include "CImgTiff.h"
#include "CJpegSegments.h"
#include "CMetaByteSource.h"
#include "CTiffWalker.h"
#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"

namespace zv::test {
namespace {

// Counts what the readers ask of the bytes below it.
class CountingSource : public CMetaByteSource {
  public:
    explicit CountingSource(const QByteArray& bytes) : m_inner(bytes) {}
    std::uint64_t Size() const override { return m_inner.Size(); }
    bool Read(std::uint64_t offset, void* target, std::size_t length) const override {
        ++reads;
        bytes += length;
        return m_inner.Read(offset, target, length);
    }
    mutable std::uint64_t reads = 0;
    mutable std::uint64_t bytes = 0;

  private:
    CMemorySource m_inner;
};

// An Intel TIFF whose IFD0 (at 8) holds make "Ab" and then `more` entries made by entry(i).
template <typename MakeEntry>
QByteArray TiffOf(int more, MakeEntry entry, qsizetype padTo = 0) {
    QByteArray tiff = IntelTiffHeader() + U16(static_cast<std::uint32_t>(more + 1));
    tiff.reserve(14 + 12 * (more + 1));
    tiff += Entry(271, 2, 3, "Ab");
    for (int i = 0; i < more; ++i) tiff += entry(i);
    tiff += U32(0);
    return padTo > tiff.size() ? tiff.leftJustified(padTo, 'x') : tiff;
}

// The value bytes the entries hold, each shared buffer counted once.
std::uint64_t HeldValueBytes(const std::vector<CTiffEntry>& entries) {
    std::set<const char*> buffers;
    std::uint64_t held = 0;
    for (const CTiffEntry& entry : entries) {
        if (entry.value.size() > 4 && buffers.insert(entry.value.constData()).second) {
            held += static_cast<std::uint64_t>(entry.value.size());
        }
    }
    return held;
}

TEST(HostileTiff, WhatTheWalkHoldsIsBoundedAndAFileBeyondIsDamaged) {
    constexpr std::uint32_t kShared = 60000;
    const struct {
        const char* name;
        QByteArray tiff;
        bool damaged;
        std::uint64_t maxValueBytes;  // distinct value bytes held
        std::uint64_t maxTableBytes;  // IFD bytes read beyond the file's size
    } cases[] = {
        // 5,400 texts of 60,000 bytes at the same offset: one read, but far more than the bound to take.
        {"5,400 entries on the same bytes",
         TiffOf(
             5399, [](int) { return Entry(270, 2, kShared, U32(8)); }, 8 + kShared),
         true, kShared, 0},
        // 65,535 texts, each at its own offset: every one a read of its own until the bound.
        {"65,535 entries on their own bytes",
         TiffOf(65534, [](int i) { return Entry(270, 2, kShared, U32(8 + static_cast<std::uint32_t>(i))); }),
         true, CTiffWalker::kByteBound, 0},
        // Each entry points at another one as an Exif IFD: thousands of IFDs of thousands of entries.
        {"pointers fanning out into the entry table",
         TiffOf(5000, [](int i) { return Entry(34665, 4, 1, U32(10 + 12 * static_cast<std::uint32_t>(i))); }),
         true, 0, CTiffWalker::kByteBound / 2},
        {"65,535 small entries stay whole", TiffOf(65534, [](int) { return Entry(1000, 3, 1, U16(7)); }),
         false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTiffWalker walker;
        ASSERT_TRUE(walker.Walk(CMemorySource(c.tiff), 0));
        EXPECT_EQ(walker.IsOverBound(), c.damaged);
        EXPECT_LE(walker.Entries().size() * sizeof(CTiffEntry), CTiffWalker::kByteBound);
        EXPECT_LE(HeldValueBytes(walker.Entries()), c.maxValueBytes);
        if (!c.damaged) {
            EXPECT_EQ(walker.Entries().size(), 65535u);
        }

        // The file-level reader walks once: it asks for little more than the file and the values it keeps.
        const CountingSource source(c.tiff);
        CImgTiff tiff;
        CImgExif exif;
        CImgIptc iptc;
        EXPECT_EQ(tiff.Read(source, exif, iptc), c.damaged ? 2 : 0);
        EXPECT_LE(source.bytes,
                  static_cast<std::uint64_t>(c.tiff.size()) + c.maxValueBytes + c.maxTableBytes + 64);
        EXPECT_EQ(exif.GetMake(), "Ab");  // read before the bound: kept
        EXPECT_EQ(TagsOf(c.tiff).IsDamaged(), c.damaged);
    }
}

TEST(HostileTiff, TheBoundHoldsForAnExifBlockAndAFileOnDisk) {
    // The same bytes as the Exif block of a 65 KB JPEG and as a TIFF file read by its path.
    const QByteArray tiff = TiffOf(
        5399, [](int) { return Entry(270, 2, 60000, U32(8)); }, 60008);
    ASSERT_LT(tiff.size(), 65527);
    const QByteArray jpeg =
        JpegWithSegments(TestPixels(8, 8), JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff));
    const CountingSource source(jpeg);
    CImgJpg reader;
    CImgExif exif;
    CImgIptc iptc;
    EXPECT_EQ(reader.Read(source, exif, iptc), 2);
    EXPECT_EQ(exif.GetMake(), "Ab");
    EXPECT_LE(source.bytes, 2 * static_cast<std::uint64_t>(jpeg.size()));
    EXPECT_TRUE(TagsOf(jpeg).IsDamaged());

    EXPECT_EQ(CImgMetadata::Read(WriteTestFile("hostile.tif", tiff), exif, iptc), 2);
    EXPECT_EQ(exif.GetMake(), "Ab");
    EXPECT_EQ(CImgMetadata::Read(WriteTestFile("hostile.jpg", jpeg), exif, iptc), 2);
    // A camera file is far inside the bound.
    EXPECT_EQ(CImgMetadata::Read(WriteTestFile("camera.tif", BuildCameraTiff(CameraMeta(), TestPixels(8, 8))),
                                 exif, iptc),
              0);
}

TEST(HostileJpeg, FillBytesAndEmptySegmentsAreWalkedInBlocksWithBoundedMarkers) {
    constexpr std::uint64_t kBlock = 65536;  // the walk's read size
    const QByteArray soi("\xFF\xD8", 2);
    const QByteArray exif = JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + BuildExifBlock(CameraMeta()));
    const QByteArray emptyApp0("\xFF\xE0\x00\x02", 4);
    const QByteArray scan = JpegSegment(0xDA, QByteArray(10, '\0'));
    const struct {
        const char* name;
        QByteArray bytes;
        bool hasExif;
        std::size_t markers;
    } cases[] = {
        // Erased flash reads as 0xFF.
        {"2 MiB of 0xFF", soi + QByteArray(2 << 20, '\xFF'), false, 0},
        {"2 MiB of 0xFF before the Exif segment", soi + QByteArray(2 << 20, '\xFF') + exif.mid(1), true, 1},
        {"100,000 empty APP0 before the Exif segment", soi + emptyApp0.repeated(100000) + exif, true,
         CJpegSegments::kMaxMarkers},
        {"Exif behind the first scan", soi + scan + exif, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CountingSource source(c.bytes);
        CJpegSegments segments;
        ASSERT_TRUE(segments.Walk(source));
        EXPECT_EQ(segments.HasExif(), c.hasExif);
        EXPECT_EQ(segments.Markers().size(), c.markers);
        // Read in blocks: a few reads for the whole file, each byte about once.
        EXPECT_LE(source.reads, static_cast<std::uint64_t>(c.bytes.size()) / kBlock + 8);
        EXPECT_LE(source.bytes, static_cast<std::uint64_t>(c.bytes.size()) + 3 * kBlock);

        // The file-level reader walks the segments once.
        const CountingSource again(c.bytes);
        CImgJpg reader;
        CImgExif values;
        CImgIptc iptc;
        EXPECT_EQ(reader.Read(again, values, iptc), 0);
        EXPECT_EQ(values.GetMake() == "Acme Optical", c.hasExif);
        EXPECT_LE(again.bytes, static_cast<std::uint64_t>(c.bytes.size()) + 3 * kBlock);
    }
}

}  // namespace
}  // namespace zv::test
