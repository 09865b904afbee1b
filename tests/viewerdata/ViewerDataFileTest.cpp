#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <vector>

#include "CFileZv.h"
#include "CViewerData.h"
#include "TestFiles.h"
#include "ViewerBytes.h"
#include "ViewerDataFormat.h"

namespace zv {
namespace {

using test::ViewerBytes;

// Appendix of the format: an export without pictures, texts, tree or media, mode 0.
const QByteArray kEmptyExport = QByteArray::fromHex(
    "01000300"
    "00000000"
    "00000000"
    "0000"
    "00000000000000000000000000000000"
    "0000000000000000");

int Read(const QByteArray& content, CViewerData& data) {
    QByteArray bytes = content;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadViewerData(buffer, data);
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

TEST(ViewerDataFile, RefusesACountTheRestCannotHoldBeforeReadingARecord) {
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
    for (const std::int32_t count : {2147483647, 2}) {
        SCOPED_TRACE(count);
        CViewerData data;
        EXPECT_EQ(Read(start + ViewerBytes().I32(count).Bytes() + picture.Bytes(), data), kZvFormatError);
        // Refused as a whole: not even the one record that is there was made.
        EXPECT_TRUE(data.pictures.IsEmpty());
    }
    // The same record under a count of 1 is read.
    CViewerData data;
    EXPECT_EQ(Read(start + ViewerBytes().I32(1).Bytes() + picture.Bytes(), data), kZvFormatError);
    EXPECT_EQ(data.pictures.GetCount(), 1);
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
