#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "CKvImportFilterText.h"
#include "CTextRecordPrefetch.h"
#include "TestFiles.h"

namespace zv {
namespace {

using Records = std::vector<QStringList>;

struct ReaderCase {
    const char* what;
    QByteArray bytes;
    QString delimiter;
    QString qualifier;
    Records records;
};

QString FixtureFile(const QByteArray& bytes) {
    QString path =
        QDir(test::MakeTempFolder(QStringLiteral("text-reader"))).filePath(QStringLiteral("data.txt"));
    test::WriteFile(path, bytes);
    return path;
}

// Every record of the file, as its fields; also checks that a field past the last reads empty.
Records ReadAll(CKvImportFilterText& reader) {
    Records records;
    for (int result = reader.First(); result == CKvImportFilter::kOk; result = reader.Next()) {
        QStringList fields;
        for (int i = 0; i < reader.GetFieldCount(); ++i) fields.append(reader.GetField(i));
        EXPECT_TRUE(reader.GetField(reader.GetFieldCount()).isEmpty());
        EXPECT_TRUE(reader.GetField(-1).isEmpty());
        records.push_back(fields);
    }
    return records;
}

QString Show(const Records& records) {
    QStringList lines;
    for (const QStringList& fields : records)
        lines.append(QLatin1Char('[') + fields.join(QStringLiteral("|")) + u']');
    return lines.join(u' ');
}

TEST(TextReader, RecordsAndFieldsFollowTheFormat) {
    const QString semi = QStringLiteral(";");
    const QString apos = QStringLiteral("'");
    const QString quote = QStringLiteral("\"");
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
        ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
        const Records records = ReadAll(reader);
        EXPECT_EQ(records, c.records) << Show(records).toStdString();
        // Read twice: First starts over.
        EXPECT_EQ(ReadAll(reader), c.records);
    }
}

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
    EXPECT_EQ(reader.Open(), CKvImportFilter::kAlreadyOpen);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(1), QStringLiteral("b"));
    // The last line without LF is a record; then the end, with the current record empty.
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("c"));
    EXPECT_EQ(reader.Next(), CKvImportFilter::kEndOfFile);
    EXPECT_EQ(reader.GetFieldCount(), 0);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kEndOfFile);
    EXPECT_EQ(reader.Last(), CKvImportFilter::kEndOfFile);
    EXPECT_EQ(reader.First(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("a"));
    EXPECT_EQ(reader.Close(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kNotOpen);
    EXPECT_EQ(reader.GetFieldCount(), 0);
    // Opens again after Close, from the start.
    ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(0), QStringLiteral("a"));
}

TEST(TextReader, FileThatCannotBeReadOrExceedsTheBound) {
    const QString folder = test::MakeTempFolder(QStringLiteral("text-reader-bounds"));
    CKvImportFilterText missing;
    missing.SetFilename(QDir(folder).filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(missing.Open(), CKvImportFilter::kCannotOpen);
    EXPECT_FALSE(missing.TooLarge());
    EXPECT_EQ(missing.Next(), CKvImportFilter::kNotOpen);

    const QString path = QDir(folder).filePath(QStringLiteral("five.txt"));
    test::WriteFile(path, "a;b;c");
    for (const auto& [bound, result] :
         {std::pair{qint64{4}, CKvImportFilter::kCannotOpen}, std::pair{qint64{5}, CKvImportFilter::kOk}}) {
        SCOPED_TRACE(bound);
        CKvImportFilterText reader;
        reader.SetFilename(path);
        reader.SetDelimiter(QStringLiteral(";"));
        reader.SetMaxFileBytes(bound);
        EXPECT_EQ(reader.Open(), result);
        EXPECT_EQ(reader.TooLarge(), result != CKvImportFilter::kOk);
        EXPECT_EQ(reader.Next(),
                  result == CKvImportFilter::kOk ? CKvImportFilter::kOk : CKvImportFilter::kNotOpen);
    }
}

// Records "0", "1", ... up to count; Next throws when it would reach failAt.
class CountingSource : public CKvImportFilter {
  public:
    CountingSource(int count, int failAt) : m_count(count), m_failAt(failAt) {}
    int Open() override { return kOk; }
    int Close() override { return kOk; }
    int First() override {
        m_at = 0;
        return m_count > 0 ? kOk : kEndOfFile;
    }
    int Next() override {
        if (m_at + 1 == m_failAt) throw std::runtime_error("unreadable");
        return ++m_at < m_count ? kOk : kEndOfFile;
    }
    int Last() override { return kEndOfFile; }
    int GetFieldCount() const override { return m_at < m_count ? 1 : 0; }
    QString GetField(int n) const override { return n == 0 ? QString::number(m_at) : QString(); }

  private:
    int m_count;
    int m_failAt;
    int m_at = 0;
};

// Takes every record the prefetch hands over, as numbers.
std::vector<int> Numbers(CTextRecordPrefetch& ahead) {
    std::vector<int> numbers;
    QStringList fields;
    while (ahead.Next(fields)) numbers.push_back(fields.value(0).toInt());
    return numbers;
}

std::vector<int> Range(int first, int end) {
    std::vector<int> numbers;
    for (int n = first; n < end; ++n) numbers.push_back(n);
    return numbers;
}

// The records come in order and whole, however many parts they make and whether the first is skipped;
// what the reading thread throws comes after the records read before it.
TEST(TextRecordPrefetch, HandsOverEveryRecordInOrder) {
    const int many =
        static_cast<int>(CTextRecordPrefetch::kPartRecords * CTextRecordPrefetch::kPartsAhead * 2 + 5);
    for (const auto& [count, skipFirst, expected] :
         {std::tuple{0, false, std::vector<int>{}}, std::tuple{1, true, std::vector<int>{}},
          std::tuple{3, false, Range(0, 3)}, std::tuple{many, true, Range(1, many)}}) {
        SCOPED_TRACE(count);
        CountingSource source(count, -1);
        CTextRecordPrefetch ahead(source, skipFirst);
        EXPECT_EQ(Numbers(ahead), expected);
        QStringList fields;
        EXPECT_FALSE(ahead.Next(fields));
    }

    CountingSource failing(many, 100);
    CTextRecordPrefetch ahead(failing, false);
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
    Records direct = ReadAll(reader);
    direct.erase(direct.begin());
    ASSERT_EQ(direct.size(), 3000U);
    {
        CTextRecordPrefetch ahead(reader, true);
        Records handed;
        for (QStringList fields; ahead.Next(fields);) handed.push_back(fields);
        EXPECT_EQ(handed, direct);
    }
    CTextRecordPrefetch ahead(reader, false);
    QStringList fields;
    ASSERT_TRUE(ahead.Next(fields));
    EXPECT_EQ(fields, (QStringList{"Nr", "Ort"}));
    ahead.Stop();
    EXPECT_FALSE(ahead.Next(fields));
    ASSERT_EQ(reader.First(), CKvImportFilter::kOk);
    ASSERT_EQ(reader.Next(), CKvImportFilter::kOk);
    EXPECT_EQ(reader.GetField(1), QString::fromUtf8("Z\xc3\xbcrich; 0"));
}

}  // namespace
}  // namespace zv
