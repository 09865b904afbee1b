/*
 * Builds viewer records byte by byte, reads them through CFileZv over an in-memory QBuffer and
 * checks result code, text and the position where reading stopped. For the text fields, RecordWith
 * wraps raw text bytes in a complete record, ReadField reads it with the matching class, and a
 * table holds the expected outcomes. The other tests fill lists by hand or from bytes, then check
 * sorting, searching, marking and the pointers that LinkKeywords sets from pictures into the link
 * list. A QBuffer works on a byte array it does not own, so the array must outlive it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <functional>
#include <vector>

#include "CDataBildLst.h"
#include "CDataContent.h"
#include "CDataLnkBildStichwort.h"
#include "CDataMedium.h"
#include "CDataMisc.h"
#include "CDataStichwort.h"
#include "CFileZv.h"
#include "UpperCaseLetters.h"
#include "ViewerBytes.h"
#include "ViewerDataFormat.h"

namespace zv {
namespace {

using test::ViewerBytes;

// The record kinds whose text fields differ in maximum or in upper-casing.
enum class Field {
    PicturePlace,
    PictureTitle,
    // At most 199 bytes are accepted, and the text is upper-cased on reading; AliasName below
    // behaves the same way, NodeName shares the limit but keeps its case.
    KeywordName,
    AliasName,
    NodeName,
    // The shortest limit, 99 bytes, and a record that consists of this text alone.
    InfoText,
    MediumPath,
    MiscFolder
};

// The defaults differ from a successful read, which leaves kZvOk and a position past the record.
struct FieldRead {
    int result = -1;
    QString text;
    qint64 consumed = 0;
};

// One record of the kind with the text field given as raw bytes (length included); the other fields are
// numbers or empty texts.
QByteArray RecordWith(Field field, const QByteArray& stringBytes) {
    ViewerBytes b;
    switch (field) {
        // Place is the third of six texts, title the sixth. With the bytes under test in the
        // middle, a wrong text length would also shift the numbers that follow, which the check on
        // consumed bytes can notice.
        case Field::PicturePlace:
            b.I32(5)
                .Str("")
                .Str("")
                .Raw(stringBytes)
                .Str("")
                .Str("")
                .I16(0)
                .I16(0)
                .I32(1)
                .I32(1)
                .I16(1)
                .Str("");
            b.I32(0).I32(0);
            break;
        case Field::PictureTitle:
            b.I32(5).Str("").Str("").Str("").Str("").Str("").I16(0).I16(0).I32(1).I32(1).I16(1).Raw(
                stringBytes);
            b.I32(0).I32(0);
            break;
        case Field::KeywordName:
        // Keyword and alias records share one layout, a 32-bit number and then the name, so the
        // same bytes serve both classes.
        case Field::AliasName:
            b.I32(7).Raw(stringBytes);
            break;
        case Field::NodeName:
            b.I32(1).I32(-1).I16(0).I32(0).I32(10).Raw(stringBytes);
            break;
        case Field::InfoText:
            b.Raw(stringBytes);
            break;
        case Field::MediumPath:
        // Here the leading number has 16 bits, not 32 as in the keyword record; a wrong width
        // would move the start of the text by two bytes.
        case Field::MiscFolder:
            b.I16(1).Raw(stringBytes);
            break;
    }
    return b.Bytes();
}

// Reads one record of the given kind from memory. It returns the text and the position even when
// Read fails, so the caller must look at result before relying on the text.
FieldRead ReadField(Field field, const QByteArray& stringBytes) {
    QByteArray bytes = RecordWith(field, stringBytes);
    // The buffer refers to bytes without copying it, hence the named local instead of a temporary.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFileZv file(&buffer);
    FieldRead read;
    // The text is passed as a function because it has to be fetched after Read has run. The
    // lambdas below capture the record by reference; a plain string argument would be evaluated
    // before the read and hold the value of an unread record.
    const auto take = [&](auto& record, const std::function<QString()>& text) {
        read.result = record.Read(file, kViewerDataVersion);
        read.text = text();
    };
    switch (field) {
        case Field::PicturePlace:
        case Field::PictureTitle: {
            CDataBild r;
            take(r, [&] { return field == Field::PicturePlace ? r.GetPlace() : r.GetTitle(); });
            break;
        }
        case Field::KeywordName: {
            CDataStichwort r;
            take(r, [&] { return r.GetName(); });
            break;
        }
        case Field::AliasName: {
            CDataAlias r;
            take(r, [&] { return r.GetName(); });
            break;
        }
        case Field::NodeName: {
            CDataContent r;
            take(r, [&] { return r.GetName(); });
            break;
        }
        case Field::InfoText: {
            CDataInfoText r;
            take(r, [&] { return r.GetText(); });
            break;
        }
        case Field::MediumPath: {
            CDataMedium r;
            take(r, [&] { return r.GetPath(); });
            break;
        }
        case Field::MiscFolder: {
            CDataMisc r;
            take(r, [&] { return r.GetFolder(); });
            break;
        }
    }
    read.consumed = buffer.pos();
    return read;
}

// A bare length without text bytes, for cases that Text cannot express: negative lengths, or a
// length that promises more than follows.
QByteArray Length(std::int16_t n) {
    return ViewerBytes().I16(n).Bytes();
}

QByteArray Text(const QByteArray& bytes) {
    return ViewerBytes().Str(bytes).Bytes();
}

// For a case that expects an error, text is not compared, so the empty string there is only a
// filler.
struct StringReadCase {
    const char* name;
    Field field;
    QByteArray stringBytes;
    int result;
    QString text;
};

// Limits count bytes and the last accepted length is tested beside the first refused one, for
// example 199 and 200 for names.
TEST(ViewerStringField, ReadsEachFieldKindWithinItsMaximum) {
    const QByteArray a29999(29999, 'a');
    // Two literals need care. "Bo\0nn" is given its size 5, because a constructor without a size
    // would stop at the zero byte; all five bytes are consumed although the text ends after "Bo".
    // The literal with \xDF is split because the following "e" is a hex digit and would be taken
    // into the escape. Bytes such as a lone \xFC are not valid UTF-8 and are expected to be read
    // as code page 1252, while "Köln-Deutz" arrives as UTF-8.
    const std::vector<StringReadCase> cases = {
        {"empty", Field::PicturePlace, Length(0), kZvOk, ""},
        {"negative length reads nothing", Field::PicturePlace, Length(-3), kZvOk, ""},
        {"most negative length", Field::KeywordName, Length(-32768), kZvOk, ""},
        {"picture text at its maximum", Field::PictureTitle, Text(a29999), kZvOk, QString(a29999)},
        {"picture text one above", Field::PicturePlace, Length(30000) + QByteArray(30000, 'a'),
         kZvFormatError, ""},
        {"keyword name at 199", Field::KeywordName, Text(QByteArray(199, 'k')), kZvOk, QString(199, 'K')},
        {"keyword name at 200", Field::KeywordName, Text(QByteArray(200, 'k')), kZvFormatError, ""},
        {"alias name at 200", Field::AliasName, Text(QByteArray(200, 'k')), kZvFormatError, ""},
        {"node name at 199", Field::NodeName, Text(QByteArray(199, 'n')), kZvOk, QString(199, 'n')},
        {"node name at 200", Field::NodeName, Text(QByteArray(200, 'n')), kZvFormatError, ""},
        {"info text at 99", Field::InfoText, Text(QByteArray(99, 'i')), kZvOk, QString(99, 'i')},
        {"info text at 100", Field::InfoText, Text(QByteArray(100, 'i')), kZvFormatError, ""},
        {"medium path at 254", Field::MediumPath, Text(QByteArray(254, 'p')), kZvOk, QString(254, 'p')},
        {"medium path at 255", Field::MediumPath, Text(QByteArray(255, 'p')), kZvFormatError, ""},
        {"misc folder at 254", Field::MiscFolder, Text(QByteArray(254, 'f')), kZvOk, QString(254, 'f')},
        {"misc folder at 255", Field::MiscFolder, Text(QByteArray(255, 'f')), kZvFormatError, ""},
        {"zero byte ends the text", Field::PicturePlace, Text(QByteArray("Bo\0nn", 5)), kZvOk, "Bo"},
        {"keyword name upper-cased", Field::KeywordName, Text("Straße am Fluss"), kZvOk, "STRAßE AM FLUSS"},
        {"alias name upper-cased", Field::AliasName, Text("élan vital ÿ"), kZvOk, "ÉLAN VITAL Ÿ"},
        {"place keeps its case", Field::PicturePlace, Text("Köln-Deutz"), kZvOk, "Köln-Deutz"},
        {"title keeps its case", Field::PictureTitle, Text("Am Rhein"), kZvOk, "Am Rhein"},
        {"node name keeps its case", Field::NodeName, Text("Tiere und Pflanzen"), kZvOk,
         "Tiere und Pflanzen"},
        {"code page 1252 place", Field::PicturePlace, Text("M\xFCnchen \x80 5"), kZvOk, "München € 5"},
        {"code page 1252 keyword", Field::KeywordName,
         Text("stra\xDF"
              "e \x9A"),
         kZvOk, "STRAßE Š"},
        {"text longer than the data", Field::KeywordName, Length(10) + "abc", kZvFormatError, ""},
        {"length cut in half", Field::InfoText, QByteArray(1, '\x05'), kZvFormatError, ""},
    };
    // Rebuilding the record gives the exact number of bytes a successful read has to use. Failed
    // reads are checked by their result code alone.
    for (const StringReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldRead read = ReadField(c.field, c.stringBytes);
        EXPECT_EQ(read.result, c.result);
        if (c.result == kZvOk) {
            EXPECT_EQ(read.text, c.text);
            // The whole record and nothing more: an empty or negative length consumes no text bytes.
            EXPECT_EQ(read.consumed, RecordWith(c.field, c.stringBytes).size());
        }
    }
}

// The refused text is complete in the data, so the error comes from the limit and not from missing
// bytes.
TEST(ViewerStringField, RefusesAnOverlongLengthBeforeReadingItsBytes) {
    QByteArray bytes = ViewerBytes().I32(7).I16(200).Raw(QByteArray(200, 'x')).Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFileZv file(&buffer);
    CDataStichwort keyword;
    EXPECT_EQ(keyword.Read(file, kViewerDataVersion), kZvFormatError);
    // Four bytes of number and two of length make 6: the position shows that none of the 200 text
    // bytes was consumed.
    EXPECT_EQ(buffer.pos(), 6);
}

// The field maxBytes takes the same kMax constants as the record classes' limits; expected holds
// the complete output, length prefix included.
struct StringWriteCase {
    const char* name;
    QString text;
    int maxBytes;
    QByteArray expected;
};

// Cutting must not split a UTF-8 sequence, so the result can be shorter than the limit. With
// kMaxName, 198 letters plus the two bytes of "ä" make 200, one too many, and 198 remain; 196 plus
// the three bytes of "€" make 199 and fit. With kMaxPath, 253 plus four bytes exceed 254, so the
// whole last character goes.
TEST(ViewerStringField, WritesUtf8CutAtACharacterWithinTheMaximum) {
    // The 40000-letter case needs the cut before the length is written: 40000 as a signed 16-bit
    // number would be -25536, which a reader treats as an empty text.
    const std::vector<StringWriteCase> cases = {
        {"empty is two zero bytes", "", kMaxName, QByteArray(2, '\0')},
        {"plain", "Rhein", kMaxName, Text("Rhein")},
        {"UTF-8, lengths in bytes", "Öl", kMaxName, Text("\xC3\x96l")},
        {"exactly the maximum", QString(99, 'x'), kMaxInfoText, Text(QByteArray(99, 'x'))},
        {"cut to the maximum", QString(100, 'x'), kMaxInfoText, Text(QByteArray(99, 'x'))},
        {"cut before a two-byte character", QString(198, 'x') + "ä", kMaxName, Text(QByteArray(198, 'x'))},
        {"three-byte character ending exactly", QString(196, 'x') + "€", kMaxName,
         Text(QByteArray(196, 'x') + "\xE2\x82\xAC")},
        {"cut before a four-byte character", QString(253, 'x') + QString::fromUtf8("\xF0\x9F\x93\xB7"),
         kMaxPath, Text(QByteArray(253, 'x'))},
        {"picture text far beyond an int16", QString(40000, 'y'), kMaxPictureText,
         Text(QByteArray(29999, 'y'))},
    };
    for (const StringWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        CFileZv file(&buffer);
        file.WriteString(c.text, c.maxBytes);
        // Shortening a text is not a write failure.
        EXPECT_FALSE(file.WriteFailed());
        EXPECT_EQ(bytes, c.expected);
    }
}

// One letter gives one letter: "ß" stays, whereas QString::toUpper would turn it into "SS" and
// lengthen the text. The case given as four UTF-8 bytes takes two UTF-16 units in a QString, so
// converting unit by unit would miss it. "ǆ" must become the full capital, not the title-case
// form.
TEST(ViewerUpperCase, UpperCasesLetterByLetter) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"abc xyz 09", "ABC XYZ 09"},
        {"äöü éñ", "ÄÖÜ ÉÑ"},
        {"straße", "STRAßE"},
        {"ÿ œ š ž", "Ÿ Œ Š Ž"},
        {"ǆ", "Ǆ"},
        {QString::fromUtf8("\xF0\x90\x90\xA8"), QString::fromUtf8("\xF0\x90\x90\x80")},
        {"", ""},
    };
    for (const auto& [text, upper] : cases) EXPECT_EQ(UpperCaseLetters(text), upper) << text.toStdString();
}

// Derives the three remaining texts from number and place with a suffix, so their order follows
// from the arguments: "10d" sorts before "9d" just as "10" sorts before "9". The caller receives a
// raw pointer and has to hand it on, to a unique_ptr or a list.
CDataBild* Picture(const QString& number, const QString& place, std::int32_t date, std::int32_t time) {
    auto* picture = new CDataBild;
    picture->SetNummer(number);
    picture->SetPlace(place);
    picture->SetDate(date);
    picture->SetTime(time);
    picture->SetDatum(number + "d");
    picture->SetTitle(place + "t");
    picture->SetDescription(place + "b");
    return picture;
}

// Key and direction are int so that a case can hold values beyond 16 bits; the test narrows them
// at the call.
struct CompareCase {
    const char* name;
    int key;
    int direction;
    int expected;
};

// Any direction other than zero turns the order round, as the 7 shows, but equal stays equal and
// an unknown key gives kCompareNone in place of an order. Narrowing 0x10000 to 16 bits leaves 0,
// which means ascending; 0x10000 plus a key leaves the key.
TEST(ViewerPictureCompare, OrdersByEachKeyAndDirection) {
    // mine: "10", "köln", date -1, time 500; theirs: "9", "Köln", date 5, time 500.
    std::unique_ptr<CDataBild> mine(Picture("10", "köln", -1, 500));
    std::unique_ptr<CDataBild> theirs(Picture("9", "Köln", 5, 500));
    const std::vector<CompareCase> cases = {
        {"number text: 10 before 9", CDataBild::kKeyNumber, 0, kCompareBefore},
        {"number text descending", CDataBild::kKeyNumber, 1, kCompareAfter},
        {"place: case counts", CDataBild::kKeyPlace, 0, kCompareAfter},
        {"date -1 before 5", CDataBild::kKeyDate, 0, kCompareBefore},
        {"date descending", CDataBild::kKeyDate, 7, kCompareAfter},
        {"equal times", CDataBild::kKeyTime, 0, kCompareEqual},
        {"equal times descending", CDataBild::kKeyTime, 1, kCompareEqual},
        {"date text", CDataBild::kKeyDateText, 0, kCompareBefore},
        {"title", CDataBild::kKeyTitle, 0, kCompareAfter},
        {"description", CDataBild::kKeyDescription, 1, kCompareBefore},
        {"unknown key", 7, 0, kCompareNone},
        {"negative key", -1, 0, kCompareNone},
        {"only the low 16 bits of the key", 0x10000 + CDataBild::kKeyDate, 0, kCompareBefore},
        {"only the low 16 bits of the direction", CDataBild::kKeyDate, 0x10000, kCompareBefore},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mine->Compare(theirs.get(), static_cast<std::int16_t>(c.key),
                                static_cast<std::int16_t>(c.direction)),
                  c.expected);
    }
    // A null partner or a node of another class cannot be ordered, and the comparison has to say
    // so instead of casting blindly.
    EXPECT_EQ(mine->Compare(nullptr, 0, 0), kCompareNone);
    CDataContent node;
    EXPECT_EQ(mine->Compare(&node, 0, 0), kCompareNone);
}

// Numbers are compared character by character, so "100" comes before "2" and "9" is last.
TEST(ViewerPictureList, SortsNumberTextsAsTexts) {
    CDataBildLst list;
    for (const char* number : {"9", "10", "100", "2"}) list.AddTail(Picture(number, "", 0, 0));
    list.SetDuplicateMode(0);
    list.Resort(CDataBild::kKeyNumber);
    QStringList order;
    for (T_ONode* n = list.GetHead(); n; n = n->GetNext()) order << static_cast<CDataBild*>(n)->GetNummer();
    EXPECT_EQ(order, QStringList({"10", "100", "2", "9"}));
    list.MarkAll();
    // None of these pictures was given a number with SetNr, and the search for -1 finds one of
    // them. Clearing its mark leaves 3 of the 4 set.
    list.FindById(-1)->SetMark(0);
    int marked = 0;
    for (T_ONode* n = list.GetHead(); n; n = n->GetNext()) marked += static_cast<CDataBild*>(n)->GetMark();
    EXPECT_EQ(marked, 3);
    list.UnmarkAll();
    EXPECT_EQ(static_cast<CDataBild*>(list.GetTail())->GetMark(), 0);
}

// Keeps both lists together because the pictures point at nodes of the link list; those pointers
// are usable only while links exists.
struct Links {
    CDataBildLst pictures;
    CDataLnkBildStichwortLst links;

    Links(std::initializer_list<std::int32_t> pictureNrs, std::initializer_list<std::pair<int, int>> pairs) {
        for (const std::int32_t nr : pictureNrs) {
            auto* picture = new CDataBild;
            picture->SetNr(nr);
            pictures.AddTail(picture);
        }
        for (const auto& [bild, stichwort] : pairs) {
            auto* link = new CDataLnkBildStichwort;
            link->SetBildNr(bild);
            link->SetStichwortNr(stichwort);
            links.AddTail(link);
        }
        // Linking comes last, once both lists are filled, since it sets the pointers from what the
        // lists contain at that moment.
        pictures.LinkKeywords(&links);
    }
    const CDataLnkBildStichwort* FirstOf(std::int32_t nr) const {
        // The result of FindById is used without a null check, so nr must be one of the numbers
        // given to the constructor.
        return pictures.FindById(nr)->GetFirstLink();
    }
};

// A run is a stretch of neighbouring links with the same picture number. Picture 7 points at
// (7,3), and HasLink walks on from there to (7,9). The pointer is the list's own node, not a copy.
TEST(ViewerKeywordLinks, PointsEachPictureAtItsRun) {
    const Links l({7, 8, 9}, {{7, 3}, {7, 9}, {8, 1}});
    ASSERT_NE(l.FirstOf(7), nullptr);
    EXPECT_EQ(l.FirstOf(7)->GetStichwortNr(), 3);
    EXPECT_EQ(l.FirstOf(7), l.links.FindFirstOfBild(7));
    EXPECT_EQ(l.FirstOf(8)->GetStichwortNr(), 1);
    EXPECT_EQ(l.FirstOf(9), nullptr);
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(7, 9, l.FirstOf(7)), 1);
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(7, 3, l.FirstOf(7)), 1);
    // The run of 7 ends at (8,1).
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(7, 1, l.FirstOf(7)), 0);
    // Picture 9 has no links, so its pointer is null, and HasLink accepts that as an empty run.
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(9, 1, l.FirstOf(9)), 0);
    EXPECT_EQ(l.links.FindFirstOfBild(9), nullptr);
}

// Links have to be grouped by picture for all of them to be found. Here the later run (7,4)
// replaces (7,3) as the start for picture 7, and a walk from there no longer meets keyword 3.
TEST(ViewerKeywordLinks, ABrokenRunLeavesThePictureAtItsLastRun) {
    const Links l({7, 8}, {{7, 3}, {8, 1}, {7, 4}});
    ASSERT_NE(l.FirstOf(7), nullptr);
    EXPECT_EQ(l.FirstOf(7)->GetStichwortNr(), 4);
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(7, 3, l.FirstOf(7)), 0);
    EXPECT_EQ(CDataLnkBildStichwortLst::HasLink(7, 4, l.FirstOf(7)), 1);
}

// Both records carry number 7, so FirstOf could not tell them apart; the test goes by head and
// tail instead.
TEST(ViewerKeywordLinks, AListedTwicePictureTakesTheFirstRecord) {
    const Links l({7, 7}, {{7, 3}});
    EXPECT_EQ(static_cast<CDataBild*>(l.pictures.GetHead())->GetFirstLink(), l.links.Head());
    EXPECT_EQ(static_cast<CDataBild*>(l.pictures.GetTail())->GetFirstLink(), nullptr);
}

// A keyword's links need not be neighbours: the walk from (40000,2) passes over (5,2) and reaches
// (40000,9). The number 40000 also exceeds a signed 16-bit value, so narrowing it would show.
TEST(ViewerAliasLinks, FindsByAliasAndWalksAKeywordsLinks) {
    CDataLnkStichwortAliasLst list;
    for (const auto& [stichwort, alias] : std::vector<std::pair<int, int>>{{40000, 2}, {5, 2}, {40000, 9}}) {
        auto* link = new CDataLnkStichwortAlias;
        link->SetStichwortNr(stichwort);
        link->SetAliasNr(alias);
        list.AddTail(link);
    }
    const CDataLnkStichwortAlias* first = list.FindFirstOfStichwort(40000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAliasNr(), 2);
    const CDataLnkStichwortAlias* next = CDataLnkStichwortAliasLst::FindNextOfStichwort(40000, first);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetAliasNr(), 9);
    EXPECT_EQ(CDataLnkStichwortAliasLst::FindNextOfStichwort(40000, next), nullptr);
    EXPECT_EQ(CDataLnkStichwortAliasLst::FindNextOfStichwort(40000, nullptr), nullptr);
    // Alias 2 occurs with keywords 40000 and 5; the record listed first wins.
    EXPECT_EQ(list.FindFirstOfAlias(2)->GetStichwortNr(), 40000);
    EXPECT_EQ(list.FindFirstOfAlias(3), nullptr);
    EXPECT_EQ(list.FindFirstOfStichwort(4), nullptr);
}

// Reading upper-cases the names, and FindByName compares exactly, so "KATZE" is found and "katze"
// is not. Number 40000 occurs twice, and the search gives the first, "HUND".
TEST(ViewerFinds, FindKeywordsByNumberAndExactName) {
    QByteArray bytes =
        ViewerBytes().I32(3).I32(40000).Str("Hund").I32(2).Str("katze").I32(40000).Str("Maus").Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFileZv file(&buffer);
    CDataStichwortLst list;
    ASSERT_EQ(list.Read(file, kViewerDataVersion), kZvOk);
    EXPECT_EQ(list.FindById(40000)->GetName(), "HUND");
    EXPECT_EQ(list.FindByName("KATZE")->GetNr(), 2);
    EXPECT_EQ(list.FindByName("katze"), nullptr);
    EXPECT_EQ(list.FindById(1), nullptr);
}

// The nodes arrive as 30, 10, 30, 20 and end up as 10, 20, 30. The second 30, "d", is left out of
// the tree.
TEST(ViewerTopicTree, KeepsAscendingSortIdsAndTheFirstOfEqualOnes) {
    ViewerBytes b;
    b.I32(4);
    for (const auto& [sortId, name] :
         std::vector<std::pair<int, const char*>>{{30, "c"}, {10, "a"}, {30, "d"}, {20, "b"}})
        b.I32(sortId).I32(-1).I16(1).I32(0).I32(sortId).Str(name);
    QByteArray bytes = b.Bytes();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CFileZv file(&buffer);
    CDataContentLst tree;
    ASSERT_EQ(tree.Read(file, kViewerDataVersion), kZvOk);
    QStringList names;
    for (T_ONode* n = tree.GetHead(); n; n = n->GetNext()) names << static_cast<CDataContent*>(n)->GetName();
    EXPECT_EQ(names, QStringList({"a", "b", "c"}));
    // The dropped node's bytes must still be consumed, or whatever follows the list would be read
    // from the wrong place.
    EXPECT_EQ(buffer.pos(), bytes.size());
}

// Media numbers have 16 bits while the search takes a wider one: 65538 is 0x10002 and leaves 2,
// and 0xFFFF leaves -1.
TEST(ViewerMedia, FindsByTheLow16BitsOfTheNumber) {
    CDataMediumLst media;
    for (const std::int16_t nr : {1, 2, -1}) {
        auto* medium = new CDataMedium;
        medium->SetNr(nr);
        medium->SetPath(QString("/m%1").arg(nr));
        media.AddTail(medium);
    }
    ASSERT_NE(media.FindById(65538), nullptr);
    EXPECT_EQ(media.FindById(65538)->GetPath(), "/m2");
    EXPECT_EQ(media.FindById(0xFFFF)->GetPath(), "/m-1");
    EXPECT_EQ(media.FindById(3), nullptr);
}

TEST(ViewerLists, ACountBelowOneReadsNothing) {
    // The smallest 32-bit value is written as a subtraction because 2147483648 does not fit an
    // int, and the list needs one common type.
    for (const std::int32_t count : {0, -1, -2147483647 - 1}) {
        QByteArray bytes = ViewerBytes().I32(count).I32(1).I32(2).Bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CFileZv file(&buffer);
        CDataLnkBildStichwortLst links;
        EXPECT_EQ(links.Read(file, kViewerDataVersion), kZvOk);
        EXPECT_TRUE(links.IsEmpty());
        // The four bytes of the count are used up; the two numbers after it stay unread, although
        // they could pass for a link.
        EXPECT_EQ(buffer.pos(), 4);
    }
}

}  // namespace
}  // namespace zv
