#include "CFieldName.h"

#include "CAppData.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

// String-table ids by field number; 0 = no name (25 and 26 are retired numbers).
constexpr int kNameIds[60] = {
    0,   367, 882, 369, 370, 417, 418, 405, 406, 407,   // 0..9
    408, 409, 410, 411, 165, 412, 872, 414, 415, 416,   // 10..19
    425, 873, 427, 423, 442, 0,   0,   874, 875, 429,   // 20..29
    876, 432, 433, 434, 0,   436, 0,   0,   0,   439,   // 30..39
    440, 441, 672, 877, 878, 368, 883, 857, 879, 880,   // 40..49
    881, 0,   0,   915, 916, 917, 930, 931, 948, 1063,  // 50..59
};
constexpr std::uint32_t kFieldDigitalImage = 255;

}  // namespace

CFieldName::CFieldName() {
    if (CAppData* appData = CAppData::Installed())
        m_showCountryState = appData->GetOptionMisc().GetShowCountryState();
}

int CFieldName::NameId(std::uint32_t fieldNumber) const {
    if (fieldNumber == 51) return m_showCountryState ? 854 : 856;
    if (fieldNumber == 52) return m_showCountryState ? 853 : 855;
    if (fieldNumber == kFieldDigitalImage) return Str::FieldDigitalImage;
    return fieldNumber < std::size(kNameIds) ? kNameIds[fieldNumber] : 0;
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
