/*
 * Checks how text values are quoted for export and whether the text import reader recovers them.
 * The first test compares KvTextValue's results with literal strings for the combinations of
 * qualifier, field flag and line break rule. The second builds whole records from such values,
 * stores them as a code page 1252 file and reads that file with CKvImportFilterText. Both sides
 * must agree on delimiter and qualifier, so each combination gets its own file content and a fresh
 * reader.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <vector>

#include "CKvImportFilterText.h"
#include "KvTextValue.h"
#include "TestFiles.h"
#include "ZvText.h"

namespace zv {
namespace {

struct ValueCase {
    const char* what;
    QString value;
    QString qualifier;
    // With a qualifier, the sign replaces line breaks only where this is true. Without a qualifier
    // the flag does not matter: false still turns a CR LF b into a<br>b.
    bool signField;
    KvLineBreaks breaks;
    QString written;
};

TEST(TextValueWriter, QualifiesAndTreatsLineBreaks) {
    const QString quote = QStringLiteral("\"");
    const QString apos = QStringLiteral("'");
    const KvLineBreaks keep;
    // Both members are set on purpose, so that the case using this shows the flag winning over the
    // sign.
    const KvLineBreaks blank{true, QStringLiteral("<br>")};
    const KvLineBreaks sign{false, QStringLiteral("<br>")};
    const std::vector<ValueCase> cases = {
        {"qualifier doubled", "Titel \"x\"", quote, false, keep, "\"Titel \"\"x\"\"\""},
        {"no qualifier: unchanged", "Titel \"x\"", QString(), false, keep, "Titel \"x\""},
        {"empty value", "", quote, false, keep, "\"\""},
        {"two qualifiers in a value become four", "x''y", apos, false, keep, "'x''''y'"},
        {"blank wins over the sign", "a\r\nb", quote, true, blank, "\"a b\""},
        {"sign", "a\r\nb\r\nc", quote, true, sign, "\"a<br>b<br>c\""},
        {"kept break is CR LF, not CR CR LF", "a\r\nb", quote, true, keep, "\"a\r\nb\""},
        {"other text fields keep their breaks as CR LF", "a\r\nb", quote, false, sign, "\"a\r\nb\""},
        {"a lone LF becomes CR LF, a lone CR stays", "a\nb\rc", quote, false, keep, "\"a\r\nb\rc\""},
        {"without qualifier a kept break becomes a blank", "a\r\nb\nc", QString(), false, keep, "a b c"},
        {"without qualifier every text field takes the sign", "a\r\nb", QString(), false, sign, "a<br>b"},
        {"a qualifier inside the sign is doubled", "a\r\nb", apos, true, KvLineBreaks{false, apos}, "'a''b'"},
        {"a qualifier of two characters is doubled too", "a<>b", "<>", false, keep, "<>a<><>b<>"},
        {"half of a two-character qualifier stays single", "a<b>", "<>", false, keep, "<>a<b><>"},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(KvTextValue(c.value, c.qualifier, c.signField, c.breaks), c.written);
    }
}

// Values written with the export's rules come back from the reader unchanged, in their columns.
TEST(TextValueWriter, ReaderReadsBackWhatTheWriterWrote) {
    // The values hold the characters that could split or end a field: delimiters, and qualifiers
    // at the start, at the end and alone. "#7" begins like the delimiter "#|#" without being one.
    // Breaks are CR LF only, because the writer would turn a lone LF into CR LF and the comparison
    // would fail.
    const std::vector<QStringList> records = {
        {"a;b", "say \"hi\"", "\"\"", "", "Zeile 1\r\nZeile 2",
         QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac"), "#7"},
        {"O'Brien", "x\"", "\"x", "a#|#b", "'", "\"", " blank "},
        {"", "", "", "", "", "", ""},
    };
    const QString folder = test::MakeTempFolder(QStringLiteral("text-round-trip"));
    for (const QString& delimiter : {QStringLiteral(";"), QStringLiteral("#|#"), QStringLiteral("\t")}) {
        for (const QString& qualifier : {QStringLiteral("\""), QStringLiteral("'")}) {
            SCOPED_TRACE((delimiter + u' ' + qualifier).toStdString());
            QString text;
            for (const QStringList& fields : records) {
                QStringList written;
                // The empty braces give the default rule, which keeps line breaks, so a quoted
                // field may run over two lines of the file.
                for (const QString& value : fields) written.append(KvTextValue(value, qualifier, false, {}));
                text += written.join(delimiter) + QStringLiteral("\r\n");
            }
            bool lossless = false;
            const QString path = QDir(folder).filePath(QStringLiteral("export.txt"));
            test::WriteFile(path, EncodeCp1252(text, &lossless));
            // A character without a place in code page 1252 would be lost before the reader saw
            // it, and the comparison below would blame the wrong side.
            ASSERT_TRUE(lossless);

            CKvImportFilterText reader;
            reader.SetFilename(path);
            reader.SetDelimiter(delimiter);
            reader.SetQualifier(qualifier);
            ASSERT_EQ(reader.Open(), CKvImportFilter::kOk);
            for (const QStringList& fields : records) {
                ASSERT_EQ(reader.Next(), CKvImportFilter::kOk);
                QStringList read;
                for (int i = 0; i < reader.GetFieldCount(); ++i) read.append(reader.GetField(i));
                EXPECT_EQ(read, fields);
            }
            // The CR LF after the last record must not count as the start of another, empty
            // record.
            EXPECT_EQ(reader.Next(), CKvImportFilter::kEndOfFile);
        }
    }
}

}  // namespace
}  // namespace zv
