/*
 * Describes the field types of the search in one table and answers questions about them. A type
 * number is the row's index in the table, and the row gives name, kind, column and object type.
 * SearchFieldType is the checked way to a row, and SearchFieldTypeName builds on it except for two
 * types named by a setting. IsListKind and IsCheckedValueKind look only at the kind, whereas
 * OffersAllOperations goes by the type number.
 */
#include "SearchFieldTypes.h"

#include <array>

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

using K = ESearchKind;

// The position is the type number: Flash is 0, Keyword 7 and Area 56. Inserting or moving a row
// would renumber those after it and break kSearchTypeKeyword, the tests for 46 and 47 and the list
// in OffersAllOperations. A new row belongs at the end, together with a higher
// kSearchFieldTypeCount; if only the count grew, the last row would be zero-filled and pass as an
// Object without a column. Rows of kind Object have a nonzero object type, the others 0.
const std::array<CSearchFieldType, kSearchFieldTypeCount> kTypes = {{
    {Str::SearchTypeFlash, K::Object, "BI_Blitz", 1},
    {Str::SearchTypeFilm, K::Object, "BI_Film", 2},
    {Str::SearchTypeFilter, K::Object, "BI_Filter", 3},
    {Str::SearchTypeFormat, K::Format, "BI_Format", 0},
    {Str::SearchTypeCamera, K::Object, "BI_Kamera", 4},
    {Str::SearchTypeLens, K::Object, "BI_Objektiv", 5},
    {Str::SearchTypeQuality, K::Quality, "BI_Quality", 0},
    {Str::SearchTypeKeyword, K::Keyword, "", 0},
    {Str::LabelNumber, K::QuotedText, "BI_Nummer", 0},
    {Str::SearchTypeDateNote, K::QuotedText, "BI_Datum", 0},
    {Str::SearchTypeFocalLength, K::Integer, "BI_Brennweite", 0},
    {Str::SearchTypeAperture, K::Decimal, "BI_Blende", 0},
    {Str::SearchTypeCorrection, K::Decimal, "BI_Korrektur", 0},
    {Str::SearchTypeShutter, K::Decimal, "BI_Verschlusszeit", 0},
    {Str::SearchTypePlace, K::Text, "BI_Ort2", 0},
    {Str::SearchTypeRemarks, K::Text, "BI_Bemerkungen", 0},
    {Str::SearchTypeDescription, K::Text, "BI_Beschreibung", 0},
    {Str::SearchTypeStorage, K::Text, "BI_Standort", 0},
    {Str::SearchTypeModelReleased, K::YesNo, "BI_Model", 0},
    {Str::SearchTypeShotKind, K::Object, "BI_AufnahmeArt", 10},
    {Str::SearchTypeExposureProgram, K::Object, "BI_PrgBelichtung", 11},
    {Str::SearchTypeImageFile, K::Text, "BI_DigiFilePict", 0},
    {Str::SearchTypeFlashCorrection, K::Object, "BI_KorrekturBlitz", 14},
    {Str::SearchTypeDuplicate, K::Object, "BI_Duplikat", 8},
    {Str::SearchTypeHeightPixels, K::Integer, "BI_DigiPixHoehe", 0},
    {Str::SearchTypeExposureCorrection, K::Object, "BI_KorrekturBelichtung", 13},
    {Str::SearchTypeMedium, K::Medium, "BI_DigiMedium", 0},
    {Str::SearchTypeOriginal, K::Object, "BI_TypOriginal", 9},
    {Str::SearchTypeTripod, K::Object, "BI_Stativ", 6},
    {Str::SearchTypeWidthPixels, K::Integer, "BI_DigiPixBreite", 0},
    {Str::SearchTypeProcessing, K::Object, "BI_DigiWork", 15},
    {Str::SearchTypeProcessingText, K::Text, "BI_WorkNote", 0},
    {Str::SearchTypeAccessory, K::Object, "BI_Zubehoer1", 7},
    {Str::SearchTypeShutterChoice, K::Object, "BI_ZeitBelichtung", 12},
    {Str::SearchTypeLocationReleased, K::YesNo, "BI_Location", 0},
    {Str::SearchTypeCreated, K::Date, "BI_DatumCr", 0},
    {Str::SearchTypeModified, K::Date, "BI_DatumMod", 0},
    {Str::SearchTypeOnlineDb, K::YesNo, "BI_DigiOnlineDB", 0},
    {Str::SearchTypeDocumentName, K::Text, "BI_DocumentName", 0},
    {Str::ColumnTitle, K::Text, "BI_Title", 0},
    {Str::ColumnDate, K::Date, "BI_Date", 0},
    {Str::ColumnTime, K::Time, "BI_Time", 0},
    {Str::SearchTypeDirection, K::Object, "BI_Direction", 20},
    {Str::SearchTypeCoordX, K::Decimal, "BI_PlaceCoordX", 0},
    {Str::SearchTypeCoordY, K::Decimal, "BI_PlaceCoordY", 0},
    {Str::SearchTypePlaceHeight, K::Decimal, "BI_PlaceHeight", 0},
    {Str::SearchTypeState, K::Object, "BI_State", 19},
    {Str::SearchTypeCountry, K::Object, "BI_Country", 18},
    {Str::SearchTypeCreator, K::Text, "BI_Creator", 0},
    {Str::SearchTypeCopyrightInfo, K::Text, "BI_CopyrightInfo", 0},
    {Str::SearchTypeCopyrightUrl, K::Text, "BI_CopyrightURL", 0},
    {Str::SearchTypeForSale, K::YesNo, "BI_DigiShop", 0},
    {Str::SearchTypePriceClass, K::PriceClass, "BI_Preisklasse", 0},
    {Str::SearchTypeIso, K::Integer, "BI_ISO", 0},
    {Str::TypeAspectRatio, K::Object, "BI_Zubehoer2", 21},
    {Str::SearchTypeNew, K::YesNo, "BI_ImportNew", 0},
    {Str::SearchTypeArea, K::Area, "", 0},
}};

}  // namespace

const CSearchFieldType* SearchFieldType(int type) {
    // Checked before the cast, since a negative number would turn into a huge index.
    if (type < 0 || type >= kSearchFieldTypeCount) return nullptr;
    return &kTypes[static_cast<size_t>(type)];
}

QString SearchFieldTypeName(int type, std::optional<int> showCountryState) {
    // No value and 0 both mean off, so type 46 is then named by SearchTypeMunicipality, and with 1
    // by SearchTypeState.
    const bool countryState = showCountryState.value_or(0) != 0;
    // These two tests must come before the table lookup, which would give the state and country
    // names whatever the setting.
    if (type == 46) return LoadString(countryState ? Str::SearchTypeState : Str::SearchTypeMunicipality);
    if (type == 47) return LoadString(countryState ? Str::SearchTypeCountry : Str::SearchTypeDistrict);
    const CSearchFieldType* field = SearchFieldType(type);
    // An unknown type gives an empty name instead of failing.
    return field ? LoadString(field->nameId) : QString();
}

bool IsListKind(ESearchKind kind) {
    switch (kind) {
        case K::Object:
        case K::Format:
        case K::Quality:
        case K::Keyword:
        case K::Medium:
        case K::YesNo:
        case K::PriceClass:
            return true;
        // A kind added to the enum without a case lands here and counts as typed;
        // IsCheckedValueKind then treats it as checked.
        default:
            return false;
    }
}

// That leaves QuotedText, Integer, Decimal, Area, Date and Time. Free text is left out, so its
// value may be empty.
bool IsCheckedValueKind(ESearchKind kind) {
    return !IsListKind(kind) && kind != K::Text;
}

bool OffersAllOperations(int type) {
    // A negative number, which names no type, offers every operation, while a number past the
    // table falls through to false.
    if (type < 0) return true;
    // The Part's list: the typed kinds except the text kinds 14 to 17, 21 and 31.
    static constexpr int kTypes[] = {8,  9,  10, 11, 12, 13, 24, 29, 35, 36, 38,
                                     39, 40, 41, 43, 44, 45, 48, 49, 50, 53, 56};
    // The kind alone cannot decide: types 14 and 38 are both Text, yet only 38 is in the list.
    // This local kTypes hides the table of the same name.
    for (int t : kTypes)
        if (t == type) return true;
    return false;
}

}  // namespace zv
