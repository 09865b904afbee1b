// The IPTC reader: keywords, the photographer, the one text rule, and a holder reused across files.
#include <gtest/gtest.h>

#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"

namespace zv::test {
namespace {

using Datasets = std::vector<std::pair<int, QByteArray>>;

// The datasets go through a Photoshop resource in an APP13 (0xED) segment, so each test also
// exercises the segment walk. utf8 is passed on to BuildIim and decides whether the block declares
// its charset.
QByteArray JpegWithIptc(const Datasets& datasets, bool utf8) {
    return JpegWithSegments(TestPixels(8, 8),
                            JpegSegment(0xED, BuildPhotoshopIptc(BuildIim(datasets, utf8))));
}

TEST(IptcReader, KeywordsAreSplitTrimmedAndCapped) {
    QByteArray many;
    // One dataset holds 130 keywords, k0 to k129, two more than the reader keeps.
    for (int i = 0; i < 130; ++i) many += "k" + QByteArray::number(i) + ";";
    // Repeated 2:25 datasets, semicolons and commas all separate keywords. Parts that are blank
    // after trimming are dropped, so ";;" and " " together give none.
    const struct {
        Datasets datasets;
        QStringList expected;
    } cases[] = {{{{25, "Berge"}, {25, "See;Wald"}}, {"Berge", "See", "Wald"}},
                 {{{25, "a, b"}}, {"a", "b"}},
                 {{{25, "x;"}}, {"x"}},
                 {{{25, ";;"}, {25, " "}}, {}},
                 {{{25, QByteArray("Sch\xC3\xB6n", 6)}}, {QString::fromUtf8("Schön")}}};
    for (const auto& c : cases) {
        const CImgIptc iptc = IptcOf(JpegWithIptc(c.datasets, false));
        QStringList keywords;
        for (int i = 0; i < iptc.GetKeywordCount(); ++i) keywords << iptc.GetKeyword(i);
        EXPECT_EQ(keywords, c.expected) << c.datasets.front().second.toStdString();
    }
    const CImgIptc capped = IptcOf(JpegWithIptc({{25, many}}, false));
    EXPECT_EQ(capped.GetKeywordCount(), 128);
    EXPECT_EQ(capped.GetKeyword(127), "k127");
    // Index 127 is the last keyword kept. An index past the end returns the first keyword, not an
    // empty string.
    EXPECT_EQ(capped.GetKeyword(128), "k0");
}

// By-line (2:80) and writer (2:122) fill the same value, and the one standing later in the file
// wins, whichever it is.
TEST(IptcReader, PhotographerIsTheLaterOfByLineAndWriter) {
    const struct {
        Datasets datasets;
        bool has;
        QString byline;
    } cases[] = {{{{80, "Anna"}, {122, "Ben"}}, true, "Ben"},
                 {{{122, "Ben"}, {80, "Anna"}}, true, "Anna"},
                 {{{122, "Ben"}}, true, "Ben"},
                 {{{5, "Titel"}}, false, ""}};
    for (const auto& c : cases) {
        const CImgIptc iptc = IptcOf(JpegWithIptc(c.datasets, false));
        EXPECT_EQ(iptc.HasByline(), c.has);
        EXPECT_EQ(iptc.GetByline(), c.byline);
    }
}

TEST(IptcReader, TextsFollowTheOneTextRule) {
    // Undeclared bytes that form valid UTF-8 are read as UTF-8. A lone 0xFC does not, so it is
    // read as a single-byte character, and 0x80 becomes the euro sign as in cp1252. The NUL case
    // passes its length of 9 so that the bytes after the NUL reach the reader.
    const struct {
        const char* name;
        QByteArray bytes;
        bool declared;
        QString expected;
    } cases[] = {{"UTF-8 declared", "Z\xC3\xBCrich", true, QString::fromUtf8("Zürich")},
                 {"UTF-8 undeclared", "Z\xC3\xBCrich", false, QString::fromUtf8("Zürich")},
                 {"Latin-1", "Z\xFCrich", false, QString::fromUtf8("Zürich")},
                 {"cp1252 euro", "\x80", false, QString::fromUtf8("€")},
                 {"cut at NUL", QByteArray("Bern\0junk", 9), false, "Bern"}};
    for (const auto& c : cases) {
        const CImgIptc iptc =
            IptcOf(JpegWithIptc({{90, c.bytes}, {101, c.bytes}, {120, c.bytes}, {95, c.bytes}}, c.declared));
        EXPECT_EQ(iptc.GetCity(), c.expected) << c.name;
        EXPECT_EQ(iptc.GetCountry(), c.expected) << c.name;
        EXPECT_EQ(iptc.GetCaption(), c.expected) << c.name;
        EXPECT_EQ(iptc.GetProvinceState(), c.expected) << c.name;
    }
}

TEST(IptcReader, ReadingAnotherFileKeepsNothingOfTheFirst) {
    CImgIptc iptc;
    iptc.ReadFromTags(TagsOf(JpegWithIptc({{95, "Tessin"}, {25, "Berge"}, {90, "Lugano"}}, false)));
    ASSERT_TRUE(iptc.HasProvinceState());
    // The second file has only a city, so the state and keywords can vanish only if ReadFromTags
    // clears the holder first.
    iptc.ReadFromTags(TagsOf(JpegWithIptc({{90, "Bern"}}, false)));
    EXPECT_EQ(iptc.GetCity(), "Bern");
    EXPECT_FALSE(iptc.HasProvinceState());
    EXPECT_EQ(iptc.GetKeywordCount(), 0);
}

TEST(IptcReader, TagIdsAreRecordTwoDatasetsFrom512) {
    const CMetaTags tags = TagsOf(JpegWithIptc({{5, "T"}, {120, "C"}}, true));
    ASSERT_EQ(tags.GetIptcTagCount(), 3);  // 2:0 record version, 2:5, 2:120; record 1 is not listed
    // Tags are counted from 1, and an id is 512 plus the dataset number: 2:5 gives 517, 2:120
    // gives 632. Index 0 and an index past the count give id 0.
    EXPECT_EQ(tags.GetIptcTagId(1), 512);
    EXPECT_EQ(tags.GetIptcTagId(2), 517);
    EXPECT_EQ(tags.GetIptcTagValueString(2), "T");
    EXPECT_EQ(tags.GetIptcTagId(3), 632);
    EXPECT_EQ(tags.GetIptcTagId(0), 0);
    EXPECT_EQ(tags.GetIptcTagId(4), 0);
    EXPECT_EQ(tags.GetIptcTagValueString(4), "");
}

}  // namespace
}  // namespace zv::test
