/*
 * Checks the record file reader and writer CFileSDF on exact bytes in both directions. Written
 * runs a callback on an open writer and returns the file's bytes; OpenBytes stores bytes in a file
 * and opens it for reading, so a round trip passes through two separate objects. Separator, field
 * counts and text mode are set after opening and before the first record is handled. Field 0 holds
 * the record type, and the separator count registered for that type lets the reader tell a line
 * break inside a field from the end of the record.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "CFileSDF.h"
#include "TestFiles.h"

namespace zv {
namespace {

using test::ReadFile;
using test::WriteFile;

QString TempPath(const QString& name) {
    return test::MakeTempFolder(QStringLiteral("sdf")) + "/" + name;
}

// Writes one file with the given writer and returns its bytes.
QByteArray Written(const std::function<void(CFileSDF&)>& write, bool lossless = false) {
    const QString path = TempPath(QStringLiteral("out.txt"));
    CFileSDF file;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // QByteArray cannot do.
    EXPECT_TRUE(file.OpenWrite(path));
    // The mode decides how text is escaped, so it must be set before the callback writes anything.
    file.SetLosslessText(lossless);
    write(file);
    // Closing comes before reading back, so that output still held by the writer reaches the file.
    file.Close();
    return ReadFile(path);
}

// Opens bytes for reading with the given expected separator counts.
void OpenBytes(CFileSDF& file, const QByteArray& bytes,
               std::initializer_list<std::pair<int, int>> counts = {}) {
    const QString path = TempPath(QStringLiteral("in.txt"));
    WriteFile(path, bytes);
    ASSERT_TRUE(file.OpenRead(path));
    // The count is the number of separators, not of fields: "2#a#b" has a count of 2 and fields 0
    // to 2.
    for (const auto& [type, count] : counts) file.SetFieldCount(type, count);
}

TEST(FileSDF, WritesFieldsWithEscapesAndNumberFormats) {
    struct Case {
        const char* name;
        std::function<void(CFileSDF&)> put;
        QByteArray expected;
    };
    LogFontData font;
    font.height = -13;
    font.weight = 700;
    font.italic = 255;
    font.charSet = 0;
    font.pitchAndFamily = 34;
    font.faceName = QStringLiteral("Arial");
    // The reals fit one rule: format with six decimals, then cut after the requested number.
    // 0.99999 becomes 0.999990 and is cut to 0.99, 2.0 with none keeps "2.", and 0.123456789 with
    // eight cannot show more than 0.123457. A font is one field of thirteen numbers and the face
    // name, joined by "!". Setting the new record flag drops whatever was put since the last
    // EndRecord, so "x" vanishes and only 3 is written.
    const Case cases[] = {
        {"hash escaped", [](CFileSDF& f) { f.PutText(QStringLiteral("a#b"), true); }, "a!$!b\r\n"},
        {"ints and bools",
         [](CFileSDF& f) {
             f.PutInt(7, true);
             f.PutInt(-1);
             f.PutBool(true);
             f.PutBool(false);
         },
         "7#-1#1#0\r\n"},
        {"real 1.5 with 4 decimals", [](CFileSDF& f) { f.PutDouble(1.5, 4, true); }, "1.5000\r\n"},
        {"real 2.0 with 0 decimals keeps the point", [](CFileSDF& f) { f.PutDouble(2.0, 0, true); },
         "2.\r\n"},
        {"8 decimals carry six", [](CFileSDF& f) { f.PutDouble(0.123456789, 8, true); }, "0.123457\r\n"},
        {"cut, not rounded", [](CFileSDF& f) { f.PutDouble(0.99999, 2, true); }, "0.99\r\n"},
        {"large place value", [](CFileSDF& f) { f.PutDouble(-10000000000.0, 8, true); },
         "-10000000000.000000\r\n"},
        {"font", [&](CFileSDF& f) { f.PutFont(font, true); }, "-13!0!0!0!700!255!0!0!0!0!0!0!34!Arial\r\n"},
        {"new record flag restarts the record",
         [](CFileSDF& f) {
             f.PutText(QStringLiteral("x"), true);
             f.PutInt(3, true);
         },
         "3\r\n"},
        {"umlauts in UTF-8", [](CFileSDF& f) { f.PutText(QStringLiteral("Köln"), true); }, "K\xC3\xB6ln\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written([&](CFileSDF& f) {
                      c.put(f);
                      f.EndRecord();
                  }),
                  c.expected)
            << c.name;
    }
}

TEST(FileSDF, ExactRealsReadBackUnchanged) {
    // These values would suffer under PutDouble: 1e-300 would shrink to zeros and
    // 47.123456789012345 would lose its last digits. The comparison below is exact, without a
    // tolerance.
    for (const double value : {0.1, -10000000000.0, 47.123456789012345, 1e-300, 0.0}) {
        CFileSDF file;
        OpenBytes(file, Written([&](CFileSDF& f) {
                      f.PutInt(1, true);
                      f.PutDoubleExact(value);
                      f.EndRecord();
                  }),
                  {{1, 1}});
        ASSERT_TRUE(file.ReadRecord());
        EXPECT_EQ(file.GetDouble(1), value);
    }
}

TEST(FileSDF, ReadsFieldsAsTheWindowsSystemWroteThem) {
    CFileSDF file;
    OpenBytes(file, "3#a!$!b#x!$!y\r\n", {{3, 2}});
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.GetField(1), QStringLiteral("a#b"));
    EXPECT_EQ(file.GetField(2), QStringLiteral("x#y"));
    // The record ends at field 2. Reading beyond it is allowed and gives an empty text, 0 or
    // false, so callers need no check of the index.
    EXPECT_EQ(file.GetField(5), QString());
    EXPECT_EQ(file.GetInt(5), 0);
    EXPECT_FALSE(file.GetBool(5));
    EXPECT_FALSE(file.ReadRecord());
}

TEST(FileSDF, RecordSpansLinesUntilItsLastSeparator) {
    CFileSDF file;
    // Type 3 expects three separators; the line break in the second text field belongs to it.
    OpenBytes(file, "3#one\r\ntwo#three\r\n#end\r\n2#next#x\r\n", {{3, 3}, {2, 2}});
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.LastRecordEnd(), CFileSDF::RecordEnd::Complete);
    // At this break only one of three separators has been seen, so the record goes on and the
    // break stays in the field.
    EXPECT_EQ(file.GetField(1), QStringLiteral("one\r\ntwo"));
    // A break at the very end of a field is dropped: the bytes hold "three" and a line end before
    // the next separator.
    EXPECT_EQ(file.GetField(2), QStringLiteral("three"));
    EXPECT_EQ(file.GetField(3), QStringLiteral("end"));
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.RecordType(), 2);
    EXPECT_EQ(file.GetField(2), QStringLiteral("x"));
    EXPECT_FALSE(file.ReadRecord());
}

TEST(FileSDF, RecordTypeIsTheFirstFieldEvenWhenTheRecordSpansALineBreak) {
    CFileSDF file;
    // "0" CR "#" CR: type 0 expects one separator, which lies behind the first CR.
    OpenBytes(file, QByteArray("0\r#\r"), {{0, 1}});
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.LastRecordEnd(), CFileSDF::RecordEnd::Complete);
    EXPECT_EQ(file.RecordType(), 0);
    EXPECT_FALSE(file.ReadRecord());
}

TEST(FileSDF, AFileThatShrinksWhileItIsReadIsReadAsOpened) {
    QByteArray bytes;
    // About 289,000 bytes, far more than one page or a usual read buffer, so a reader that had
    // taken in only the beginning would come up short.
    for (int i = 0; i < 20000; ++i) bytes += "2#Zeile#" + QByteArray::number(i) + "\r\n";
    const QString path = TempPath(QStringLiteral("shrinks.txt"));
    WriteFile(path, bytes);
    CFileSDF file;
    ASSERT_TRUE(file.OpenRead(path));
    file.SetFieldCount(2, 2);
    // Another process cuts the file: a mapped reader would get SIGBUS on the pages now gone.
    ASSERT_TRUE(QFile::resize(path, 0));
    int records = 0;
    while (file.ReadRecord()) {
        // A fatal assertion stops at the first bad record instead of reporting up to 20000 of
        // them.
        ASSERT_EQ(file.LastRecordEnd(), CFileSDF::RecordEnd::Complete);
        ++records;
    }
    EXPECT_EQ(records, 20000);
}

TEST(FileSDF, ReportsHowARecordEnded) {
    struct Case {
        const char* name;
        QByteArray bytes;
        CFileSDF::RecordEnd end;
        QByteArray nextField0;  // field 0 of the following record, empty when none
    };
    // Type 2 expects two separators. "2#a#b" has both but lacks the line end, and so counts as
    // truncated. In "2#a#b#cd5" the third separator ends the record, "c" and "d" are skipped, and
    // reading resumes at "5". With a bad type only the type and its separator are consumed, so the
    // next record begins at "a".
    const Case cases[] = {
        {"complete", "2#a#b\r\n5#x#y\r\n", CFileSDF::RecordEnd::Complete, "5"},
        {"file ends inside the record", "2#a", CFileSDF::RecordEnd::Truncated, ""},
        {"file ends without the line end", "2#a#b", CFileSDF::RecordEnd::Truncated, ""},
        {"excess separator skips two bytes", "2#a#b#cd5#x#y\r\n", CFileSDF::RecordEnd::ExcessSeparator, "5"},
        {"type out of range", "31#a\r\n", CFileSDF::RecordEnd::BadType, "a"},
        {"type not a number", "x1#a#b\r\n", CFileSDF::RecordEnd::BadType, "a"},
    };
    for (const Case& c : cases) {
        CFileSDF file;
        OpenBytes(file, c.bytes, {{2, 2}, {5, 2}});
        // ReadRecord returns true for damaged records as well. False means that nothing is left to
        // read, so a caller has to look at LastRecordEnd to know whether the record is whole.
        ASSERT_TRUE(file.ReadRecord()) << c.name;
        EXPECT_EQ(file.LastRecordEnd(), c.end) << c.name;
        if (c.nextField0.isEmpty()) {
            EXPECT_FALSE(file.ReadRecord()) << c.name;
        } else {
            ASSERT_TRUE(file.ReadRecord()) << c.name;
            EXPECT_EQ(file.GetField(0).toUtf8(), c.nextField0) << c.name;
        }
    }
}

TEST(FileSDF, LosslessTextComesBackExactly) {
    // Each value would be changed or misread without its own escaping: the separator, text that
    // looks like the escape "!$!", line breaks inside and at the end, and lone exclamation marks
    // beside letters an escape might use.
    const QString values[] = {
        QStringLiteral("a#b"),
        QStringLiteral("literal !$! stays"),
        QStringLiteral("ends with break\r\n"),
        QStringLiteral("inner\nbreak"),
        QStringLiteral("!!!"),
        QStringLiteral("x!r!y!n!"),
        QStringLiteral("Grüße €"),
        QString(),
    };
    for (const QString& value : values) {
        // The text is the record's last field, where a raw line break would end the record early.
        const QByteArray bytes = Written(
            [&](CFileSDF& f) {
                f.PutInt(5, true);
                f.PutInt(1);
                f.PutText(value);
                f.EndRecord();
                f.PutInt(5, true);
                f.PutInt(2);
                f.PutText(QStringLiteral("next"));
                f.EndRecord();
            },
            true);
        // No lone line feed may stand before the first CR LF. A raw CR LF inside the value would
        // show in the comparison of field 2 instead.
        EXPECT_FALSE(bytes.sliced(0, bytes.indexOf("\r\n")).contains('\n')) << value.toStdString();
        CFileSDF file;
        OpenBytes(file, bytes, {{5, 2}});
        // The file is read in the mode it was written in; the bytes are not asked to reveal it.
        file.SetLosslessText(true);
        ASSERT_TRUE(file.ReadRecord());
        EXPECT_EQ(file.GetField(2), value);
        // The second record proves that the first one ended where it should.
        ASSERT_TRUE(file.ReadRecord());
        EXPECT_EQ(file.GetField(2), QStringLiteral("next"));
    }
}

TEST(FileSDF, WindowsTextRulesLoseWhatTheyLose) {
    CFileSDF file;
    OpenBytes(file, "5#1#has !$! and !!! and end\r\n\r\n", {{5, 2}});
    ASSERT_TRUE(file.ReadRecord());
    // A literal "!$!" cannot be told from an escaped "#" and comes back as one. "!!!" is not the
    // escape and stays, and the line breaks at the end are lost.
    EXPECT_EQ(file.GetField(2), QStringLiteral("has # and !!! and end"));
}

TEST(FileSDF, ReadsCodePage1252WhenNotUtf8) {
    CFileSDF file;
    // A lone FC byte is not valid UTF-8, so the text is taken as code page 1252, where 80 is the
    // euro sign and 84 and 93 are quotation marks.
    OpenBytes(file, "2#M\xFCnchen \x80 \x84zitat\x93#1\r\n", {{2, 2}});
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_TRUE(file.IsCp1252());
    EXPECT_EQ(file.GetField(1), QStringLiteral("München € „zitat“"));
    // The UTF-8 getter returns converted text, not the bytes as they stand in the file.
    EXPECT_EQ(file.GetFieldUtf8(1), QStringLiteral("München € „zitat“").toUtf8());
    EXPECT_EQ(file.GetInt(2), 1);
}

TEST(FileSDF, ParsesNumbersAsTheRunTimeLibrary) {
    CFileSDF file;
    // Whole numbers skip leading blanks and stop at the first other character: "  42abc" gives 42
    // and "x" gives 0. A value too large is held at 2147483647 and does not wrap. "1.5000" and
    // "2." are forms that PutDouble writes.
    OpenBytes(file, "9#  42abc#-7#x#99999999999#1.5000#2.#-10000000000.0000#1\r\n", {{9, 8}});
    ASSERT_TRUE(file.ReadRecord());
    EXPECT_EQ(file.GetInt(1), 42);
    EXPECT_EQ(file.GetInt(2), -7);
    EXPECT_EQ(file.GetInt(3), 0);
    EXPECT_EQ(file.GetInt(4), 2147483647);
    EXPECT_EQ(file.GetDouble(5), 1.5);
    EXPECT_EQ(file.GetDouble(6), 2.0);
    EXPECT_EQ(file.GetDouble(7), -10000000000.0);
    EXPECT_TRUE(file.GetBool(8));
    // Field 1 reads as 42, yet it is not true: being a number other than 0 is not enough.
    EXPECT_FALSE(file.GetBool(1));
}

TEST(FileSDF, ParsesFonts) {
    CFileSDF file;
    OpenBytes(file,
              "7#12!0!0!0!400!0!0!0!0!0!0!0!0!Arial#1!2!3!4!5!6!7!8!9!10!11!12!300!Face!with!bangs#9!8\r\n",
              {{7, 3}});
    ASSERT_TRUE(file.ReadRecord());
    const LogFontData arial = file.GetFont(1);
    EXPECT_EQ(arial.height, 12);
    EXPECT_EQ(arial.weight, 400);
    EXPECT_EQ(arial.faceName, QStringLiteral("Arial"));
    const LogFontData bangs = file.GetFont(2);
    // The thirteenth number is kept as one byte, so 300 becomes 44. Everything after it belongs to
    // the face name, exclamation marks included.
    EXPECT_EQ(bangs.pitchAndFamily, 300 & 0xFF);
    EXPECT_EQ(bangs.quality, 12);
    EXPECT_EQ(bangs.faceName, QStringLiteral("Face!with!bangs"));
    const LogFontData shortFont = file.GetFont(3);
    EXPECT_EQ(shortFont.height, 9);
    EXPECT_EQ(shortFont.width, 0);
    // With fewer parts the last one is still the face name: "9!8" gives height 9 and face "8", and
    // the width stays 0.
    EXPECT_EQ(shortFont.faceName, QStringLiteral("8"));
}

TEST(FileSDF, FontRoundTripInBothTextModes) {
    LogFontData font;
    font.height = -16;
    font.italic = 1;
    font.quality = 5;
    // The name holds both special characters: "!" also joins the parts of a font, and "#"
    // separates the fields of the record.
    font.faceName = QStringLiteral("Odd!Face#1");
    for (const bool lossless : {false, true}) {
        CFileSDF file;
        OpenBytes(file,
                  Written(
                      [&](CFileSDF& f) {
                          f.PutInt(7, true);
                          f.PutFont(font);
                          f.EndRecord();
                      },
                      lossless),
                  {{7, 1}});
        file.SetLosslessText(lossless);
        ASSERT_TRUE(file.ReadRecord());
        EXPECT_EQ(file.GetFont(1), font) << lossless;
    }
}

TEST(FileSDF, OtherSeparatorStillEscapesHash) {
    const QByteArray bytes = Written([](CFileSDF& f) {
        // The escape belongs to "#" and not to the separator in use, so "#" is still written as
        // "!$!" between semicolons.
        f.SetSeparator(';');
        f.PutText(QStringLiteral("a#b"), true);
        f.PutText(QStringLiteral("c"));
        f.EndRecord();
    });
    EXPECT_EQ(bytes, "a!$!b;c\r\n");
    CFileSDF file;
    OpenBytes(file, "x!$!y;z#w\r\n");
    file.SetSeparator(';');
    ASSERT_TRUE(file.ReadLine());
    EXPECT_EQ(file.GetField(0), QStringLiteral("x#y"));
    // A bare "#" is plain text once another separator is set.
    EXPECT_EQ(file.GetField(1), QStringLiteral("z#w"));
}

TEST(FileSDF, ReadsPhysicalLines) {
    CFileSDF file;
    // Only the line feed ends a line. The carriage return between "a" and "b" is dropped, which
    // gives "ab", and a last line without an end still counts.
    OpenBytes(file, "a\rb\r\nlast");
    ASSERT_TRUE(file.ReadLine());
    EXPECT_EQ(file.GetField(0), QStringLiteral("ab"));
    ASSERT_TRUE(file.ReadLine());
    EXPECT_EQ(file.GetField(0), QStringLiteral("last"));
    EXPECT_FALSE(file.ReadLine());
}

TEST(FileSDF, FailsToOpenWhatIsNotThere) {
    CFileSDF file;
    EXPECT_FALSE(file.OpenRead(TempPath(QStringLiteral("missing.bak"))));
    // Failure to open is reported by the return value. Writing does not create the folders on the
    // way.
    EXPECT_FALSE(file.OpenWrite(TempPath(QStringLiteral("no/such/folder/x.bak"))));
}

}  // namespace
}  // namespace zv
