#pragma once
#include <QString>
#include <cstdint>

namespace zv {

// Display names of the picture field numbers (1..59 and 255). The numbers are stored in the data-field
// table, report templates, search criteria and import and export definitions, so they never change.
// Make one where names are needed: the location-label choice is read when it is constructed.
class CFieldName {
  public:
    // Reads the location-label choice from the miscellaneous settings of the installed application
    // data; without application data the choice is on.
    CFieldName();
    // Non-zero: fields 51 and 52 are labelled state and country, zero: municipality and district.
    explicit CFieldName(std::int32_t showCountryState) : m_showCountryState(showCountryState) {}
    virtual ~CFieldName() = default;

    // The name of a field number; the empty text for numbers without one.
    QString& GetName(QString& out, std::uint32_t fieldNumber) const;
    QString GetName(std::uint32_t fieldNumber) const;

    // The string-table id of a field number's name; 0 when it has none.
    int NameId(std::uint32_t fieldNumber) const;

  private:
    std::int32_t m_showCountryState = 1;
};

}  // namespace zv
