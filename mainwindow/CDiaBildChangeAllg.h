#pragma once
#include <optional>

#include "CBulkChangePage.h"
#include "DlgCDiaBildChangeAllg.h"

namespace zv {

class CKeywordListPanel;
struct CKeywordChoice;

// Bulk-change page "Beschreibung": date, time, place, title, description, format, quality, origin,
// direction and coordinates, and the keywords to add to or remove from every picture.
class CDiaBildChangeAllg : public CBulkChangePage {
    Q_OBJECT
  public:
    CDiaBildChangeAllg(CSqliteDatabase& db, QWidget* parent);

    bool Validate() override;
    void PutValues(CBildChangeValues& values) const override;

    bool IsDateSelected() const { return IsChecked(DlgCDiaBildChangeAllg::CheckDatum); }
    bool IsPlaceSelected() const { return IsChecked(DlgCDiaBildChangeAllg::CheckOrt); }
    bool IsDescriptionSelected() const { return IsChecked(DlgCDiaBildChangeAllg::CheckBeschreibung); }

  protected:
    // The list of all keywords is a view on the panel's model.
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void PrepareCountryAndState();
    // Puts the keywords that "< H" or "< B" brought back into the list of keywords to change.
    void TakeKeywords(const std::optional<CKeywordChoice>& choice);
    // Trims the edit's text in place and returns it.
    QString TrimmedText(int editId);

    // Country and state (objects of types 18 and 19), or district and municipality: the general option
    // read when the page is made; country and state without application data.
    bool m_showCountryState = true;
    CKeywordListPanel* m_keywords = nullptr;
};

}  // namespace zv
