#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "PictureObjectTypes.h"

namespace zv {

// The object types of Tbl_Objekt that the object window offers, in the order of the type table.
inline constexpr std::array<int, 19> kObjectTypes = {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                     11, 12, 13, 14, 15, 18, 19, 20, 21};

// The display name of an object type; empty for a type without one. Types 18 and 19 are named by the
// "ShowCountryState" flag ("Land" / "Bundesland, Kanton" when on, "Amtsbezirk" / "Gemeinde" when off)
// and have no name without the flag (no application data).
QString ObjectTypeLabel(int type, std::optional<int> showCountryState);

// The Tbl_Bild columns that hold objects of the type (BI_Kamera for type 4, ...); none for other types.
QStringList ObjectTypeColumns(int type);

}  // namespace zv
