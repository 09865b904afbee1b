/*
 * Maps object types to display names and to the picture columns that hold them.
 */
#include "ObjectTypes.h"

#include <utility>

#include "CStringTable.h"
#include "PictureFields.h"
#include "StringIds.h"

namespace zv {

QString ObjectTypeLabel(int type, std::optional<int> showCountryState) {
    // Pairs of object type and string number: type 4 loads string 149.
    static constexpr std::pair<int, int> kLabels[] = {
        {1, 151},  {2, 148},  {3, 152},  {4, 149},  {5, 150},  {6, 423},  {7, 424},  {8, 425},   {9, 426},
        {10, 427}, {11, 430}, {12, 428}, {13, 429}, {14, 431}, {15, 455}, {20, 857}, {21, 1063},
    };
    // These two types have no row in the table, because their names depend on the flag; without it
    // the name stays empty.
    if (type == kObjectTypeCountry || type == kObjectTypeState) {
        if (!showCountryState) return QString();
        const bool places = *showCountryState != 0;
        if (type == kObjectTypeCountry) return LoadString(places ? Str::TypeCountry : Str::TypeDistrict);
        return LoadString(places ? Str::TypeState : Str::TypeMunicipality);
    }
    for (const auto& [number, text] : kLabels)
        if (number == type) return LoadString(text);
    return QString();
}

QStringList ObjectTypeColumns(int type) {
    QStringList columns;
    // Fields without a column are skipped, and the result keeps the order of the field list.
    for (const CPictureField& field : PictureFields::All())
        if (field.objectType == type && field.HasColumn()) columns << field.Column();
    return columns;
}

}  // namespace zv
