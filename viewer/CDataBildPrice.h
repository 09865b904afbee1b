#pragma once
#include <QString>

#include "CDataBase.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

// The requester's address for a price request, read from section "Misc" of the viewer's profile; the
// viewer never writes it (an export's maker may put it there).
class CDataBildPrice : public CDataBase {
  public:
    // Each key missing from the profile gives an empty text.
    void Load(const CSettingsStore& store);

    const QString& GetCompany() const { return m_company; }
    const QString& GetName() const { return m_name; }
    const QString& GetAddress() const { return m_address; }
    const QString& GetPlace() const { return m_place; }
    const QString& GetPhone() const { return m_phone; }
    const QString& GetEMail() const { return m_eMail; }

  private:
    QString m_company;
    QString m_name;
    QString m_address;
    QString m_place;  // country, postcode and place
    QString m_phone;
    QString m_eMail;
};

}  // namespace zv::viewer
