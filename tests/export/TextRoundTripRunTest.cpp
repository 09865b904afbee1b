/*
 * Fills an archive with two pictures, exports them as text with the fields that have a name,
 * imports that text into a second, empty archive and compares the two archives. Snapshot turns an
 * archive into one string for this, with object and keyword numbers resolved to names, so the
 * comparison does not depend on the numbers an archive gives them. The import settings start as a
 * copy of the export settings; just the table that ties columns to fields is rebuilt, after the
 * export has run.
 */
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CFieldName.h"
#include "COpTextExport.h"
#include "COpTextImport.h"
#include "COptionBildNr.h"
#include "PictureFields.h"
#include "TextExchangeFixture.h"

namespace zv {
namespace {

// Every imported column of a picture, objects and keywords by name, one row per picture by number.
QString Snapshot(const CSqliteDatabase& db) {
    // Column expression that swaps an object number for the object's name; %1 takes the column. As
    // a scalar subselect it gives NULL when no object has the number, so the picture's row is
    // still returned, which an inner join would not do.
    const QString object = QStringLiteral("(SELECT OB_Name FROM Tbl_Objekt WHERE OB_Nummer = %1)");
    QStringList columns = {"BI_Nummer",         "BI_Datum",         "BI_Ort2",         "BI_Beschreibung",
                           "BI_Format",         "BI_Quality",       "BI_Brennweite",   "BI_Blende",
                           "BI_Verschlusszeit", "BI_Korrektur",     "BI_Bemerkungen",  "BI_Standort",
                           "BI_Model",          "BI_DigiPixBreite", "BI_DigiPixHoehe", "BI_DigiFilePict",
                           "BI_WorkNote",       "BI_DigiOnlineDB",  "BI_Location",     "BI_DocumentName",
                           "BI_Title",          "BI_Date",          "BI_Time",         "BI_PlaceCoordX",
                           "BI_PlaceCoordY",    "BI_PlaceHeight",   "BI_Creator",      "BI_CopyrightInfo",
                           "BI_CopyrightURL",   "BI_DigiShop",      "BI_Preisklasse",  "BI_ISO"};
    for (const char* column :
         {"BI_Kamera", "BI_Objektiv", "BI_Film", "BI_Blitz", "BI_Filter", "BI_Duplikat", "BI_TypOriginal",
          "BI_AufnahmeArt", "BI_Stativ", "BI_Zubehoer1", "BI_KorrekturBlitz", "BI_PrgBelichtung",
          "BI_KorrekturBelichtung", "BI_ZeitBelichtung", "BI_DigiWork", "BI_Direction", "BI_State",
          "BI_Country", "BI_Zubehoer2"})
        columns << object.arg(QLatin1String(column));
    // The parent of the picture's state, by name: object 41 lies under object 40, so this shows
    // whether the import rebuilt that tie as well as the two names.
    columns << QStringLiteral(
        "(SELECT OB_Name FROM Tbl_Objekt WHERE OB_Nummer = "
        "(SELECT OB_Parent FROM Tbl_Objekt WHERE OB_Nummer = BI_State))");
    // group_concat takes the names in the order the inner select delivers them; without its ORDER
    // BY the string could follow the order of the links, which may differ between the archives.
    columns << QStringLiteral(
        "(SELECT group_concat(ST_Name, '|') FROM (SELECT ST_Name FROM Tbl_LnkBildStichwort"
        " JOIN Tbl_Stichwort ON ST_Nummer = LBS_StichwortNr WHERE LBS_BildNr = BI_Nr"
        " ORDER BY ST_Name))");
    CSqliteStatement statement = test::Query(
        db,
        QStringLiteral("SELECT %1 FROM Tbl_Bild ORDER BY BI_Nummer").arg(columns.join(QStringLiteral(", "))));
    QStringList rows;
    while (statement.Step()) {
        QStringList values;
        for (int c = 0; c < statement.ColumnCount(); ++c) values << statement.ColumnText(c);
        rows << values.join(QStringLiteral(" | "));
    }
    return rows.join(QLatin1Char('\n'));
}

class TextRoundTripRunTest : public test::TextExchangeTest {
  protected:
    TextRoundTripRunTest() : TextExchangeTest(QStringLiteral("text-round-trip-a.db")) {}
};

// Pictures exported with every field and the double quote, then imported into an empty archive with the
// matching mapping, hold the same values.
TEST_F(TextRoundTripRunTest, ExportThenImportGivesTheSameValues) {
    int nr = 1;
    // Objects 1 to 17 take these types in turn, so object 1 has type 4 and object 17 type 21; the
    // picture below refers to them by those numbers. arg replaces both %1, and the names carry a
    // quote, a semicolon, a # and an umlaut that the text format must bring through.
    for (const int type : {4, 5, 2, 1, 3, 8, 9, 10, 6, 7, 14, 11, 13, 12, 15, 20, 21})
        AddObject(nr++, type, QStringLiteral("Obj \"%1\"; #%1 ä").arg(type));
    AddObject(40, 18, QStringLiteral("Österreich"));
    AddObject(41, 19, QStringLiteral("Tirol; \"Nord\""), 40);
    AddKeyword(1, QStringLiteral("Berg"));
    AddKeyword(2, QStringLiteral("Größe #2"));
    AddKeyword(3, QStringLiteral("\"Zitat\""));
    // The five ? stand, in order, for description, remarks, work note, title and date. The first
    // three hold line breaks, one even an empty line, which must not end the picture's record in
    // the text.
    Exec(QStringLiteral(
             "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_Format, "
             "BI_Quality,"
             " BI_Kamera, BI_Objektiv, BI_Film, BI_Blitz, BI_Filter, BI_Brennweite, BI_Blende, "
             "BI_Verschlusszeit,"
             " BI_Korrektur, BI_Bemerkungen, BI_Standort, BI_Model, BI_Duplikat, BI_TypOriginal, "
             "BI_AufnahmeArt,"
             " BI_Stativ, BI_Zubehoer1, BI_KorrekturBlitz, BI_PrgBelichtung, BI_KorrekturBelichtung,"
             " BI_ZeitBelichtung, BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiFilePict, BI_DigiWork, "
             "BI_WorkNote,"
             " BI_DigiOnlineDB, BI_Location, BI_DocumentName, BI_Title, BI_Date, BI_Time, BI_Direction,"
             " BI_PlaceCoordX, BI_PlaceCoordY, BI_PlaceHeight, BI_State, BI_Country, BI_Creator,"
             " BI_CopyrightInfo, BI_CopyrightURL, BI_DigiShop, BI_Preisklasse, BI_ISO, BI_Zubehoer2) VALUES"
             " (1, 'P; \"1\"', 'Mai; \"x\"', 'Ort #1; ü', ?, 3, 4, 1, 2, 3, 4, 5, 35, 5.6, 0.125, -0.7, ?,"
             " 'Fach; \"7\"', 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 6000, 4000, 'a;b \"c\".jpg', 15, ?, 1, 1,"
             " 'Dok; \"d\"', ?, ?, 37194, 16, 7.5, -122.25, 0.125, 41, 40, 'Jürgen; \"J\"', '© #1',"
             " 'https://a.b/?x=\"1\"', 1, 10, 64000, 17)"),
         {QStringLiteral("Zeile 1; \"a\"\r\nZeile 2 #"), QStringLiteral("Bem\r\n\r\nEnde"),
          QStringLiteral("W\r\nN"), QStringLiteral("Titel \"T\"; ä"), DayNumber(2020, 2, 29)});
    // The unset markers and empty texts.
    Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (2, 'P2')"));
    Link(1, 1);
    Link(1, 2);
    Link(1, 3);
    Link(2, 2);

    // Every field the export offers, in ascending order, medium (33) included.
    CKvImportOption exportOption = Settings({});
    exportOption.SetFirstLineName(1);
    std::vector<int> fields;
    for (int field = 1; field <= 59; ++field) {
        // Numbers without a name are gaps, not fields: six of the 59. The position is the count of
        // fields so far, so the columns stay dense across a gap.
        if (CFieldName(1).GetName(static_cast<std::uint32_t>(field)).isEmpty()) continue;
        exportOption.GetAccessTable()->SetAt(static_cast<int>(fields.size()), -1, field);
        fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 53U);
    const COpTextExport::CResult exported = COpTextExport(m_path, exportOption, CFieldName(1)).Run({1, 2});
    ASSERT_EQ(exported.outcome, COpTextExport::EOutcome::Written);
    ASSERT_EQ(exported.lines, 2);

    const QString other = test::NewArchive(QStringLiteral("text-round-trip-b.db"));
    CKvImportOption importOption = exportOption;
    importOption.GetAccessTable()->Clear();
    for (int column = 0; column < static_cast<int>(fields.size()); ++column) {
        // The medium's column is in the text but gets no mapping. Its index is still used up, so
        // the fields behind it keep pointing at their own columns.
        if (fields[column] != static_cast<int>(EPictureField::Medium))
            importOption.GetAccessTable()->SetAt(column, column, fields[column]);
    }
    COpTextImport import(other, importOption, COptionBildNr());
    EXPECT_EQ(import.Run(), COpTextImport::kDone);
    EXPECT_EQ(import.Counters().inserted, 2);

    const QString before = Snapshot(*m_db);
    EXPECT_EQ(Snapshot(*CConnectionRegistry::ForPath(other)), before);
    // Two snapshots that both lack a value would be equal too, so the source is checked for known
    // text: state, country, object 17 and the state's parent.
    EXPECT_TRUE(
        before.contains(QStringLiteral("Tirol; \"Nord\" | Österreich | Obj \"21\"; #21 ä | Österreich")));
    EXPECT_TRUE(before.contains(QStringLiteral("\"Zitat\"|Berg|Größe #2")));
}

}  // namespace
}  // namespace zv
