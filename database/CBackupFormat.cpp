/*
 * Holds the backup file's record layouts as one table and answers from it which fields a record
 * has in a given file version. Layouts builds the table once; LayoutOf finds an entry by record
 * type, FieldsOf filters an entry's fields by version, and SetFieldCounts turns the results into
 * the separator counts a CFileSDF expects. Narrow stands apart and fits a number to its column's
 * width. Since the fields have no names in the file, only their order in this table ties a value
 * to its column.
 */
#include "CBackupFormat.h"

#include "CFileSDF.h"

namespace zv::backup {
namespace {

using C = Coding;

// Each entry gives the record type, table, base count, the two label ids, the fields in file order
// and the own-format extras. A field's third value is the first version that has it, the fourth a
// later version that lacks it: ST_Parent with 3 and 5 is present in versions 3 and 4, absent in 5
// and present again from 6. Tbl_Stichwort therefore has 3 fields in version 3, 2 in version 5, 4
// in version 6 and 5 from version 7. Inserting or reordering a field shifts all those after it and
// makes existing files read into the wrong columns.
std::vector<RecordLayout> MakeLayouts() {
    // The base count is set by hand and is not the length of the list: Tbl_Bild has 18, while its
    // list yields 42 fields for version 3, 62 for version 7, 64 from version 9 and 66 in the own
    // format. The order of the entries matters as well, because the end record holds its row
    // counts in this order. Type 21 has no entry. A picture link names its column twice, first as
    // PicNo and then among the extras as Int32, so a column name is not unique within a record.
    return {
        {1,
         "Tbl_Bild",
         18,
         257,
         264,
         {
             {"BI_Nummer", C::Text},
             {"BI_Datum", C::Text},
             {"BI_Ort2", C::Text},
             {"BI_Beschreibung", C::Text},
             {"BI_Format", C::Int16},
             {"BI_Quality", C::Int16},
             {"BI_Kamera", C::Int16},
             {"BI_Objektiv", C::Int16},
             {"BI_Film", C::Int16},
             {"BI_Blitz", C::Int16},
             {"BI_Filter", C::Int16},
             {"BI_Brennweite", C::Int16},
             {"BI_Blende", C::Real4},
             {"BI_Korrektur", C::Real4},
             {"BI_Verschlusszeit", C::Real4},
             {"BI_Bemerkungen", C::Text},
             {"BI_Standort", C::Text},
             {"BI_Model", C::Bool},
             {"BI_Duplikat", C::Int16},
             {"BI_TypOriginal", C::Int16},
             {"BI_AufnahmeArt", C::Int16},
             {"BI_Stativ", C::Int16},
             {"BI_Zubehoer1", C::Int16},
             {"BI_Zubehoer2", C::Int16},
             {"BI_Zubehoer3", C::Int16},
             {"BI_KorrekturBlitz", C::Int16},
             {"BI_PrgBelichtung", C::Int16},
             {"BI_KorrekturBelichtung", C::Int16},
             {"BI_ZeitBelichtung", C::Int16},
             {"BI_DigiPixBreite", C::Int32},
             {"BI_DigiPixHoehe", C::Int32},
             {"BI_DatumCr", C::Int32},
             {"BI_DatumMod", C::Int32},
             {"BI_DigiWork", C::Int16},
             {"BI_DigiOnlineDB", C::Bool},
             {"BI_Location", C::Bool},
             {"BI_DigiFilePict", C::Text},
             {"BI_Filmnummer", C::Text},
             {"BI_WorkNote", C::Text},
             {"BI_DigiMedium", C::Int16},
             {"BI_DigiFlip", C::Int16},
             {"BI_DigiRotate", C::Int16},
             {"BI_DatumExact", C::Int32, 6},
             {"BI_DocumentName", C::Text, 7},
             {"BI_Object", C::Int32, 7},
             {"BI_Date", C::Int32, 7},
             {"BI_Time", C::Int32, 7},
             {"BI_Direction", C::Int32, 7},
             {"BI_PlaceCoordX", C::Real8, 7},
             {"BI_PlaceCoordY", C::Real8, 7},
             {"BI_PlaceHeight", C::Real8, 7},
             {"BI_State", C::Int32, 7},
             {"BI_Country", C::Int32, 7},
             {"BI_CopyrightInfo", C::Text, 7},
             {"BI_Title", C::Text, 7},
             {"BI_CopyrightURL", C::Text, 7},
             {"BI_Creator", C::Text, 7},
             {"BI_ISO", C::Int32, 7},
             {"BI_User1", C::Text, 7},
             {"BI_User2", C::Text, 7},
             {"BI_User3", C::Text, 7},
             {"BI_DigiShop", C::Bool, 7},
             {"BI_Preisklasse", C::Int16, 8},
             {"BI_Nr", C::Int32, 9},
         },
         {{"BI_Programm", C::Int32}, {"BI_EventPic", C::Bool}}},
        {2,
         "Tbl_Stichwort",
         2,
         257,
         265,
         {{"ST_Nummer", C::Int32},
          {"ST_Name", C::Text},
          {"ST_Parent", C::Int32, 3, 5},
          {"ST_New", C::Bool, 6},
          {"ST_OnlineDB", C::Bool, 7}},
         {}},
        {3,
         "Tbl_LnkBildStichwort",
         2,
         260,
         266,
         {{"LBS_BildNr", C::PicNo}, {"LBS_StichwortNr", C::Int32}, {"LBS_Typ", C::Int8, 9}},
         {{"LBS_BildNr", C::Int32}}},
        {4,
         "Tbl_Objekt",
         3,
         261,
         267,
         {{"OB_Nummer", C::Int16}, {"OB_Name", C::Text}, {"OB_Typ", C::Int16}, {"OB_Parent", C::Int16, 7}},
         {}},
        {5, "Tbl_Filter", 2, 262, 268, {{"FI_Nummer", C::Int32}, {"FI_Name", C::Text}}, {}},
        {6,
         "Tbl_FilterDetail",
         7,
         263,
         269,
         {{"FD_NrFilter", C::Int32},
          {"FD_NrKriterium", C::Int32},
          {"FD_Typ", C::Int16},
          {"FD_NrObjekt", C::Int32},
          {"FD_Text", C::Text},
          {"FD_Relation", C::Int16},
          {"FD_Operation", C::Int16}},
         {}},
        {7,
         "Tbl_Report",
         13,
         314,
         318,
         {
             {"RPT_Nummer", C::Int16},
             {"RPT_Name", C::Text},
             {"RPT_FeetCenter", C::Text},
             {"RPT_FeetLeft", C::Text},
             {"RPT_FeetRight", C::Text},
             {"RPT_SubTitle", C::Text},
             {"RPT_Title", C::Text},
             {"RPT_LineSplit", C::Bool},
             {"RPT_TitleFont", C::Font},
             {"RPT_SubTitleFont", C::Font},
             {"RPT_RowFont", C::Font},
             {"RPT_LineFont", C::Font},
             {"RPT_FeetFont", C::Font},
             {"RPT_Type", C::Int16, 10},
             {"RPT_ImageCntPerLine", C::Int32, 10},
             {"RPT_ImageSizeMm", C::Int16, 10},
             {"RPT_ImageUseThumbs", C::Bool, 10},
             {"RPT_HeadLeft", C::Text, 10},
             {"RPT_HeadCenter", C::Text, 10},
             {"RPT_HeadRight", C::Text, 10},
             {"RPT_HeadFont", C::Font, 10},
             {"RPT_HeadOn", C::Bool, 10},
             {"RPT_HeadFirstPage", C::Bool, 10},
             {"RPT_HeadLineOn", C::Bool, 10},
             {"RPT_FeetLineOn", C::Bool, 10},
             {"RPT_FeetOn", C::Bool, 10},
         },
         {}},
        {8,
         "Tbl_ReportLine",
         4,
         315,
         319,
         {{"RPTL_NrReport", C::Int16},
          {"RPTL_NrLine", C::Int16},
          {"RPTL_PosLine", C::Int16},
          {"RPTL_Name", C::Text}},
         {}},
        {9,
         "Tbl_ReportField",
         7,
         316,
         320,
         {{"RPTF_NrReport", C::Int16},
          {"RPTF_NrLine", C::Int16},
          {"RPTF_NrField", C::Int16},
          {"RPTF_RowTitle", C::Text},
          {"RPTF_Start", C::Int16},
          {"RPTF_Width", C::Int16},
          {"RPTF_NrFieldTyp", C::Int16}},
         {}},
        {10, "Tbl_Datenfeld", 2, 317, 321, {{"Fld_Nummer", C::Int16}, {"Fld_Name", C::Text}}, {}},
        {11,
         "Tbl_Medium",
         5,
         513,
         592,
         {{"ME_Nr", C::Int16},
          {"ME_Name", C::Text},
          {"ME_Path", C::Text},
          {"ME_Beschreibung", C::Text},
          {"ME_Aufbewahrung", C::Text},
          {"ME_Label", C::Text, 5}},
         {}},
        {12,
         "Tbl_Folder",
         6,
         588,
         593,
         {{"FO_Nr", C::Int32},
          {"FO_Name", C::Text},
          {"FO_Beschreibung", C::Text},
          {"FO_AutoMode", C::Bool},
          {"FO_Duration", C::Int32},
          {"FO_Repeat", C::Bool}},
         {}},
        {13,
         "Tbl_LnkBildFolder",
         4,
         589,
         594,
         {{"LBF_Nr", C::Int32},
          {"LBF_NrBild", C::PicNo},
          {"LBF_NrFolder", C::Int32},
          {"LBF_NrSort", C::Int32},
          {"LBF_Note", C::Text, 6}},
         {{"LBF_NrBild", C::Int32}}},
        {14, "Tbl_Alias", 2, 589, 595, {{"AL_Nr", C::Int32}, {"AL_Name", C::Text}}, {}},
        {15,
         "Tbl_LnkStichwortAlias",
         3,
         591,
         596,
         {{"LSA_Nr", C::Int32}, {"LSA_NrStichwort", C::Int32}, {"LSA_NrAlias", C::Int32}},
         {}},
        {16,
         "Tbl_Content",
         7,
         643,
         644,
         {{"CO_Nr", C::Int32},
          {"CO_NrFolder", C::Int32},
          {"CO_NrStichwort", C::Int32},
          {"CO_NrParent", C::Int32},
          {"CO_Level", C::Int16},
          {"CO_SortID", C::Int32},
          {"CO_Name", C::Text}},
         {}},
        {17,
         "Tbl_KeywordTree",
         6,
         719,
         721,
         {{"KT_Nr", C::Int32},
          {"KT_NrParent", C::Int32},
          {"KT_NrStichwort", C::Int32},
          {"KT_Level", C::Int16},
          {"KT_SortID", C::Int32},
          {"KT_Name", C::Text}},
         {}},
        {18,
         "Tbl_LnkBildBild",
         3,
         720,
         722,
         {{"LBB_Nr", C::Int32}, {"LBB_NrBildChild", C::Int32}, {"LBB_NrBildParent", C::Int32}},
         {}},
        {19,
         "Tbl_User",
         7,
         927,
         928,
         {{"US_Nr", C::Int32},
          {"US_Account", C::Text},
          {"US_Password", C::Text},
          {"US_KeyType", C::Int16},
          {"US_Desrciption", C::Text},
          {"US_Locked", C::Bool},
          {"US_NrContent", C::Int16}},
         {}},
        {20,
         "Tbl_LnkUserStichwort",
         3,
         927,
         929,
         {{"LUK_Nr", C::Int32}, {"LUK_NrUser", C::Int32}, {"LUK_NrStichwort", C::Int32}},
         {}},
        {22,
         "Tbl_LnkBildStichwortTree",
         4,
         1030,
         1031,
         {{"LBST_Nr", C::Int32},
          {"LBST_NrBild", C::PicNo},
          {"LBST_NrContent", C::Int32},
          {"LBST_State", C::Int8}},
         {{"LBST_NrBild", C::Int32}}},
    };
}

// The version must be a real one, not 0. With version 0 the default missingIn of 0 would equal it
// and rule out nearly every field, and ST_Parent would fail on its first version, so the list
// would come out empty. SetFieldCounts uses the base count for that case instead.
bool Carries(const Field& field, int version) {
    return field.fromVersion <= version && field.missingIn != version;
}

}  // namespace

const std::vector<RecordLayout>& Layouts() {
    // Built on the first call and kept until the program ends, so references and the pointers from
    // LayoutOf stay valid. C++ guarantees that threads calling at the same time build it only
    // once.
    static const std::vector<RecordLayout> layouts = MakeLayouts();
    return layouts;
}

const RecordLayout* LayoutOf(int type) {
    for (const RecordLayout& layout : Layouts()) {
        if (layout.type == type) return &layout;
    }
    // Types without table rows end here, such as the version, end and format records, and so does
    // the unused type 21. Callers must test for null before using the layout.
    return nullptr;
}

// The result is in file order, so the n-th entry describes the n-th value after the record type.
// In the own format the version is ignored: every field is taken, whatever its version limits.
std::vector<Field> FieldsOf(const RecordLayout& layout, int version, bool ownFormat) {
    std::vector<Field> fields;
    for (const Field& field : layout.fields) {
        if (ownFormat || Carries(field, version)) fields.push_back(field);
    }
    // The extras go last so that the positions of the regular fields stay the same as in a plain
    // version 11 file. Tbl_LnkBildStichwort has 3 fields there and 4 in the own format.
    if (ownFormat) fields.insert(fields.end(), layout.ownExtra.begin(), layout.ownExtra.end());
    return fields;
}

// Can be called again on the same file once its version or format is known, since each call sets
// the counts of all record types anew.
void SetFieldCounts(CFileSDF& file, int version, bool ownFormat, bool counted) {
    // Clearing must come first, as the lines below fill in only the known types. It also takes
    // back an end record count from an earlier call when counted is now false.
    for (int type = 0; type < CFileSDF::kRecordTypes; ++type) file.SetFieldCount(type, 0);
    file.SetFieldCount(kVersionRecord, 1);
    file.SetFieldCount(kFormatRecord, 1);
    // One number per layout, 21 at present. Adding a layout raises this count, so counted files
    // written before would no longer match it.
    if (counted) file.SetFieldCount(kEndRecord, static_cast<int>(Layouts().size()));
    for (const RecordLayout& layout : Layouts()) {
        // Version 0 wins over ownFormat. For Tbl_Report it gives the base count of 13, whereas
        // version 9 also gives 13 through its fields and version 10 gives 26.
        const int count =
            version == 0 ? layout.baseCount : static_cast<int>(FieldsOf(layout, version, ownFormat).size());
        file.SetFieldCount(layout.type, count);
    }
}

// Values out of range wrap around instead of being clamped or refused, so the result always fits
// the column but may differ from the input.
qint64 Narrow(qint64 value, Coding coding) {
    switch (coding) {
        case Coding::Int8:
            // Unsigned, unlike the two wider codings: 300 becomes 44 and -1 becomes 255.
            return static_cast<quint8>(value);
        case Coding::Int16:
            // Signed, so 40000 becomes -25536 and 65535 becomes -1.
            return static_cast<qint16>(value);
        case Coding::Int32:
            return static_cast<qint32>(value);
        // Codings without an integer width of their own, Bool and PicNo among them, pass through
        // unchanged.
        default:
            return value;
    }
}

}  // namespace zv::backup
