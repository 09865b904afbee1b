/*
 * Resolves a field number to a string-table id and then to its text, with the label choice fixed
 * at construction.
 */
#include "CFieldName.h"

#include "CAppData.h"
#include "CStringTable.h"
#include "PictureFields.h"

namespace zv {

CFieldName::CFieldName() {
    if (CAppData* appData = CAppData::Installed())
        m_showCountryState = appData->GetOptionMisc().GetShowCountryState();
}

int CFieldName::NameId(std::uint32_t fieldNumber) const {
    // Bounding the unsigned number first keeps the cast to int from turning a huge value negative.
    const CPictureField* field =
        fieldNumber <= 255 ? PictureFields::ByNumber(static_cast<int>(fieldNumber)) : nullptr;
    if (!field) return 0;
    // The alternative label applies only when the choice is off and the field has one.
    return !m_showCountryState && field->otherNameId != 0 ? field->otherNameId : field->nameId;
}

QString& CFieldName::GetName(QString& out, std::uint32_t fieldNumber) const {
    out.clear();
    if (const int id = NameId(fieldNumber)) out = LoadString(id);
    return out;
}

QString CFieldName::GetName(std::uint32_t fieldNumber) const {
    QString name;
    return GetName(name, fieldNumber);
}

}  // namespace zv
