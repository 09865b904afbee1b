#pragma once
#include "CDialogBase.h"

namespace zv {

// "Bildmedium": creates a storage medium (number -1) or changes one. After OK the medium is stored,
// UM_RELOAD_MEDIA is posted, and GetMediumNr, GetName and GetPath give what was stored.
class CDiaMedium : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMedium(const QString& databasePath, QWidget* parent = nullptr);

    void SetMediumNr(qint16 nr) { m_nr = nr; }
    qint16 GetMediumNr() const { return m_nr; }
    QString GetName() const { return m_name; }
    QString GetPath() const { return m_path; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
    qint16 m_nr = -1;
    QString m_name;
    QString m_path;
};

}  // namespace zv
