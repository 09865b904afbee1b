#pragma once
#include "CDialogBase.h"

namespace zv {

// "Bildordner neu/bearbeiten": creates a picture folder (number -1) or changes a folder's name and
// description. After OK the folder is stored and GetFolderNr gives its number.
class CDiaFolder : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaFolder(const QString& databasePath, QWidget* parent = nullptr);

    void SetFolderNr(qint32 nr) { m_nr = nr; }
    qint32 GetFolderNr() const { return m_nr; }
    QString GetName() const { return m_name; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QString m_databasePath;
    qint32 m_nr = -1;
    QString m_name;
    QString m_description;
};

}  // namespace zv
