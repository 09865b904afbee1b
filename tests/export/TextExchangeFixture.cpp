/*
 * Sets up an archive with a temporary folder, builds export settings that write to a file in that
 * folder, and inserts rows by parameterised SQL. SetUp has to run before Settings, which copies
 * the target path prepared there. The insert helpers do not check one another, so a link may name
 * a keyword that has no row.
 */
#include "TextExchangeFixture.h"

#include "T_ODate.h"
#include "TestFiles.h"

namespace zv::test {

void TextExchangeTest::SetUp() {
    ArchiveTest::SetUp();
    m_folder = MakeTempFolder(QStringLiteral("text-exchange"));
    m_target = m_folder + QStringLiteral("/export.txt");
}

CKvImportOption TextExchangeTest::Settings(std::initializer_list<int> fields) const {
    CKvImportOption option;
    option.SetFilename(m_target);
    option.SetDelimField(CKvImportOption::kDelimSemicolon);
    option.SetDelimKey(CKvImportOption::kDelimSemicolon);
    option.SetTextDetect(CKvImportOption::kQualifierDouble);
    option.SetFirstLineName(0);
    int index = 0;
    for (const int field : fields) {
        // The running index serves as row and as column: fields {16, 1} give the entries (0, 0,
        // 16) and (1, 1, 1).
        option.GetAccessTable()->SetAt(index, index, field);
        ++index;
    }
    return option;
}

void TextExchangeTest::SetTable(CKvImportOption& option, std::initializer_list<std::pair<int, int>> entries) {
    // Without this, entries of an earlier, longer list would stay behind the new ones.
    option.GetAccessTable()->Clear();
    int index = 0;
    for (const auto& [column, field] : entries) option.GetAccessTable()->SetAt(index++, column, field);
}

void TextExchangeTest::AddObject(int nr, int type, const QString& name, int parent) {
    Exec(QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name, OB_Parent) VALUES (?, ?, ?, ?)"),
         {nr, type, name, parent});
}

void TextExchangeTest::AddKeyword(int nr, const QString& name) {
    Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"), {nr, name});
}

void TextExchangeTest::Link(int picture, int keyword) {
    Exec(QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?, ?)"),
         {picture, keyword});
}

int TextExchangeTest::DayNumber(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date.GetDayNumber();
}

}  // namespace zv::test
