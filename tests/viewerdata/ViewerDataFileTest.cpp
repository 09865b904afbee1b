#include <gtest/gtest.h>

#include <malloc.h>
#include <QBuffer>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>

#include "CFileZv.h"
#include "CViewerData.h"
#include "TestFiles.h"
#include "ViewerBytes.h"
#include "ViewerDataFormat.h"

namespace zv {
namespace {

using test::ViewerBytes;

const QByteArray& kEmptyExport = test::kEmptyViewerData;

int Read(const QByteArray& content, CViewerData& data, std::int64_t memoryLimit = kMaxViewerDataMemoryBytes) {
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadViewerData(buffer, data, memoryLimit);
}

// Writes the records of a small export through the records' own Write, section by section.
QByteArray FixtureExport() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFileZv file(&buffer);
    file.WriteHeader(kViewerDataKind, kViewerDataVersion);
    CDataMisc misc;
    misc.SetMode(kModeLan);
    misc.SetFolder("/srv/thumbs");
    misc.Write(file);
    const auto list = [&](int count, const auto& write) {
        file.WriteInt32(count);
        for (int i = 0; i < count; ++i) write(i);
    };
    list(2, [&](int i) {
        CDataBild picture;
        picture.SetNr(10 + i);
        picture.SetNummer(QString("A-%1").arg(i));
        picture.SetDatum("1.2.2003");
        picture.SetPlace("Köln");
        picture.SetDescription(i == 0 ? "" : "Am Dom");
        picture.SetPictureFile(QString("bilder/%1.jpg").arg(i));
        picture.SetRotate(1);
        picture.SetWidth(640);
        picture.SetHeight(480);
        picture.SetMedium(2);
        picture.SetTitle("Dom");
        picture.SetDate(37000 + i);
        picture.SetTime(3600);
        picture.Write(file);
    });
    CDataInfoText info;
    info.SetText("Sommer");
    info.Write(file);
    list(2, [&](int i) {
        CDataStichwort keyword;
        keyword.SetNr(i == 0 ? 3 : 40000);
        keyword.SetName(i == 0 ? "Dom" : "Fluss");
        keyword.Write(file);
    });
    list(3, [&](int i) {
        CDataLnkBildStichwort link;
        link.SetBildNr(i < 2 ? 10 : 11);
        link.SetStichwortNr(i == 1 ? 40000 : 3);
        link.Write(file);
    });
    list(1, [&](int) {
        CDataAlias alias;
        alias.SetNr(5);
        alias.SetName("Strom");
        alias.Write(file);
    });
    list(1, [&](int) {
        CDataLnkStichwortAlias link;
        link.SetStichwortNr(40000);
        link.SetAliasNr(5);
        link.Write(file);
    });
    list(2, [&](int i) {
        CDataContent node;
        node.SetNr(i + 1);
        node.SetStichwortNr(i == 0 ? -1 : 3);
        node.SetLevel(static_cast<std::int16_t>(i));
        node.SetParentNr(i == 0 ? 0 : 1);
        node.SetSortId(i + 1);
        node.SetName(i == 0 ? "Orte" : "Dom");
        node.Write(file);
    });
    list(2, [&](int i) {
        CDataMedium medium;
        medium.SetNr(static_cast<std::int16_t>(i + 1));
        medium.SetPath(QString("/media/Disk%1").arg(i));
        medium.Write(file);
    });
    EXPECT_FALSE(file.WriteFailed());
    return bytes;
}

// Each record of a list as the bytes it writes: two lists agree when these agree.
template <typename Record>
std::vector<QByteArray> RecordBytes(const T_OList& list) {
    std::vector<QByteArray> records;
    for (T_ONode* node = list.GetHead(); node; node = node->GetNext()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CFileZv file(&buffer);
        static_cast<Record*>(node)->Write(file);
        records.push_back(bytes);
    }
    return records;
}

struct Sections {
    std::vector<std::vector<QByteArray>> lists;

    explicit Sections(const CViewerData& d)
        : lists{RecordBytes<CDataBild>(d.pictures),
                RecordBytes<CDataStichwort>(d.keywords),
                RecordBytes<CDataLnkBildStichwort>(d.pictureKeywordLinks),
                RecordBytes<CDataAlias>(d.aliases),
                RecordBytes<CDataLnkStichwortAlias>(d.keywordAliasLinks),
                RecordBytes<CDataContent>(d.topicTree),
                RecordBytes<CDataMedium>(d.media)} {}
};

TEST(ViewerDataFile, ReadsAWholeExport) {
    CViewerData data;
    ASSERT_EQ(Read(FixtureExport(), data), kZvOk);
    EXPECT_EQ(data.misc.GetMode(), kModeLan);
    EXPECT_EQ(data.misc.GetFolder(), "/srv/thumbs");
    EXPECT_EQ(data.infoText.GetText(), "Sommer");
    ASSERT_EQ(data.pictures.GetCount(), 2);
    const CDataBild* first = data.pictures.FindById(10);
    EXPECT_EQ(first->GetPlace(), "Köln");
    EXPECT_EQ(first->GetPictureFile(), "bilder/0.jpg");
    EXPECT_EQ(first->GetRotate(), 1);
    EXPECT_EQ(first->GetMedium(), 2);
    EXPECT_EQ(first->GetDate(), 37000);
    EXPECT_EQ(first->GetTime(), 3600);
    EXPECT_EQ(data.keywords.FindById(40000)->GetName(), "FLUSS");
    EXPECT_EQ(data.aliases.FindByName("STROM")->GetNr(), 5);
    EXPECT_EQ(data.keywordAliasLinks.FindFirstOfAlias(5)->GetStichwortNr(), 40000);
    EXPECT_EQ(data.topicTree.GetCount(), 2);
    EXPECT_EQ(data.media.FindById(2)->GetPath(), "/media/Disk1");
    // Linked after the whole read.
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(10, 40000, first->GetFirstLink()), 1);
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(11, 3, data.pictures.FindById(11)->GetFirstLink()), 1);
}

TEST(ViewerDataFile, TheEmptyExportReadsAndEveryCutOfItIsAFormatError) {
    CViewerData data;
    ASSERT_EQ(kEmptyExport.size(), 38);
    EXPECT_EQ(Read(kEmptyExport, data), kZvOk);
    EXPECT_EQ(data.misc.GetMode(), kModeCdRom);
    for (int length = 0; length < kEmptyExport.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(Read(kEmptyExport.left(length), data), kZvFormatError);
    }
}

TEST(ViewerDataFile, EveryCutOfAnExportKeepsOnlyWholeRecords) {
    const QByteArray whole = FixtureExport();
    CViewerData complete;
    ASSERT_EQ(Read(whole, complete), kZvOk);
    const Sections all(complete);
    // Every length short of the whole: at record boundaries, inside counts, lengths, texts and numbers.
    for (int length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        CViewerData data;
        ASSERT_EQ(Read(whole.left(length), data), kZvFormatError);
        const Sections cut(data);
        for (std::size_t s = 0; s < all.lists.size(); ++s) {
            const std::vector<QByteArray>& got = cut.lists[s];
            ASSERT_LE(got.size(), all.lists[s].size());
            EXPECT_TRUE(std::equal(got.begin(), got.end(), all.lists[s].begin())) << "section " << s;
        }
        for (T_ONode* n = data.pictures.GetHead(); n; n = n->GetNext())
            EXPECT_EQ(static_cast<CDataBild*>(n)->GetFirstLink(), nullptr);
    }
}

// A count beyond the data (a file cut inside a section, or a hostile count): the records that are there
// are read and kept, and the section answers the fault where the data end.
TEST(ViewerDataFile, ACountBeyondTheDataKeepsTheRecordsThatAreThere) {
    ViewerBytes picture;
    picture.I32(1)
        .Str("")
        .Str("")
        .Str("")
        .Str("")
        .Str("")
        .I16(0)
        .I16(0)
        .I32(0)
        .I32(0)
        .I16(0)
        .Str("")
        .I32(0)
        .I32(0);
    ASSERT_EQ(picture.Bytes().size(), 38);
    const QByteArray start = ViewerBytes().I16(1).I16(3).I16(0).Str("").Bytes();
    for (const std::int32_t count : {2147483647, 2, 1}) {
        SCOPED_TRACE(count);
        CViewerData data;
        EXPECT_EQ(Read(start + ViewerBytes().I32(count).Bytes() + picture.Bytes(), data), kZvFormatError);
        EXPECT_EQ(data.pictures.GetCount(), 1);
    }
}

// The sections of a file in their order: pictures, keywords, picture-keyword links, aliases,
// keyword-alias links, topic nodes, media.
enum class Section { Pictures, Keywords, Links, Aliases, AliasLinks, Topics, Media };

// A file whose one section holds count records written by record (i), every other section empty.
QByteArray OneSectionFile(Section section, int count, const std::function<void(ViewerBytes&, int)>& record) {
    ViewerBytes b;
    b.I16(kViewerDataKind).I16(kViewerDataVersion).I16(kModeCdRom).Str("");
    for (const Section s : {Section::Pictures, Section::Keywords, Section::Links, Section::Aliases,
                            Section::AliasLinks, Section::Topics, Section::Media}) {
        if (s == Section::Keywords) b.Str("");  // the info text
        b.I32(s == section ? count : 0);
        if (s == section)
            for (int i = 0; i < count; ++i) record(b, i);
    }
    return b.Bytes();
}

// Topic nodes whose sort ids come scattered, a tenth of them twice: read into one ascending tree in which
// the first node of each sort id stays; a file cut inside the section keeps the nodes read before, in the
// same order.
TEST(ViewerDataFile, ReadsScatteredSortIdsIntoOneOrderedTreeAlsoFromACutFile) {
    constexpr int kNodes = 60000;
    const auto sortIdOf = [](int i) { return static_cast<std::int32_t>((std::int64_t{i} * 7919) % 54000); };
    const QByteArray whole = OneSectionFile(Section::Topics, kNodes, [&](ViewerBytes& b, int i) {
        b.I32(i).I32(-1).I16(1).I32(0).I32(sortIdOf(i)).Str(QByteArray::number(i));
    });
    for (const int readNodes : {kNodes, kNodes / 2}) {
        SCOPED_TRACE(readNodes);
        // The first node of each sort id among those read.
        std::map<std::int32_t, int> expected;
        for (int i = 0; i < readNodes; ++i) expected.try_emplace(sortIdOf(i), i);
        // Cut in the middle of the node after the last one read: the media count and the last node's name.
        const qsizetype nodeBytes = 4 + 4 + 2 + 4 + 4 + 2;
        qsizetype cut = whole.size() - 4 - (kNodes - readNodes) * nodeBytes;
        for (int i = readNodes; i < kNodes; ++i) cut -= QByteArray::number(i).size();
        const QByteArray bytes = readNodes == kNodes ? whole : whole.left(cut + 7);
        CViewerData data;
        EXPECT_EQ(Read(bytes, data), readNodes == kNodes ? kZvOk : kZvFormatError);
        std::vector<std::pair<std::int32_t, int>> tree;
        for (T_ONode* n = data.topicTree.GetHead(); n; n = n->GetNext()) {
            const auto* node = static_cast<const CDataContent*>(n);
            tree.emplace_back(node->GetSortId(), node->GetNr());
        }
        const std::vector<std::pair<std::int32_t, int>> firstOfEach(expected.begin(), expected.end());
        EXPECT_EQ(tree, firstOfEach);
    }
}

// The bytes the allocator hands out right now.
std::int64_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// Files of many small records of each kind: what the records really hold stays within what the reading
// counts for them (a limit below the real cost refuses the file), and the count is not far above it (a
// limit of twice the real cost reads it). Beyond the limit the records before it stay.
TEST(ViewerDataFile, TheMemoryOfManySmallRecordsIsCountedAndBounded) {
    constexpr int kRecords = 20000;
    const struct {
        const char* name;
        Section section;
        std::function<void(ViewerBytes&, int)> record;
    } cases[] = {
        {"pictures with one-letter texts", Section::Pictures,
         [](ViewerBytes& b, int i) {
             b.I32(i).Str("a").Str("b").Str("c").Str("d").Str("e").I16(0).I16(0).I32(1).I32(1).I16(0).Str(
                 "f");
             b.I32(1).I32(1);
         }},
        {"keywords with one-letter names", Section::Keywords,
         [](ViewerBytes& b, int i) { b.I32(i).Str("k"); }},
        {"aliases without names", Section::Aliases, [](ViewerBytes& b, int i) { b.I32(i).Str(""); }},
        {"picture-keyword links", Section::Links, [](ViewerBytes& b, int i) { b.I32(i).I32(i); }},
        {"keyword-alias links", Section::AliasLinks, [](ViewerBytes& b, int i) { b.I32(i).I32(i); }},
        {"topic nodes", Section::Topics,
         [](ViewerBytes& b, int i) { b.I32(i).I32(-1).I16(1).I32(0).I32(i).Str("t"); }},
        {"media", Section::Media,
         [](ViewerBytes& b, int i) { b.I16(static_cast<std::int16_t>(i)).Str("/m"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = OneSectionFile(c.section, kRecords, c.record);
        const auto records = [](const CViewerData& d) {
            return d.pictures.GetCount() + d.keywords.GetCount() + d.aliases.GetCount() +
                   d.pictureKeywordLinks.GetCount() + d.keywordAliasLinks.GetCount() +
                   d.topicTree.GetCount() + d.media.GetCount();
        };
        std::int64_t cost = 0;
        {
            CViewerData data;
            const std::int64_t before = HeapInUse();
            ASSERT_EQ(Read(file, data), kZvOk);
            cost = HeapInUse() - before;
            ASSERT_EQ(records(data), kRecords);
        }
        {
            CViewerData data;
            EXPECT_EQ(Read(file, data, cost - 1), kZvFormatError) << cost << " bytes held";
            EXPECT_LT(records(data), kRecords);
            EXPECT_GT(records(data), kRecords / 4) << "the records before the limit stay";
        }
        CViewerData data;
        EXPECT_EQ(Read(file, data, 2 * cost), kZvOk);
    }
}

TEST(ViewerDataFile, AnswersForHeaderAndFile) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int result;
    };
    const std::vector<Case> cases = {
        {"kind 2", ViewerBytes().I16(2).I16(3).Bytes() + kEmptyExport.mid(4), kZvWrongKind},
        {"version 2", ViewerBytes().I16(1).I16(2).Bytes() + kEmptyExport.mid(4), kZvWrongVersion},
        {"header only", kEmptyExport.left(4), kZvFormatError},
        {"picture section not complete", kEmptyExport.left(10), kZvFormatError},
        {"bytes after the media are not looked at", kEmptyExport + "xyz", kZvOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CViewerData data;
        EXPECT_EQ(Read(c.bytes, data), c.result);
    }
    QTemporaryDir folder;
    CViewerData data;
    EXPECT_EQ(ReadViewerData(folder.filePath("bildcd.dat"), data), kZvCannotOpen);
    test::WriteFile(folder.filePath("bildcd.dat"), FixtureExport());
    EXPECT_EQ(ReadViewerData(folder.filePath("bildcd.dat"), data), kZvOk);
    EXPECT_EQ(data.pictures.GetCount(), 2);
    // A second read starts from empty lists.
    EXPECT_EQ(ReadViewerData(folder.filePath("bildcd.dat"), data), kZvOk);
    EXPECT_EQ(data.pictures.GetCount(), 2);
}

TEST(ViewerDataFile, WritesTheGoldenBytesOfLanSettings) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFileZv file(&buffer);
    CDataMisc misc;
    misc.SetMode(kModeLan);
    misc.SetFolder("T:\\thumbs");
    EXPECT_EQ(misc.Write(file), kZvOk);
    EXPECT_EQ(bytes, QByteArray::fromHex("01000900543A5C7468756D6273"));
}

}  // namespace
}  // namespace zv
