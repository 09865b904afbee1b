/*
 * Tests reading delimited text files into records of fields, and handing such records over from a
 * second thread. A text reader test writes its bytes to a temporary file, sets path, delimiter and
 * qualifier, calls Open, then walks the records with First and Next until a result other than kOk.
 * The tables hold input next to expected records, so a new format rule usually needs just one more
 * row. The prefetch tests wrap a reader, or a counting source that can throw on demand, and check
 * order, end, errors and stopping. While a prefetch runs, the wrapped reader belongs to its
 * thread.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "CKvImportFilterText.h"
#include "CTextRecordPrefetch.h"
#include "TestFiles.h"

namespace zv {
namespace {

using Records = std::vector<QStringList>;

// One row of the format table. A null qualifier means that quotes are plain text, and a null
// delimiter makes the whole record one field.
struct ReaderCase {
    const char* what;
    // Built from a string literal, so the bytes end at the first NUL; a case with a NUL byte
    // inside would need an explicit length.
    QByteArray bytes;
    QString delimiter;
    QString qualifier;
    Records records;
};

// The reader takes its input by path, so the bytes of a case go to disk first. Nothing here
// deletes the file again.
QString FixtureFile(const QByteArray& bytes) {
    QString path =
        QDir(test::MakeTempFolder(QStringLiteral("text-reader"))).filePath(QStringLiteral("data.txt"));
    test::WriteFile(path, bytes);
    return path;
}

// Every record of the file, as its fields; also checks that a field past the last reads empty.
Records ReadAll(CKvImportFilterText& reader) {
    Records records;
    // The loop ends on any result but kOk, so the end of the file and a refused record look the
    // same to the caller. A test that must tell them apart needs its own loop, as the one for the
    // bounds has.
    for (int result = reader.First(); result == CKvImportFilter::kOk; result = reader.Next()) {
        QStringList fields;
        for (int i = 0; i < reader.GetFieldCount(); ++i) fields.append(reader.GetField(i));
        // For a record without fields this asks for field 0, so an empty line is covered too.
        EXPECT_TRUE(reader.GetField(reader.GetFieldCount()).isEmpty());
        EXPECT_TRUE(reader.GetField(-1).isEmpty());
        records.push_back(fields);
    }
    return records;
}

// Text for failure messages: the fields a and an empty one show as [a|]. A record without fields
// and a record with one empty field both show as [], though the comparison itself tells them
// apart.
QString Show(const Records& records) {
    QStringList lines;
    for (const QStringList& fields : records)
        lines.append(QLatin1Char('[') + fields.join(QStringLiteral("|")) + u']');
    return lines.join(u' ');
}

// Settings are made before Open. Each case is read twice with the same reader, so state left over
// from the first pass shows up as a difference in the second.
TEST(TextReader, RecordsAndFieldsFollowTheFormat) {
    const QString semi = QStringLiteral(";");
    const QString apos = QStringLiteral("'");
    const QString quote = QStringLiteral("\"");
    // Some literals are split in two because a hex escape takes in all hex digits that follow:
    // \xbf followed by a letter a would be read as one escape. In the case with 'a' b;c, the
    // second qualifier is followed by a blank, not by a delimiter or line end, so it stays as text
    // and the field runs over the line feed to the qualifier before ;e. A bare line feed inside
    // qualified text reads back as CR LF.
    const std::vector<ReaderCase> cases = {
        {"trailing delimiter gives an empty last field", "a;b;", semi, apos, {{"a", "b", ""}}},
        {"an empty line is a record without fields", "a\n\nb\n", semi, apos, {{"a"}, {}, {"b"}}},
        {"a line feed alone is one empty record", "\n", semi, apos, {{}}},
        {"an empty file has no record", "", semi, apos, {}},
        // Changed: the delimiter inside qualified text does not split.
        {"delimiter inside qualified text", "'a;b';c", semi, apos, {{"a;b", "c"}}},
        {"doubled qualifiers inside a value", "'say ''hi'''", semi, apos, {{"say 'hi'"}}},
        {"two qualifiers read as empty", "'';x", semi, apos, {{"", "x"}}},
        {"four qualifiers read as one", "''''", semi, apos, {{"'"}}},
        // Changed: one pass, so four qualifiers inside a value read as two.
        {"four qualifiers inside a value", "'a''''b'", semi, apos, {{"a''b"}}},
        {"qualifier only at the end stays", "abc';x", semi, apos, {{"abc'", "x"}}},
        // Changed: the last character is dropped only when it is the closing qualifier.
        {"missing closing qualifier keeps the text", "'abc", semi, apos, {{"abc"}}},
        {"qualified value over two lines",
         "'one\ntwo';3\nx;y\n",
         semi,
         apos,
         {{"one\r\ntwo", "3"}, {"x", "y"}}},
        {"CR LF inside a qualified value", "'one\r\ntwo'\r\n", semi, apos, {{"one\r\ntwo"}}},
        {"qualifier before a blank keeps the text qualified",
         "'a' b;c\nd';e\nf\n",
         semi,
         apos,
         {{"a' b;c\r\nd", "e"}, {"f"}}},
        // Changed: a qualifier inside a field does not open qualified text.
        {"apostrophe inside a field", "O'Brien;x\ny;z\n", semi, apos, {{"O'Brien", "x"}, {"y", "z"}}},
        {"qualifier after the start of a field", "x'a;b'", semi, apos, {{"x'a", "b'"}}},
        {"LF, CR LF and a last line without LF",
         "a;b\r\nc;d\ne;f",
         semi,
         QString(),
         {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"a carriage return alone stays in the field", "a\rb;c\n", semi, QString(), {{"a\rb", "c"}}},
        {"without qualifier quotes are plain text", "\"a;b\";c\n", semi, QString(), {{"\"a", "b\"", "c"}}},
        {"double quote as qualifier, comma delimiter",
         "\"x \"\"y\"\"\",2\n\"\",3",
         QStringLiteral(","),
         quote,
         {{"x \"y\"", "2"}, {"", "3"}}},
        {"tab delimiter", "a\t'b\tc'\t\n", QStringLiteral("\t"), apos, {{"a", "b\tc", ""}}},
        {"three-character delimiter",
         "a#|#b#|#'c#|#d'#|##|\n",
         QStringLiteral("#|#"),
         apos,
         {{"a", "b", "c#|#d", "#|"}}},
        {"qualifier closed right before a three-character delimiter",
         "'x'#|#y",
         QStringLiteral("#|#"),
         apos,
         {{"x", "y"}}},
        {"empty delimiter makes the record one field", "a;b\n'c'\n", QString(), apos, {{"a;b"}, {"c"}}},
        {"code page 1252",
         "M\xfcnchen;\x80;\x9f",
         semi,
         apos,
         {{QString::fromUtf8("M\xc3\xbcnchen"), QString::fromUtf8("\xe2\x82\xac"),
           QString::fromUtf8("\xc5\xb8")}}},
        {"UTF-8",
         "M\xc3\xbcnchen;\xe2\x82\xac",
         semi,
         apos,
         {{QString::fromUtf8("M\xc3\xbcnchen"), QString::fromUtf8("\xe2\x82\xac")}}},
        {"byte-order mark skipped",
         "\xef\xbb\xbf'Nr';Ort\r\n1;B\xc3\xa4r\r\n",
         semi,
         apos,
         {{"Nr", "Ort"}, {"1", QString::fromUtf8("B\xc3\xa4r")}}},
        {"a byte-order mark inside the text stays",
         "\xef\xbb\xbf\xef\xbb\xbf"
         "a;\xef\xbb\xbf"
         "b",
         semi,
         apos,
         {{QString(QChar(0xFEFF)) + u'a', QString(QChar(0xFEFF)) + u'b'}}},
        {"long runs around the delimiter and a lone CR",
         "abcdefgh;abcdefghi;abcdefghijklmno;x\rabcdefghijklmnopq\r\n'abcdefghij''klmnopq\rrstuvwxyz'",
         semi,
         apos,
         {{"abcdefgh", "abcdefghi", "abcdefghijklmno", "x\rabcdefghijklmnopq"},
          {"abcdefghij'klmnopq\rrstuvwxyz"}}},
        {"UTF-8 delimiter sharing its first byte with a letter",
         "x\xc3\xbcy\xc3\xa4z\xc3\xa4\n",
         QString::fromUtf8("\xc3\xa4"),
         apos,
         {{QString::fromUtf8("x\xc3\xbcy"), "z", ""}}},
        {"code page 1252 delimiter",
         "a\x80"
         "b\xfc\n",
         QString::fromUtf8("\xe2\x82\xac"),
         apos,
         {{"a", QString::fromUtf8("b\xc3\xbc")}}},
        {"a delimiter code page 1252 cannot hold never splits its file",
         "a?b;c\xfc",
         QString::fromUtf8("\xe2\x86\x92"),
         QString::fromUtf8("\xe2\x86\x92"),
         {{QString::fromUtf8("a?b;c\xc3\xbc")}}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        CKvImportFilterText reader;
        reader.SetFilename(FixtureFile(c.bytes));
        reader.SetDelimiter(c.delimiter);
        reader.SetQualifier(c.qualifier);
        // ASSERT leaves the whole test, so a case that cannot be opened also keeps the later cases
        // from running.
        ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
        const Records records = ReadAll(reader);
        EXPECT_EQ(records, c.records) << Show(records).toStdString();
        // Read twice: First starts over.
        EXPECT_EQ(ReadAll(reader), c.records);
    }
}

// Walks one reader through closed, open, at the end, rewound, closed and open again; the order of
// the lines matters, as each expectation builds on the state the line before it left.
TEST(TextReader, ResultsFollowTheSourceState) {
    const QString path = FixtureFile("a;b\nc");
    CKvImportFilterText reader;
    reader.SetFilename(path);
    reader.SetDelimiter(QStringLiteral(";"));
    reader.SetQualifier(QStringLiteral("\""));
    EXPECT_EQ(reader.First(), CKvImportFilter::kNotOpen);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kNotOpen);
    EXPECT_EQ(reader.Last(), CKvImportFilter::kNotOpen);
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    // A second Open is turned down without disturbing the reader: the Next below still delivers
    // the first record.
    EXPECT_EQ(reader.Open(), CKvImportFilter::kAlreadyOpen);
    // Next right after Open gives the first record, so First is needed only to start over.
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(1), QStringLiteral("b"));
    // The last line without LF is a record; then the end, with the current record empty.
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("c"));
    EXPECT_EQ(reader.Next(), CKvImportFilter::kEndOfFile);
    EXPECT_EQ(reader.GetFieldCount(), 0);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kEndOfFile);
    EXPECT_EQ(reader.Last(), CKvImportFilter::kEndOfFile);
    // First leads back from the end without closing and opening the file again.
    EXPECT_EQ(reader.First(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("a"));
    EXPECT_EQ(reader.Close(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kNotOpen);
    // First had loaded the record a;b, but after Close and the failed Next no field of it is left.
    EXPECT_EQ(reader.GetFieldCount(), 0);
    // Opens again after Close, from the start.
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("a"));
}

TEST(TextReader, MissingFileCannotBeOpened) {
    const QString folder = test::MakeTempFolder(QStringLiteral("text-reader-missing"));
    CKvImportFilterText missing;
    missing.SetFilename(QDir(folder).filePath(QStringLiteral("missing.txt")));
    // A failed Open leaves the reader closed, so the Next below answers kNotOpen and not
    // kEndOfFile.
    EXPECT_EQ(missing.Open(), CKvImportFilter::kCannotOpen);
    EXPECT_EQ(missing.Next(), CKvImportFilter::kNotOpen);
}

// Records are bounded one by one: the records before a record beyond a bound are read, then the reading
// ends with a message that names the bound and the line the record starts on (a qualified line feed
// counts as a line).
TEST(TextReader, ARecordBeyondABoundIsRefusedWithItsLine) {
    // If message is null, the file must read to its end and before lists all its records;
    // otherwise before lists those delivered ahead of the refused one.
    const struct {
        const char* what;
        QByteArray bytes;
        // Counts the bytes of a record as they stand in the file, without its line end: ten digits
        // and CR LF pass a bound of 10, eleven digits do not.
        qsizetype maxBytes;
        // A trailing delimiter counts as one more field: "1;2";3;4; has four fields and breaks a
        // bound of 3, although the qualified delimiter does not split.
        int maxFields;
        Records before;
        const char* message;
    } cases[] = {
        {"a record at the byte bound reads", "0123456789\n", 10, 100, {{"0123456789"}}, nullptr},
        {"a last record at the byte bound reads", "a\n0123456789", 10, 100, {{"a"}, {"0123456789"}}, nullptr},
        {"one byte more is refused",
         "a;b\n\"x\ny\"\n\n0123456789A\nlater\n",
         10,
         100,
         {{"a", "b"}, {"x\r\ny"}, {}},
         "Der Datensatz ab Zeile 5 ist l\xc3\xa4nger als 10 Bytes."},
        {"a last record without line feed beyond the bound", "0123456789A", 10, 100, {}, "ab Zeile 1 ist"},
        {"CR LF does not count to the record", "0123456789\r\nx", 10, 100, {{"0123456789"}, {"x"}}, nullptr},
        {"fields at the bound read", "a;b;c\n", 100, 3, {{"a", "b", "c"}}, nullptr},
        {"one field more is refused",
         "a;b;c\n\n\"1;2\";3;4;\n",
         100,
         3,
         {{"a", "b", "c"}, {}},
         "Der Datensatz ab Zeile 3 hat mehr als 3 Felder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKvImportFilterText reader;
        reader.SetFilename(FixtureFile(c.bytes));
        reader.SetDelimiter(QStringLiteral(";"));
        reader.SetQualifier(QStringLiteral("\""));
        reader.SetMaxRecordBytes(c.maxBytes);
        reader.SetMaxFields(c.maxFields);
        ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
        Records records;
        // Declared outside the loop because the value that ended the reading is what the checks
        // below look at.
        int result = reader.First();
        for (; result == CKvImportFilter::kOk; result = reader.Next()) {
            QStringList fields;
            for (int i = 0; i < reader.GetFieldCount(); ++i) fields.append(reader.GetField(i));
            records.push_back(fields);
        }
        if (c.message == nullptr) {
            EXPECT_EQ(result, CKvImportFilter::kEndOfFile);
            EXPECT_EQ(records, c.before) << Show(records).toStdString();
            continue;
        }
        EXPECT_EQ(result, CKvImportFilterText::kRefused);
        EXPECT_EQ(records, c.before) << Show(records).toStdString();
        EXPECT_TRUE(reader.Refusal().contains(QString::fromUtf8(c.message)))
            << reader.Refusal().toStdString();
        // It stays refused until read again from the start.
        EXPECT_EQ(reader.Next(), CKvImportFilterText::kRefused);
        EXPECT_EQ(reader.GetFieldCount(), 0);
        // Reading from the start meets the same records again: with none before the refused one,
        // First itself is refused, otherwise it delivers the first good record.
        EXPECT_EQ(reader.First(), c.before.empty() ? CKvImportFilterText::kRefused : CKvImportFilter::kOk);
    }
}

// A preview drops the fields beyond its bound instead of refusing the record, and says so.
TEST(TextReader, FieldsBeyondTheBoundCanBeDropped) {
    CKvImportFilterText reader;
    reader.SetFilename(FixtureFile("a;b;c;d\nx;y\n"));
    reader.SetDelimiter(QStringLiteral(";"));
    reader.SetMaxFields(2, CKvImportFilterText::EBeyondFields::Drop);
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    ASSERT_EQ(reader.First(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetFieldCount(), 2);
    EXPECT_EQ(reader.GetField(1), QStringLiteral("b"));
    // The flag belongs to the current record: a;b;c;d loses c and d, while x;y fits the bound of 2
    // exactly and clears it again.
    EXPECT_TRUE(reader.FieldsDropped());
    ASSERT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(1), QStringLiteral("y"));
    EXPECT_FALSE(reader.FieldsDropped());
}

// The file is read a piece at a time: a delimiter, a doubled or closing qualifier, CR LF or a UTF-8
// character near the end of the bytes read reads as if the file were whole, after short records and
// after one record longer than a piece.
TEST(TextReader, MarksNearTheEndOfAPieceReadWhole) {
    // The shifts below are counted from this size, so it has to match the piece size of the
    // reader; with another value the tails would no longer lie at the end of a piece.
    constexpr qsizetype kPiece = qsizetype{1} << 20;
    const struct {
        const char* what;
        QByteArray tail;
        QString delimiter;
        Records tailRecords;
    } cases[] = {
        {"CR LF", "a;b\r\nc;d", QStringLiteral(";"), {{"a", "b"}, {"c", "d"}}},
        {"three-character delimiter", "a#|#b#|#c\r\n", QStringLiteral("#|#"), {{"a", "b", "c"}}},
        {"doubled qualifier", "\"x\"\"y\";\"z\"\r\n", QStringLiteral(";"), {{"x\"y", "z"}}},
        {"qualified line feed", "\"x\r\ny\";z\r\n", QStringLiteral(";"), {{"x\r\ny", "z"}}},
        {"UTF-8 delimiter",
         "a\xc3\xa4"
         "b\xc3\xa4\r\n",
         QString::fromUtf8("\xc3\xa4"),
         {{"a", "b", ""}}},
    };
    for (const bool shortRecords : {true, false}) {
        // Small shifts put the cut inside a mark. At -2 the tail a#|#b is cut after the first #,
        // and the UTF-8 delimiter between its two bytes; at 1 the cut falls between the CR and LF
        // that end the filler.
        for (const qsizetype shift : {-40, -34, -33, -32, -31, -30, -2, -1, 0, 1}) {
            // The tail starts this far from the end of the first piece.
            const qsizetype before = kPiece + shift;
            QByteArray bytes;
            Records filler;
            if (shortRecords) {
                // A first record that evens out the length, then records of 64 bytes.
                const qsizetype first = 100 + (before - 100) % 64;
                // For shift 0, before is 1048576 and (before - 100) % 64 is 28, so the first
                // record takes 128 bytes and exactly 16382 records of 64 bytes follow. The 2 taken
                // off here is the CR LF.
                bytes = QByteArray(first - 2, 'g') + "\r\n";
                filler.push_back({QString(first - 2, u'g')});
                // The rest is a multiple of 64, so the loop stops exactly at before and never
                // overshoots it.
                while (bytes.size() < before) {
                    bytes += QByteArray(62, 'f') + "\r\n";
                    filler.push_back({QString(62, u'f')});
                }
            } else {
                // With its CR LF the record is one piece longer than before, so the tail starts at
                // the same shift from the end of the second piece.
                bytes = QByteArray(before + kPiece - 2, 'f') + "\r\n";
                filler.push_back({QString(before + kPiece - 2, u'f')});
            }
            for (const auto& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1, %2 records, %3 from the end of a piece")
                                 .arg(QLatin1String(c.what),
                                      shortRecords ? QStringLiteral("short") : QStringLiteral("a long"))
                                 .arg(shift)
                                 .toStdString());
                CKvImportFilterText reader;
                reader.SetFilename(FixtureFile(bytes + c.tail));
                reader.SetDelimiter(c.delimiter);
                reader.SetQualifier(QStringLiteral("\""));
                ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
                Records records = ReadAll(reader);
                // The comparison and the erase below run over as many records as the filler has;
                // with fewer read they would go past the end, so the test must stop here.
                ASSERT_GE(records.size(), filler.size());
                // Compared as a single bool, so that a failure does not print thousands of records
                // or one of more than a million characters.
                EXPECT_TRUE(std::equal(filler.begin(), filler.end(), records.begin()));
                records.erase(records.begin(), records.begin() + static_cast<qsizetype>(filler.size()));
                EXPECT_EQ(records, c.tailRecords) << Show(records).toStdString();
            }
        }
    }
}

// The code page set decides; only without one the file is guessed from its bytes (from its first bytes
// only when the guess is bounded).
TEST(TextReader, CodePageSetOrGuessed) {
    using CodePage = CKvImportFilterText::ECodePage;
    // "Maß€" in code page 1252: its last two bytes also form a valid UTF-8 character.
    const QByteArray cp1252 = "Ma\xdf\x80;x\n";
    // C3 9F is ß and E2 82 AC is €. Read as code page 1252, the same five bytes give five separate
    // characters, which is what the cases with Cp1252 and these bytes expect.
    const QByteArray utf8 = "Ma\xc3\x9f\xe2\x82\xac;x\n";
    const QString word = QString::fromUtf8("Ma\xc3\x9f\xe2\x82\xac");
    const struct {
        const char* what;
        QByteArray bytes;
        CodePage set;
        // -1 lets the guess look at the whole file. With 4 it sees just M, a and the two bytes of
        // ß, so the FC further on goes unnoticed and the file counts as UTF-8.
        qint64 guessBytes;
        CodePage used;
        QString first;
    } cases[] = {
        {"1252 set", cp1252, CodePage::Cp1252, -1, CodePage::Cp1252, word},
        {"1252 guessed as UTF-8", cp1252, CodePage::Guess, -1, CodePage::Utf8,
         QString::fromUtf8("Ma\xdf\x80")},
        {"UTF-8 set", utf8, CodePage::Utf8, -1, CodePage::Utf8, word},
        {"UTF-8 guessed", utf8, CodePage::Guess, -1, CodePage::Utf8, word},
        {"UTF-8 read as 1252 when set so", utf8, CodePage::Cp1252, -1, CodePage::Cp1252,
         QString::fromUtf8("Ma\xc3\x83\xc5\xb8\xc3\xa2\xe2\x80\x9a\xc2\xac")},
        {"a later 1252 byte makes the whole file 1252", utf8 + QByteArray(3 << 20, 'x') + "\xfc\n",
         CodePage::Guess, -1, CodePage::Cp1252,
         QString::fromUtf8("Ma\xc3\x83\xc5\xb8\xc3\xa2\xe2\x80\x9a\xc2\xac")},
        {"a bounded guess looks at the head only", utf8 + "\xfc\n", CodePage::Guess, 4, CodePage::Utf8, word},
        {"a character cut at the end is not UTF-8", "ab\xc3", CodePage::Guess, -1, CodePage::Cp1252,
         QString::fromUtf8("ab\xc3\x83")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKvImportFilterText reader;
        reader.SetFilename(FixtureFile(c.bytes));
        reader.SetDelimiter(QStringLiteral(";"));
        reader.SetCodePage(c.set);
        reader.SetGuessBytes(c.guessBytes);
        ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
        // The code page is settled by Open, before a record has been read, so it has to be set
        // ahead of that call.
        EXPECT_EQ(reader.UsedCodePage(), c.used);
        ASSERT_EQ(reader.First(), CKvImportFilter::kOk);
        EXPECT_EQ(reader.GetField(0), c.first);
    }
}

// What the text export writes of 110,009 pictures with about 1.4 KB of text each (some 160 MB, beyond the
// former whole-file bound of 128 MiB) reads back record by record.
TEST(TextReader, AnExportBeyondTheFormerFileBoundReadsBack) {
    // The text column alone makes 110009 * 1402 = 154232618 bytes, above the 134217728 of the
    // former bound.
    constexpr int kPictures = 110009;
    const QString path = QDir(test::MakeTempFolder(QStringLiteral("text-reader-large")))
                             .filePath(QStringLiteral("export.txt"));
    {
        // The file lives in its own block so that it is flushed and closed before its size is
        // checked and the reader opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The run of E4 bytes is not valid UTF-8, so the guess must come out as code page 1252.
        // The doubled quote stands for one quote in the value.
        const QByteArray text = QByteArray(700, 'T') + "\"\"" + QByteArray(700, '\xe4');
        QByteArray block;
        for (int n = 0; n < kPictures; ++n) {
            block += "\"P" + QByteArray::number(n) + "\";\"" + text + "\";\"Ort " +
                     QByteArray::number(n % 97) + "\"\r\n";
            // Writes in blocks of about 4 MiB instead of building the whole file in memory; the
            // second condition writes out the last, partly filled block.
            if (block.size() >= (1 << 22) || n + 1 == kPictures) {
                ASSERT_EQ(file.write(block), block.size());
                block.clear();
            }
        }
    }
    ASSERT_GT(QFileInfo(path).size(), qint64{128} * 1024 * 1024);
    // The expected value is one character shorter than the 1402 bytes written, as the doubled
    // quote reads as one.
    const QString text = QString(700, u'T') + u'"' + QString(700, QChar(0xE4));
    CKvImportFilterText reader;
    reader.SetFilename(path);
    reader.SetDelimiter(QStringLiteral(";"));
    reader.SetQualifier(QStringLiteral("\""));
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.UsedCodePage(), CKvImportFilterText::ECodePage::Cp1252);
    int records = 0;
    // Mismatches are counted, not reported one by one, so a general fault gives one failure
    // instead of some hundred thousand.
    int wrong = 0;
    // records goes up only after Next, so inside the body it is the number of the current record,
    // counted from 0.
    for (int result = reader.First(); result == CKvImportFilter::kOk; result = reader.Next(), ++records) {
        if (reader.GetFieldCount() != 3 || reader.GetField(0) != QStringLiteral("P%1").arg(records) ||
            reader.GetField(1) != text || reader.GetField(2) != QStringLiteral("Ort %1").arg(records % 97))
            ++wrong;
    }
    // Needed next to the check of wrong: a reader that stopped early would have no wrong record
    // either.
    EXPECT_EQ(records, kPictures);
    EXPECT_EQ(wrong, 0);
    // Closed before the removal, since Windows does not delete a file that is held open. A failed
    // ASSERT above returns earlier and leaves the file behind.
    reader.Close();
    QFile::remove(path);
}

// Records "0", "1", ... up to count; Next throws when it would reach failAt.
class CountingSource : public CKvImportFilter {
  public:
    // A failAt of -1 never throws, because Next compares it with a number that is at least 1.
    CountingSource(int count, int failAt) : m_count(count), m_failAt(failAt) {}
    int Open() override { return kOk; }
    int Close() override { return kOk; }
    int First() override {
        m_at = 0;
        return m_count > 0 ? kOk : kEndOfFile;
    }
    int Next() override {
        // Throws before m_at moves, so the source stays on its last good record and a further Next
        // throws again. With failAt 100, records 0 to 99 are delivered.
        if (m_at + 1 == m_failAt) throw std::runtime_error("unreadable");
        // At the end m_at equals m_count, which is what makes GetFieldCount drop to 0.
        return ++m_at < m_count ? kOk : kEndOfFile;
    }
    int Last() override { return kEndOfFile; }
    int GetFieldCount() const override { return m_at < m_count ? 1 : 0; }
    QString GetField(int n) const override { return n == 0 ? QString::number(m_at) : QString(); }

  private:
    int m_count;
    int m_failAt;
    // Starts on record 0, so a Next without a First would deliver record 1; unlike the text
    // reader, this source has to be started with First.
    int m_at = 0;
};

// Takes every record the prefetch hands over, as numbers.
std::vector<int> Numbers(CTextRecordPrefetch& ahead) {
    // A record handed over without fields would show up as 0, since value(0) is then an empty
    // string; outside the first place that breaks the expected sequence.
    std::vector<int> numbers;
    QStringList fields;
    while (ahead.Next(fields)) numbers.push_back(fields.value(0).toInt());
    return numbers;
}

// end is not included: Range(0, 3) gives 0, 1, 2.
std::vector<int> Range(int first, int end) {
    std::vector<int> numbers;
    for (int n = first; n < end; ++n) numbers.push_back(n);
    return numbers;
}

// The records come in order and whole, however many parts they make and whether the first is skipped;
// what the reading thread throws comes after the records read before it.
TEST(TextRecordPrefetch, HandsOverEveryRecordInOrder) {
    // Twice the product of the two constants and a few more, so the records cannot all be read
    // ahead at once and the reading has to go on while the test takes them.
    const int many =
        static_cast<int>(CTextRecordPrefetch::kPartRecords * CTextRecordPrefetch::kPartsAhead * 2 + 5);
    // With one record and skipFirst set nothing is left to hand over, which must look the same as
    // an empty source.
    for (const auto& [count, skipFirst, expected] :
         {std::tuple{0, false, std::vector<int>{}}, std::tuple{1, true, std::vector<int>{}},
          std::tuple{3, false, Range(0, 3)}, std::tuple{many, true, Range(1, many)}}) {
        SCOPED_TRACE(count);
        // Declared before the prefetch and so destroyed after it: the reading thread must not
        // outlive the source it reads.
        CountingSource source(count, -1);
        CTextRecordPrefetch ahead(source, skipFirst);
        EXPECT_EQ(Numbers(ahead), expected);
        QStringList fields;
        // After the end, Next keeps answering false instead of blocking or starting over.
        EXPECT_FALSE(ahead.Next(fields));
    }

    CountingSource failing(many, 100);
    CTextRecordPrefetch ahead(failing, false);
    // Kept outside the throwing block, so the records taken before the exception can still be
    // compared. The exception arises in the reading thread but must reach the caller through Next.
    std::vector<int> numbers;
    QStringList fields;
    EXPECT_THROW(
        {
            while (ahead.Next(fields)) numbers.push_back(fields.value(0).toInt());
        },
        std::runtime_error);
    EXPECT_EQ(numbers, Range(0, 100));
}

// Stopped while its thread waits for room, the prefetch hands over nothing more and the reader is the
// caller's again; a file's fields come through as the reader reads them.
TEST(TextRecordPrefetch, StopsAnywhereAndLeavesTheReaderToTheCaller) {
    QByteArray bytes = "Nr;Ort\n";
    for (int n = 0; n < 3000; ++n)
        bytes += QByteArray::number(n) + ";\"Z\xfcrich; " + QByteArray::number(n) + "\"\r\n";
    CKvImportFilterText reader;
    reader.SetFilename(FixtureFile(bytes));
    reader.SetDelimiter(QStringLiteral(";"));
    reader.SetQualifier(QStringLiteral("\""));
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    // The same reader is first read directly, as the reference for what the prefetch hands over.
    Records direct = ReadAll(reader);
    // Drops the heading Nr;Ort, which the first prefetch skips as well.
    direct.erase(direct.begin());
    ASSERT_EQ(direct.size(), 3000U);
    {
        // The block ends this prefetch before the next one starts, as both read through the same
        // reader.
        CTextRecordPrefetch ahead(reader, true);
        Records handed;
        for (QStringList fields; ahead.Next(fields);) handed.push_back(fields);
        EXPECT_EQ(handed, direct);
    }
    CTextRecordPrefetch ahead(reader, false);
    QStringList fields;
    ASSERT_TRUE(ahead.Next(fields));
    EXPECT_EQ(fields, (QStringList{"Nr", "Ort"}));
    // Just one of 3001 records has been taken, so the thread still has work left when it is
    // stopped. Until this call returns, the test must not touch the reader.
    ahead.Stop();
    EXPECT_FALSE(ahead.Next(fields));
    // The thread left the reader at some position that depends on timing, so First is needed for a
    // known start.
    ASSERT_EQ(reader.First(), CKvImportFilter::kOk);
    ASSERT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(1), QString::fromUtf8("Z\xc3\xbcrich; 0"));
}

}  // namespace
}  // namespace zv
