#pragma once
#include <QString>
#include <QtGlobal>
#include <span>
#include <variant>

namespace zv {

class CDataDefault;

// The picture field numbers. They are stored in the data-field table, report templates, search criteria
// and import and export definitions, so they never change. 25, 26, 34 and 36 to 38 are not in use.
enum class EPictureField : int {
    None = 0,
    Number = 1,
    DateNote = 2,
    Place = 3,
    Description = 4,
    Format = 5,
    Quality = 6,
    Camera = 7,
    Lens = 8,
    FocalLength = 9,
    Aperture = 10,
    ShutterTime = 11,
    Film = 12,
    Flash = 13,
    Filter = 14,
    Correction = 15,
    Keywords = 16,
    Remarks = 17,
    Storage = 18,
    ModelReleased = 19,
    Duplicate = 20,
    Original = 21,
    ShotType = 22,
    Tripod = 23,
    Accessory = 24,
    FlashCorrection = 27,
    ExposureProgram = 28,
    ExposureCorrection = 29,
    ShutterTimeChoice = 30,
    PixelWidth = 31,
    PixelHeight = 32,
    Medium = 33,
    ImageFile = 35,
    Processing = 39,
    ProcessingNote = 40,
    OnlineDatabase = 41,
    LocationReleased = 42,
    DocumentName = 43,
    Title = 44,
    Date = 45,
    Time = 46,
    Direction = 47,
    CoordinateX = 48,
    CoordinateY = 49,
    PlaceHeight = 50,
    State = 51,
    Country = 52,
    Creator = 53,
    CopyrightInfo = 54,
    CopyrightUrl = 55,
    ForSale = 56,
    PriceClass = 57,
    Iso = 58,
    AspectRatio = 59,
    DigitalImage = 255,
};

// What a picture field holds.
enum class EPictureFieldType {
    Text,      // free text
    Number,    // whole number
    Decimal,   // floating-point number
    YesNo,     // 0 or 1
    Date,      // day number (T_ODate); -1 or 0 none
    Time,      // seconds of the day; -1 none
    Code,      // code of a fixed list (format, quality)
    Object,    // OB_Nummer of an object of the field's object type
    Medium,    // ME_Nr of a storage medium; 0 none
    Keywords,  // the picture's links to keywords; no column
    Image,     // the image of the picture's file; no column
};

// The CDataDefault member that holds a field's default value; monostate when the field has none.
using PictureDefaultMember =
    std::variant<std::monostate, QString CDataDefault::*, qint16 CDataDefault::*, qint32 CDataDefault::*,
                 bool CDataDefault::*, double CDataDefault::*>;

// One row of the picture field table: a column of Tbl_Bild or a field without a column.
struct CPictureField {
    EPictureField number;  // None for a column that has no field number
    const char* column;    // "BI_..." of Tbl_Bild; empty for keywords and the image
    EPictureFieldType type;
    int textLimit;    // characters a text column holds; 0 for no limit and for other types
    int nameId;       // string id of the field's name; 0 for none
    int otherNameId;  // the name when the location-label choice is off; 0 when it does not change
    int objectType;   // OB_Typ of an object field; 0 otherwise
    PictureDefaultMember defaultMember;

    int Number() const { return static_cast<int>(number); }
    QString Column() const { return QString::fromLatin1(column); }
    bool HasColumn() const { return *column != '\0'; }
    bool HasDefault() const { return !std::holds_alternative<std::monostate>(defaultMember); }
    // The CDataDefault element ("BildDefault.xml") of the field: the column without "BI_"; empty when the
    // field has no default.
    QString DefaultElement() const;
};

// An entry of a code field's fixed list: the stored code and the string id of its text.
struct CFieldCode {
    int code;
    int textId;
};

// The picture field table: which column, type, length, name and default value each picture field has.
// Search, import, export, reports, the picture window and the bulk change read it.
namespace PictureFields {

// Every row: the columns of Tbl_Bild in column order, then the fields without a column.
std::span<const CPictureField> All();
// The rows that have a field number, in ascending number order.
std::span<const CPictureField* const> Numbered();
// The row of a field number or of a column ("BI_Title"); nullptr when there is none.
const CPictureField* ByNumber(int number);
const CPictureField* ByColumn(const QString& column);
// The row of a field of the enum (every enumerator but None has one).
const CPictureField& Get(EPictureField field);
// The fixed list of a code field (format, quality) in the order the lists show it; empty for other fields.
std::span<const CFieldCode> Codes(EPictureField field);

}  // namespace PictureFields
}  // namespace zv
