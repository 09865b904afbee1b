/*
 * Checks the parts of the text import that need no archive: the refusal of clashing delimiters,
 * the reading of the first running number, the preview of a file and the mapping of columns to
 * fields. The first three tests are tables of inputs and expected results. The preview tests write
 * a file, set up a reader on it and compare headers, rows and the note. The mapping tests follow
 * one order: Reset gives the model its columns and fields, assignments change it, and Store copies
 * it to the access table or refuses.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "CKvImportAccessTable.h"
#include "CKvImportFilterText.h"
#include "CKvImportOption.h"
#include "CKvMappingModel.h"
#include "CStringTable.h"
#include "KvDelimiterCheck.h"
#include "KvPreview.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv::test {
namespace {

using Focus = CKvDelimiterRefusal::Focus;

// One set of choices with the refusal expected. The own texts belong to choice 4; a message of 0
// means that the choices pass.
struct DelimiterCase {
    const char* what;
    int field;
    QString fieldOwn;
    int key;
    QString keyOwn;
    int qualifier;
    int message;
    Focus focus;
};

TEST(TextDelimiterCheck, RefusesInOrderAndComparesTexts) {
    const QString none;
    // The order of refusal shows in the cases with two reasons: a missing field text comes before
    // a missing keyword text, and equal delimiters come before a clash with the qualifier. Texts
    // are compared, not choices: an own ";" equals choice 1, while " x" differs from the blank of
    // choice 3. Qualifier 2 stands for none.
    const DelimiterCase cases[] = {
        {"tab and semicolon with quotes", 0, none, 1, none, 0, 0, Focus::None},
        {"own field delimiter empty", 4, none, 1, none, 0, Str::MsgDelimiterMissing, Focus::FieldOwn},
        {"own keyword delimiter empty", 1, none, 4, none, 0, Str::MsgDelimiterMissing, Focus::KeyOwn},
        {"both own empty: the field first", 4, none, 4, none, 0, Str::MsgDelimiterMissing, Focus::FieldOwn},
        {"same choice", 2, none, 2, none, 0, Str::MsgFieldKeyDelimiterSame, Focus::None},
        {"own ; against Semikolon", 4, ";", 1, none, 0, Str::MsgFieldKeyDelimiterSame, Focus::None},
        {"own \" against the double quote", 4, "\"", 1, none, 0, Str::MsgFieldQualifierSame, Focus::None},
        {"own ' for keywords against the single quote", 1, none, 4, "'", 1, Str::MsgKeyQualifierSame,
         Focus::None},
        {"Semikolon with no qualifier", 1, none, 2, none, 2, 0, Focus::None},
        {"blank against blank and a second sign", 4, " x", 3, none, 2, 0, Focus::None},
        {"keyword clash comes before qualifier clash", 4, "\"", 4, "\"", 0, Str::MsgFieldKeyDelimiterSame,
         Focus::None},
    };
    for (const DelimiterCase& c : cases) {
        CKvImportOption choices;
        choices.SetDelimField(c.field);
        choices.SetDelimFieldTxt(c.fieldOwn);
        choices.SetDelimKey(c.key);
        choices.SetDelimKeyTxt(c.keyOwn);
        choices.SetTextDetect(c.qualifier);
        const CKvDelimiterRefusal refusal = CheckKvDelimiters(choices);
        EXPECT_EQ(refusal.message, c.message) << c.what;
        // Only a missing own text names an input to go to; the clashes leave the focus at None.
        EXPECT_EQ(refusal.focus, c.focus) << c.what;
        EXPECT_EQ(refusal.Passes(), c.message == 0) << c.what;
    }
}

TEST(TextImportFirstNumber, WholeNumbersOfZeroOrMore) {
    // Blanks around a number are dropped and blanks alone count as 0, yet an empty text is
    // refused. A plus sign is refused too, and 99999999999 does not fit an int.
    const struct {
        QString text;
        bool passes;
        int value;
    } cases[] = {
        {"0", true, 0},   {"  ", true, 0},           {" 42 ", true, 42},
        {"-0", true, 0},  {"-5", false, 0},          {"abc", false, 0},
        {"", false, 0},   {"12a", false, 0},         {"1 2", false, 0},
        {"+3", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1, which no accepted text gives, so that a pass without a written value is
        // noticed.
        int value = -1;
        EXPECT_EQ(ParseKvFirstNumber(c.text, &value), c.passes) << c.text.toStdString();
        if (c.passes) {
            EXPECT_EQ(value, c.value) << c.text.toStdString();
        }
    }
}

QString Column(int n) {
    return LoadString(Str::HeaderColumnN).replace(QLatin1String("%d"), QString::number(n));
}

TEST(TextImportPreview, HeadersRowsAndColumnsFollowTheFirstRecord) {
    const QString eight = QStringLiteral("1;a\n2;b\n3;c\n4;d\n5;e\n6;f\n7;g\n8;h\n");
    // The first record fixes the number of columns: with "a;b" first, the record "c" is filled
    // with an empty text, and "d;e;f" loses its "f". A wrong delimiter is no error but leaves each
    // line whole in a single column.
    const struct {
        const char* what;
        QString text;
        QString delimiter;
        bool nameLine;
        QStringList headers;
        QList<QStringList> rows;
    } cases[] = {
        {"eight records show five rows",
         eight,
         ";",
         false,
         {Column(1), Column(2)},
         {{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}}},
        {"a name line only shows headers and no rows", "Nummer;Ort\n", ";", true, {"Nummer", "Ort"}, {}},
        {"the name line is not a row",
         "Nummer;Ort\nA-1;Bern\n",
         ";",
         true,
         {"Nummer", "Ort"},
         {{"A-1", "Bern"}}},
        {"Komma for a semicolon file gives one column",
         "1;a\n2;b\n",
         ",",
         false,
         {Column(1)},
         {{"1;a"}, {"2;b"}}},
        {"later records are cut or filled to the first",
         "a;b\nc\nd;e;f\n",
         ";",
         false,
         {Column(1), Column(2)},
         {{"a", "b"}, {"c", ""}, {"d", "e"}}},
        {"an empty file shows nothing", "", ";", false, {}, {}},
    };
    const QString path = TestHome() + QStringLiteral("/preview.txt");
    for (const auto& c : cases) {
        WriteFile(path, c.text.toUtf8());
        CKvImportFilterText source;
        source.SetFilename(path);
        source.SetDelimiter(c.delimiter);
        source.SetQualifier(QStringLiteral("\""));
        const CKvPreview preview = BuildKvPreview(source, c.nameLine);
        EXPECT_EQ(preview.headers, c.headers) << c.what;
        EXPECT_EQ(preview.rows, c.rows) << c.what;
    }
    // A file that cannot be opened gives empty results, not an exception.
    CKvImportFilterText missing;
    missing.SetFilename(TestHome() + QStringLiteral("/none.txt"));
    EXPECT_TRUE(BuildKvPreview(missing, false).headers.isEmpty());
    EXPECT_TRUE(ReadKvFirstRecord(missing).isEmpty());
}

// The preview reads the head of a file only: a line of ten million delimiters shows the first columns
// and says that there are more; blank lines show no row; the code page taken is named; a record beyond
// the reader's bounds is named with its line.
TEST(TextImportPreview, ReadsABoundedHeadAndSaysWhatItFound) {
    const QString path = TestHome() + QStringLiteral("/preview-head.txt");
    // Each call overwrites the same file and sets up the reader through ConfigureKvSource, so that
    // delimiter and code page come from the settings and not from direct calls as in the test
    // above.
    const auto preview = [&path](const QByteArray& bytes, bool nameLine, int codePage) {
        WriteFile(path, bytes);
        CKvImportOption settings;
        settings.SetFilename(path);
        settings.SetDelimField(CKvImportOption::kDelimSemicolon);
        settings.SetCodePage(codePage);
        CKvImportFilterText source;
        ConfigureKvSource(source, settings);
        return BuildKvPreview(source, nameLine);
    };
    const QString guessedUtf8 = LoadString(Str::TextCodePageGuessed).arg(LoadString(Str::TextCodePageUtf8));

    // The import refuses a record of this width, but the preview takes its first kKvPreviewColumns
    // columns without a refusal. As there is no name line, the wide record is itself the first
    // row, which puts "x" in the second.
    const CKvPreview wide =
        preview(QByteArray(10'000'000, ';') + "\nx\n", false, CKvImportOption::kCodePageGuess);
    EXPECT_EQ(wide.headers.size(), kKvPreviewColumns);
    ASSERT_EQ(wide.rows.size(), 2);
    EXPECT_EQ(wide.rows.at(1).value(0), QStringLiteral("x"));
    EXPECT_TRUE(wide.columnsCut);
    EXPECT_TRUE(wide.refusal.isEmpty());
    EXPECT_EQ(KvPreviewNote(wide), LoadString(Str::TextPreviewCodePage).arg(guessedUtf8) +
                                       QStringLiteral("  ") +
                                       LoadString(Str::TextPreviewColumnsCut).arg(kKvPreviewColumns));

    // Blank lines before the first record are not taken for it: "Nr;Ort" sets the two columns. The
    // code page was chosen, so the note names it without calling it guessed.
    const CKvPreview blank = preview("\n\r\nNr;Ort\n\n1;a\n\n\n2;b\n", false, CKvImportOption::kCodePage1252);
    EXPECT_EQ(blank.headers.size(), 2);
    EXPECT_EQ(blank.rows, (QList<QStringList>{{"Nr", "Ort"}, {"1", "a"}, {"2", "b"}}));
    EXPECT_FALSE(blank.columnsCut);
    EXPECT_EQ(KvPreviewNote(blank),
              LoadString(Str::TextPreviewCodePage).arg(LoadString(Str::TextCodePage1252)));

    // More blank lines than the head reads: nothing to show, and no end of reading.
    QByteArray blanks;
    // Blank lines use up the bounded number of records as well, so the record behind them is not
    // reached.
    for (int n = 0; n < kKvPreviewRecords + 10; ++n) blanks += "\n";
    EXPECT_TRUE(preview(blanks + "1;a\n", false, CKvImportOption::kCodePageGuess).rows.isEmpty());

    const CKvPreview tooLong =
        preview("Nr;Ort\n1;a\n" + QByteArray(CKvImportFilterText::kDefaultMaxRecordBytes + 1, 'x') + "\n",
                true, CKvImportOption::kCodePageUtf8);
    EXPECT_EQ(tooLong.headers, (QStringList{"Nr", "Ort"}));
    EXPECT_EQ(tooLong.rows, (QList<QStringList>{{"1", "a"}}));
    EXPECT_TRUE(tooLong.refusal.contains(QStringLiteral("ab Zeile 3 "))) << tooLong.refusal.toStdString();
    EXPECT_TRUE(KvPreviewNote(tooLong).endsWith(tooLong.refusal));
    EXPECT_TRUE(KvPreviewNote(tooLong).startsWith(
        LoadString(Str::TextPreviewCodePage).arg(LoadString(Str::TextCodePageUtf8))));
}

// Fields 1 to 59 less the medium, as the mapping page offers them (numbers stand for the names here).
std::vector<int> SomeFields() {
    return {1, 2, 16, 18, 44};
}

// The column entries of a table as "column:field", in entry order.
QStringList Entries(const CKvImportAccessTable& table) {
    QStringList entries;
    // A negative field marks an unused entry.
    for (int i = 0; i < CKvImportAccessTable::kSize; ++i)
        if (table.GetField(i) >= 0)
            entries << QStringLiteral("%1:%2").arg(table.GetColumn(i)).arg(table.GetField(i));
    return entries;
}

std::vector<int> Fields(const CKvMappingModel& model) {
    std::vector<int> fields(static_cast<std::size_t>(model.ColumnCount()));
    // A column without a field gives 0.
    for (int c = 0; c < model.ColumnCount(); ++c) fields[static_cast<std::size_t>(c)] = model.FieldOf(c);
    return fields;
}

TEST(TextImportMapping, AssignAndUnassignKeepTheFreeFieldsRight) {
    // The keyword field may sit on several columns and so stays among the free fields; another
    // field is taken as soon as one column has it.
    const int keyword = CKvMappingModel::kKeywordField;
    CKvMappingModel model;
    model.Reset({"A-1", "Bern", "Baum", "Titel", "Haus", "x"}, SomeFields());
    EXPECT_EQ(model.ColumnCount(), 6);

    // A keyword on columns 2 and 5 stays free and is stored twice, in column order.
    EXPECT_TRUE(model.Assign(4, keyword));
    EXPECT_TRUE(model.Assign(1, keyword));
    EXPECT_TRUE(model.IsFree(keyword));
    // Another field leaves the free fields; one column replaced gives its field back.
    EXPECT_TRUE(model.Assign(3, 44));
    EXPECT_FALSE(model.IsFree(44));
    EXPECT_FALSE(model.Assign(0, 44)) << "a taken field cannot go on a second column";
    // Field 18 replaces 44 on column 3, so 44 becomes free again at its old place in the order
    // given to Reset.
    EXPECT_TRUE(model.Assign(3, 18));
    EXPECT_TRUE(model.IsFree(44));
    EXPECT_EQ(model.FreeFields(), (std::vector<int>{1, 2, 16, 44})) << "back in its place";
    // ">" on a row without a field changes nothing; on the keyword column it leaves the keyword free.
    model.Unassign(0);
    model.Unassign(4);
    EXPECT_EQ(model.FreeFields(), (std::vector<int>{1, 2, 16, 44}));
    EXPECT_FALSE(model.Assign(6, 1)) << "no such column";

    CKvImportAccessTable table;
    // A leftover entry that Store has to replace.
    table.SetAt(0, 9, 9);
    ASSERT_TRUE(model.Store(table));
    // Column 4 has given up its keyword by now, so the table gets entry 0 for column 1 and entry 1
    // for column 3.
    EXPECT_EQ(Entries(table), (QStringList{"1:16", "3:18"}));

    model.UnassignAll();
    EXPECT_EQ(model.AssignmentCount(), 0);
    EXPECT_EQ(model.FreeFields(), SomeFields());
    EXPECT_FALSE(model.Store(table)) << "nothing to store";
    EXPECT_EQ(Entries(table), (QStringList{"1:16", "3:18"})) << "a refused store leaves the table";
}

TEST(TextImportMapping, StoredMappingIsShownOnTheColumnsThatExist) {
    CKvImportAccessTable table;
    table.SetAt(0, 1, 16);
    table.SetAt(1, 4, 16);
    table.SetAt(2, 0, 1);
    table.SetAt(3, 7, 2);   // beyond the first record's columns
    table.SetAt(4, 2, 33);  // a field not offered
    CKvMappingModel model;
    model.Reset({"a", "b", "c", "d", "e"}, SomeFields());
    model.ShowMapping(table);
    // Column 0 gets field 1, and columns 1 and 4 get the keyword. The entries for column 7 and
    // field 33 are dropped, which is why field 2 is still free below.
    EXPECT_EQ(Fields(model), (std::vector<int>{1, 16, 0, 0, 16}));
    EXPECT_EQ(model.FreeFields(), (std::vector<int>{2, 16, 18, 44}));
}

TEST(TextImportMapping, MoreAssignmentsThanTheTableHoldsAreRefused) {
    QStringList columns;
    // One column more than the table has entries, so that the last assignment is the one too many.
    for (int i = 0; i <= CKvImportAccessTable::kSize; ++i) columns << QString::number(i);
    CKvMappingModel model;
    model.Reset(columns, SomeFields());
    for (int i = 0; i < CKvImportAccessTable::kSize; ++i)
        ASSERT_TRUE(model.Assign(i, CKvMappingModel::kKeywordField));
    CKvImportAccessTable table;
    EXPECT_TRUE(model.Store(table));
    EXPECT_EQ(table.GetColumn(CKvImportAccessTable::kSize - 1), CKvImportAccessTable::kSize - 1);
    // The model itself takes the extra assignment; the limit shows only in Store.
    ASSERT_TRUE(model.Assign(CKvImportAccessTable::kSize, CKvMappingModel::kKeywordField));
    table.Clear();
    EXPECT_FALSE(model.Store(table));
    EXPECT_TRUE(Entries(table).isEmpty());
}

}  // namespace
}  // namespace zv::test
