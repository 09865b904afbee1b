/*
 * Checks the import and export options and the access table inside them. The table holds 70 pairs
 * of column and field, with -1 for unset, and is stored as a single text. An option object is
 * saved to section "KvImport" or "KvExport" depending on the flag passed to Save and Load, so both
 * sets live side by side in one store. The remaining tests pin defaults and the mapping from
 * delimiter codes to characters.
 */
#include <gtest/gtest.h>

#include "CKvImportOption.h"
#include "SettingsTestSupport.h"

namespace zv {
namespace {

QString Repeat(const QString& part, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

TEST(KvImportOptionTest, AccessTableTextForms) {
    CKvImportAccessTable fresh;
    QString text;
    fresh.ToString(text);
    EXPECT_EQ(text, Repeat("|-1|-1", 70));
    // 70 pairs of "|-1|-1" with 6 characters each make 420.
    EXPECT_EQ(text.size(), 420);

    const struct {
        const char* text;
        int index;
        int column;
        int field;
    } cases[] = {
        {"|5|16", 0, 5, 16},     {"|5|16", 1, -1, -1},    {"|x|3", 0, 0, 3},    {"||3", 0, -1, 3},
        {"|0|1|2|16", 1, 2, 16}, {"| 7abc|-2", 0, 7, -2}, {"|4", 0, 4, -1},     {"|4|", 0, 4, -1},
        {"", 0, -1, -1},         {"|1|2|3", 1, 3, -1},    {"|1|2|", 1, -1, -1},
    };
    for (const auto& c : cases) {
        CKvImportAccessTable table;
        // Fills the tested entry first, so entries that the text does not reach must be reset and
        // not keep 55.
        table.SetAt(c.index, 55, 55);
        // Pair i takes parts 2i and 2i+1, so in "|0|1|2|16" index 1 is column 2 and field 16. An
        // empty or absent part gives -1, but one without digits such as "x" gives 0, and " 7abc"
        // gives 7.
        table.FromString(c.text);
        EXPECT_EQ(table.GetColumn(c.index), c.column) << c.text << " @" << c.index;
        EXPECT_EQ(table.GetField(c.index), c.field) << c.text << " @" << c.index;
    }

    CKvImportAccessTable table;
    table.SetAt(0, 0, 1);
    // 69 is the last valid index, so its pair must end the text.
    table.SetAt(69, 12, 16);
    QString written;
    table.ToString(written);
    EXPECT_TRUE(written.startsWith("|0|1|-1|-1"));
    EXPECT_TRUE(written.endsWith("|12|16"));
    CKvImportAccessTable back;
    back.FromString(written);
    EXPECT_EQ(back, table);
    CKvImportAccessTable longer;
    // A 71st pair is ignored and does not disturb the 70 before it.
    longer.FromString(written + "|3|4");
    EXPECT_EQ(longer, table);
}

TEST(KvImportOptionTest, AccessTableIndexesAndFind) {
    CKvImportAccessTable table;
    table.SetAt(2, 4, 16);
    table.SetAt(7, 9, 16);
    table.SetAt(3, 0, 1);
    // Entries 2 and 7 both hold field 16, and the later one wins with column 9. Column 0 is a
    // valid result, so callers must test for -1 to learn that a field was not found.
    EXPECT_EQ(table.FindColumn(16), 9);
    EXPECT_EQ(table.FindColumn(1), 0);
    EXPECT_EQ(table.FindColumn(45), -1);

    const CKvImportAccessTable before = table;
    // 70 is the first index past the end. Outside 0 to 69 SetAt changes nothing and both getters
    // return -1.
    for (int index : {70, 71, -1, -70}) {
        table.SetAt(index, 1, 1);
        EXPECT_EQ(table.GetColumn(index), -1);
        EXPECT_EQ(table.GetField(index), -1);
    }
    EXPECT_EQ(table, before);
    table.Clear();
    EXPECT_EQ(table, CKvImportAccessTable());
}

TEST(KvImportOptionTest, ConstructorAndLoadDefaults) {
    CKvImportOption option;
    // These differ from what Load gives for an empty store: the key delimiter goes from 0 to 1 and
    // FirstLineName from 1 to 0, so a new object is not the same as a loaded one.
    EXPECT_EQ(option.GetDelimKey(), 0);
    EXPECT_EQ(option.GetFirstLineName(), 1);
    EXPECT_EQ(option.GetMediumNr(), -1);

    const CSettingsStore fresh;
    // Puts in values that Load must clear, in a plain member and in the table.
    option.SetFilename("x");
    option.GetAccessTable()->SetAt(0, 1, 1);
    option.Load(fresh, 1);
    EXPECT_EQ(option.GetFilename(), "");
    EXPECT_EQ(option.GetDelimField(), 0);
    EXPECT_EQ(option.GetDelimKey(), 1);
    EXPECT_EQ(option.GetTextDetect(), 0);
    EXPECT_EQ(option.GetFirstLineName(), 0);
    EXPECT_EQ(*option.GetAccessTable(), CKvImportAccessTable());
    EXPECT_EQ(option.GetNumberIntoDB(), 0);
    EXPECT_EQ(option.GetNumberTxt(), "");
    EXPECT_EQ(option.GetNumberFirst(), 0);
    EXPECT_EQ(option.GetReplaceCrLf(), 0);
    EXPECT_EQ(option.GetLineFeedSign(), "");
    EXPECT_EQ(option.GetMediumOn(), 0);
    EXPECT_EQ(option.GetMediumNr(), -1);
}

TEST(KvImportOptionTest, ImportAndExportKeepSeparateSections) {
    CSettingsStore store;
    CKvImportOption import;
    import.SetFilename("/home/u/bilder.txt");
    import.SetDelimField(CKvImportOption::kDelimOwn);
    import.SetDelimFieldTxt("|");
    import.SetDelimKey(CKvImportOption::kDelimComma);
    import.SetDelimKeyTxt("//");
    import.SetTextDetect(CKvImportOption::kQualifierSingle);
    import.SetFirstLineName(1);
    import.GetAccessTable()->SetAt(0, 0, 1);
    import.GetAccessTable()->SetAt(1, 3, 16);
    import.SetNumberIntoDB(2);
    import.SetNumberTxt("IMG");
    import.SetNumberFirst(100);
    import.SetReplaceCrLf(1);
    import.SetLineFeedSign("<br>");
    import.SetMediumOn(1);
    import.SetMediumNr(4);
    import.Save(store, 1);
    CKvImportOption exported;
    exported.SetFilename("/home/u/export.txt");
    // Saved after the import options into the same store; with a shared section this would
    // overwrite their file name.
    exported.Save(store, 0);

    CKvImportOption back;
    back.Load(store, 1);
    EXPECT_EQ(back.GetFilename(), "/home/u/bilder.txt");
    EXPECT_EQ(back.GetDelimField(), 4);
    // Code kDelimOwn takes the own text "|". The key delimiter uses the comma code, so its own
    // text "//" has no effect but is still stored and comes back.
    EXPECT_EQ(back.GetFieldDelimiter(), "|");
    EXPECT_EQ(back.GetKeyDelimiter(), ",");
    EXPECT_EQ(back.GetDelimKeyTxt(), "//");
    EXPECT_EQ(back.GetTextQualifier(), "'");
    EXPECT_EQ(back.GetFirstLineName(), 1);
    EXPECT_EQ(*back.GetAccessTable(), *import.GetAccessTable());
    EXPECT_EQ(back.GetNumberIntoDB(), 2);
    EXPECT_EQ(back.GetNumberTxt(), "IMG");
    EXPECT_EQ(back.GetNumberFirst(), 100);
    EXPECT_EQ(back.GetReplaceCrLf(), 1);
    EXPECT_EQ(back.GetLineFeedSign(), "<br>");
    EXPECT_EQ(back.GetMediumOn(), 1);
    EXPECT_EQ(back.GetMediumNr(), 4);
    EXPECT_TRUE(store.GetString("KvImport", "AccessTable").startsWith("|0|1|3|16|-1|-1"));
    // Reuses the filled object, so the export values must replace the import ones.
    back.Load(store, 0);
    EXPECT_EQ(back.GetFilename(), "/home/u/export.txt");
    test::ExpectSectionKeys(store, "KvExport",
                            {"Filename", "DelimField", "DelimFieldTxt", "DelimKey", "DelimKeyTxt",
                             "TextDetect", "FirstLineName", "AccessTable", "NumberIntoDB", "NumberTxt",
                             "NumberFirst", "ReplaceCrLf", "LineFeedSign", "MediumOn", "MediumNr"});
}

TEST(KvImportOptionTest, DelimitersAndQualifiers) {
    // Codes 0 to 3 ignore the own text, and 4 returns it even when it is empty. Codes outside that
    // range, such as 7 and -1, give no delimiter.
    const struct {
        int code;
        const char* own;
        const char* delimiter;
    } delimiters[] = {{0, "x", "\t"}, {1, "x", ";"}, {2, "x", ","}, {3, "x", " "},
                      {4, "#", "#"},  {4, "", ""},   {7, "x", ""},  {-1, "x", ""}};
    for (const auto& c : delimiters) {
        CKvImportOption option;
        option.SetDelimField(c.code);
        option.SetDelimFieldTxt(c.own);
        option.SetDelimKey(c.code);
        option.SetDelimKeyTxt(c.own);
        EXPECT_EQ(option.GetFieldDelimiter(), c.delimiter) << c.code;
        EXPECT_EQ(option.GetKeyDelimiter(), c.delimiter) << c.code;
    }
    // Code 2 and the unknown code 5 both mean no qualifier, so callers must cope with an empty
    // text.
    const struct {
        int code;
        const char* qualifier;
    } qualifiers[] = {{0, "\""}, {1, "'"}, {2, ""}, {5, ""}};
    for (const auto& c : qualifiers) {
        CKvImportOption option;
        option.SetTextDetect(c.code);
        EXPECT_EQ(option.GetTextQualifier(), c.qualifier) << c.code;
    }
}

}  // namespace
}  // namespace zv
