#pragma once

namespace zv {

// The object types of Tbl_Objekt that code names (the picture field table holds every field's type),
// and the lengths of the catalog's names, for the runs that fill the catalog from image files.
inline constexpr int kObjectTypeCamera = 4;
inline constexpr int kObjectTypeProgram = 11;
inline constexpr int kObjectTypeCountry = 18;
inline constexpr int kObjectTypeState = 19;

// Characters an object's name (OB_Name), a keyword (ST_Name) and a picture's text columns hold.
inline constexpr int kObjectNameLength = 100;
inline constexpr int kKeywordNameLength = 50;
inline constexpr int kPictureTextLength = 255;

}  // namespace zv
