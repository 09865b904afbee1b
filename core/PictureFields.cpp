/*
 * Holds the table that ties each picture field to its column, type, name ids and default member,
 * and answers lookups on it. The rows are built once, on first use, in column order; a second list
 * of pointers into them is sorted by field number. Lookups by number search the sorted list,
 * lookups by column walk the rows. Callers get pointers, references and spans into these static
 * lists, not copies, so the lists must not change after they are built.
 */
#include "PictureFields.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CDataDefault.h"

namespace zv {

// Builds the rows; a friend of CDataDefault, whose members the rows name.
struct CPictureFieldRows {
    // Each row is filled by position in the member order of CPictureField: number, column, type,
    // text limit, name id, other name id, object type, default member. The four integers in the
    // middle are easily swapped without a compile error. In the BI_Country row, 0 is the text
    // limit, 853 the name, 855 the name when location labels are off, and 18 the object type.
    static std::vector<CPictureField> Build() {
        using F = EPictureField;
        using T = EPictureFieldType;
        using D = CDataDefault;
        // Selects the monostate alternative of the default member, which makes HasDefault false
        // for the row.
        const std::monostate none;
        // Columns in the column order of Tbl_Bild (which is also the element order of BildDefault.xml),
        // then the fields without a column. Field 25 (retired) named BI_Zubehoer2 and 26 BI_Zubehoer3.
        return {
            {F::Number, "BI_Nummer", T::Text, 255, 367, 0, 0, none},
            {F::DateNote, "BI_Datum", T::Text, 20, 882, 0, 0, &D::m_Datum},
            {F::Description, "BI_Beschreibung", T::Text, 0, 370, 0, 0, &D::m_Beschreibung},
            {F::Format, "BI_Format", T::Code, 0, 417, 0, 0, &D::m_Format},
            {F::Quality, "BI_Quality", T::Code, 0, 418, 0, 0, &D::m_Quality},
            {F::Camera, "BI_Kamera", T::Object, 0, 405, 0, 4, &D::m_Kamera},
            {F::Lens, "BI_Objektiv", T::Object, 0, 406, 0, 5, &D::m_Objektiv},
            {F::Film, "BI_Film", T::Object, 0, 410, 0, 2, &D::m_Film},
            {F::Flash, "BI_Blitz", T::Object, 0, 411, 0, 1, &D::m_Blitz},
            {F::Filter, "BI_Filter", T::Object, 0, 165, 0, 3, &D::m_Filter},
            {F::FocalLength, "BI_Brennweite", T::Number, 0, 407, 0, 0, &D::m_Brennweite},
            {F::Aperture, "BI_Blende", T::Decimal, 0, 408, 0, 0, &D::m_Blende},
            {F::Correction, "BI_Korrektur", T::Decimal, 0, 412, 0, 0, &D::m_Korrektur},
            {F::ShutterTime, "BI_Verschlusszeit", T::Decimal, 0, 409, 0, 0, &D::m_Verschlusszeit},
            {F::ModelReleased, "BI_Model", T::YesNo, 0, 416, 0, 0, &D::m_Model},
            {F::None, "BI_Programm", T::Number, 0, 0, 0, 0, &D::m_Programm},
            {F::Storage, "BI_Standort", T::Text, 30, 415, 0, 0, &D::m_Standort},
            {F::None, "BI_Nr", T::Number, 0, 0, 0, 0, none},
            {F::Remarks, "BI_Bemerkungen", T::Text, 0, 414, 0, 0, &D::m_Bemerkungen},
            {F::ShotType, "BI_AufnahmeArt", T::Object, 0, 427, 0, 10, &D::m_AufnahmeArt},
            {F::Medium, "BI_DigiMedium", T::Medium, 0, 434, 0, 0, &D::m_DigiMedium},
            {F::Duplicate, "BI_Duplikat", T::Object, 0, 425, 0, 8, &D::m_Duplikat},
            {F::None, "BI_Filmnummer", T::Text, 255, 0, 0, 0, &D::m_Filmnummer},
            {F::ExposureCorrection, "BI_KorrekturBelichtung", T::Object, 0, 429, 0, 13,
             &D::m_KorrekturBelichtung},
            {F::FlashCorrection, "BI_KorrekturBlitz", T::Object, 0, 874, 0, 14, &D::m_KorrekturBlitz},
            {F::ExposureProgram, "BI_PrgBelichtung", T::Object, 0, 875, 0, 11, &D::m_PrgBelichtung},
            {F::Tripod, "BI_Stativ", T::Object, 0, 423, 0, 6, &D::m_Stativ},
            {F::Original, "BI_TypOriginal", T::Object, 0, 873, 0, 9, &D::m_TypOriginal},
            {F::ShutterTimeChoice, "BI_ZeitBelichtung", T::Object, 0, 876, 0, 12, &D::m_ZeitBelichtung},
            {F::Accessory, "BI_Zubehoer1", T::Object, 0, 442, 0, 7, &D::m_Zubehoer1},
            {F::AspectRatio, "BI_Zubehoer2", T::Object, 0, 1063, 0, 21, &D::m_Zubehoer2},
            {F::None, "BI_Zubehoer3", T::Number, 0, 0, 0, 0, &D::m_Zubehoer3},
            {F::None, "BI_DatumCr", T::Date, 0, 0, 0, 0, &D::m_DatumCr},
            {F::None, "BI_DatumMod", T::Date, 0, 0, 0, 0, &D::m_DatumMod},
            {F::Processing, "BI_DigiWork", T::Object, 0, 439, 0, 15, &D::m_DigiWork},
            {F::ProcessingNote, "BI_WorkNote", T::Text, 255, 440, 0, 0, &D::m_WorkNote},
            {F::OnlineDatabase, "BI_DigiOnlineDB", T::YesNo, 0, 441, 0, 0, &D::m_DigiOnlineDB},
            {F::LocationReleased, "BI_Location", T::YesNo, 0, 672, 0, 0, &D::m_Location},
            {F::None, "BI_DigiFlip", T::Number, 0, 0, 0, 0, &D::m_DigiFlip},
            {F::None, "BI_DigiRotate", T::Number, 0, 0, 0, 0, &D::m_DigiRotate},
            {F::Place, "BI_Ort2", T::Text, 255, 369, 0, 0, &D::m_Ort2},
            {F::None, "BI_ImportNew", T::YesNo, 0, 0, 0, 0, &D::m_ImportNew},
            {F::None, "BI_DatumExact", T::Number, 0, 0, 0, 0, &D::m_DatumExact},
            {F::ImageFile, "BI_DigiFilePict", T::Text, 255, 436, 0, 0, &D::m_DigiFilePict},
            {F::CopyrightInfo, "BI_CopyrightInfo", T::Text, 255, 916, 0, 0, &D::m_CopyrightInfo},
            {F::CopyrightUrl, "BI_CopyrightURL", T::Text, 255, 917, 0, 0, &D::m_CopyrightURL},
            {F::Country, "BI_Country", T::Object, 0, 853, 855, 18, &D::m_Country},
            {F::Creator, "BI_Creator", T::Text, 255, 915, 0, 0, &D::m_Creator},
            {F::Date, "BI_Date", T::Date, 0, 368, 0, 0, &D::m_Date},
            {F::Direction, "BI_Direction", T::Object, 0, 857, 0, 20, &D::m_Direction},
            {F::DocumentName, "BI_DocumentName", T::Text, 255, 877, 0, 0, &D::m_DocumentName},
            {F::Iso, "BI_ISO", T::Number, 0, 948, 0, 0, &D::m_ISO},
            {F::None, "BI_Object", T::Number, 0, 0, 0, 0, &D::m_Object},
            {F::CoordinateX, "BI_PlaceCoordX", T::Decimal, 0, 879, 0, 0, &D::m_PlaceCoordX},
            {F::CoordinateY, "BI_PlaceCoordY", T::Decimal, 0, 880, 0, 0, &D::m_PlaceCoordY},
            {F::PlaceHeight, "BI_PlaceHeight", T::Decimal, 0, 881, 0, 0, &D::m_PlaceHeight},
            {F::State, "BI_State", T::Object, 0, 854, 856, 19, &D::m_State},
            {F::Time, "BI_Time", T::Time, 0, 883, 0, 0, &D::m_Time},
            {F::Title, "BI_Title", T::Text, 255, 878, 0, 0, &D::m_Title},
            {F::None, "BI_User1", T::Text, 255, 0, 0, 0, &D::m_User1},
            {F::None, "BI_User2", T::Text, 255, 0, 0, 0, &D::m_User2},
            {F::None, "BI_User3", T::Text, 255, 0, 0, 0, &D::m_User3},
            {F::ForSale, "BI_DigiShop", T::YesNo, 0, 930, 0, 0, &D::m_DigiShop},
            {F::PixelWidth, "BI_DigiPixBreite", T::Number, 0, 432, 0, 0, &D::m_DigiPixBreite},
            {F::PixelHeight, "BI_DigiPixHoehe", T::Number, 0, 433, 0, 0, &D::m_DigiPixHoehe},
            {F::None, "BI_EventPic", T::YesNo, 0, 0, 0, 0, &D::m_EventPic},
            {F::PriceClass, "BI_Preisklasse", T::Number, 0, 931, 0, 0, &D::m_Preisklasse},
            {F::Keywords, "", T::Keywords, 0, 872, 0, 0, none},
            {F::DigitalImage, "", T::Image, 0, 1058, 0, 0, none},
        };
    }
};

namespace {

const std::vector<CPictureField>& Rows() {
    // A local static is initialised once, even when several threads call first, and lives until
    // the program ends. The vector must not grow later: a reallocation would invalidate the
    // pointers in NumberOrder and those already handed to callers.
    static const std::vector<CPictureField> rows = CPictureFieldRows::Build();
    return rows;
}

const std::vector<const CPictureField*>& NumberOrder() {
    // The initialiser calls Rows, so the rows are complete before any pointer to them is taken,
    // and they are destroyed after this list.
    static const std::vector<const CPictureField*> order = [] {
        std::vector<const CPictureField*> numbered;
        // Rows numbered None are left out: many columns share that 0, so it could not identify one
        // of them.
        for (const CPictureField& field : Rows())
            if (field.number != EPictureField::None) numbered.push_back(&field);
        // Table order is not number order: BI_Ort2 is field 3 but stands far behind
        // BI_Beschreibung, field 4. ByNumber's binary search needs this sort, and field numbers
        // must be unique for it to find one definite row.
        std::sort(numbered.begin(), numbered.end(),
                  [](const CPictureField* a, const CPictureField* b) { return a->Number() < b->Number(); });
        return numbered;
    }();
    return order;
}

}  // namespace

QString CPictureField::DefaultElement() const {
    // Drops the three characters of "BI_", so "BI_Title" gives "Title". A new column with a
    // default must keep that prefix, or its element name is cut wrongly.
    return HasDefault() ? Column().mid(3) : QString();
}

namespace PictureFields {

std::span<const CPictureField> All() {
    return Rows();
}

std::span<const CPictureField* const> Numbered() {
    return NumberOrder();
}

// Takes a plain int, so numbers read from stored data can be looked up without first checking that
// the enum knows them.
const CPictureField* ByNumber(int number) {
    const auto& order = NumberOrder();
    const auto found =
        std::lower_bound(order.begin(), order.end(), number,
                         [](const CPictureField* field, int n) { return field->Number() < n; });
    // The search yields the first row whose number is not smaller, which need not be a match. For
    // 25 it stops at field 27, and the comparison turns that into nullptr; for 300 it reaches the
    // end, which must be tested before the pointer is read.
    return number > 0 && found != order.end() && (*found)->Number() == number ? *found : nullptr;
}

const CPictureField* ByColumn(const QString& column) {
    // The comparison is case-sensitive. Columns without a field number, such as "BI_Nr", are found
    // here although ByNumber cannot return them.
    for (const CPictureField& field : Rows())
        if (field.HasColumn() && column == QLatin1String(field.column)) return &field;
    return nullptr;
}

const CPictureField& Get(EPictureField field) {
    const CPictureField* row = ByNumber(static_cast<int>(field));
    // None and values cast from unused numbers, such as 25, throw here. Use ByNumber when a
    // missing field is an expected case.
    if (!row) throw std::invalid_argument("no picture field " + std::to_string(static_cast<int>(field)));
    return *row;
}

std::span<const CFieldCode> Codes(EPictureField field) {
    // The arrays are static because the returned span only points at them; automatic arrays would
    // be gone on return. Position is not the code: the second format entry has code 2 and the
    // third code 1, so a list index must be translated through the code member.
    static constexpr CFieldCode kFormats[] = {{0, 160}, {2, 162}, {1, 161}, {3, 836}};
    static constexpr CFieldCode kQualities[] = {{0, 225}, {1, 226}, {2, 227}, {3, 228}, {4, 229}};
    if (field == EPictureField::Format) return kFormats;
    if (field == EPictureField::Quality) return kQualities;
    return {};
}

}  // namespace PictureFields
}  // namespace zv
