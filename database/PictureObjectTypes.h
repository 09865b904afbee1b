#pragma once
#include <QtGlobal>

namespace zv {

// The Tbl_Objekt types (OB_Typ) that a picture's file metadata names: camera, exposure program, country
// and state.
inline constexpr qint16 kObjectTypeCamera = 4;
inline constexpr qint16 kObjectTypeProgram = 11;
inline constexpr qint16 kObjectTypeCountry = 18;
inline constexpr qint16 kObjectTypeState = 19;

// What a text taken from a file's metadata is cut to: an object name, a keyword, a picture's text column.
inline constexpr int kObjectNameLength = 100;
inline constexpr int kKeywordNameLength = 50;
inline constexpr int kPictureTextLength = 255;

}  // namespace zv
