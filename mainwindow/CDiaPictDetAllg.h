#pragma once
#include <optional>
#include <vector>

#include "CPictDetPage.h"
#include "PictureFieldFormats.h"

namespace zv {

class CKeywordListPanel;
struct CKeywordChoice;

// Detail page "Beschreibung": place with country and state (or district and municipality), title,
// description, format, quality, original, direction, coordinates and height, and the picture's keywords.
class CDiaPictDetAllg : public CPictDetPage {
    Q_OBJECT
  public:
    // showCountryState 1: the pair of lists is country and state; 0: district and municipality.
    CDiaPictDetAllg(const QString& databasePath, int showCountryState, QWidget* parent);

    void LoadFromRecord(const CRecBild& record) override;
    void SaveToRecord(CRecBild& record) override;
    bool Validate() override;
    void ClearAfterNew(const CDataField& flags) override;
    void EnableControls(bool enable) override;
    void ReloadLists() override;

    void LoadKeywords(int pictureNr);
    // The numbers of the keywords in the assigned list.
    std::vector<qint32> AssignedKeywords() const;
    void OnKeywordAdded(const QString& name, int number);
    void OnKeywordRenamed(const QString& oldName, const QString& newName);
    void OnKeywordRemoved(const QString& name);

    CKeywordListPanel& Keywords() { return *m_keywords; }
    // The description as it is stored: without trailing line breaks.
    QString Description() const;

  protected:
    // The list of all keywords is a view on the panel's model.
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;
    void FillLists() override;
    void OnCommand(int id) override;

  private:
    void FillStateCombo(int country);
    void CountryChanged();
    void StateChanged();
    // Adds the keywords that "< H" or "< B" brought back.
    void TakeKeywords(const std::optional<CKeywordChoice>& choice, bool alwaysModified);

    int m_showCountryState;
    bool m_newKeywordPending = false;
    CKeywordListPanel* m_keywords;
    CShownNumber<double> m_coordX;
    CShownNumber<double> m_coordY;
    CShownNumber<double> m_height;
};

}  // namespace zv
