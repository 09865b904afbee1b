#pragma once
#include <QString>
#include <optional>

namespace zv {

// How a field type of the professional search takes its value and turns into a condition.
enum class ESearchKind {
    Object,      // an object of Tbl_Objekt of the type's object type, chosen from a list
    Format,      // fixed list "Hoch", "Quadrat", "Quer", "Panorama"
    Quality,     // fixed list of five grades
    Keyword,     // a keyword, tested through the picture-keyword links
    Medium,      // a storage medium
    YesNo,       // "Ja" (0) or "Nein" (1)
    PriceClass,  // 1 to 10
    QuotedText,  // compared as text with the chosen operation
    Integer,
    Decimal,
    Area,  // picture area in megapixels, from width and height
    Date,  // day number
    Time,  // seconds of the day
    Text,  // contained in the column, ignoring case
};

struct CSearchFieldType {
    int nameId;  // string of the name
    ESearchKind kind;
    const char* column;  // the Tbl_Bild column; empty for keywords and the area
    int objectType;      // OB_Typ of the objects of an object kind, else 0
};

inline constexpr int kSearchFieldTypeCount = 57;
inline constexpr int kSearchTypeKeyword = 7;

// The field type t (0 to 56); null for any other number.
const CSearchFieldType* SearchFieldType(int type);
// The name the lists show; types 46 and 47 are named by "ShowCountryState" (off without a value).
QString SearchFieldTypeName(int type, std::optional<int> showCountryState);

bool IsListKind(ESearchKind kind);
// Kinds whose typed value must not be empty and is checked as a number, date or time.
bool IsCheckedValueKind(ESearchKind kind);
// Whether the criterion dialog offers all six comparison operations for the type (else only "=").
bool OffersAllOperations(int type);

}  // namespace zv
