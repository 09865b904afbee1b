#pragma once
#include "CDialogBase.h"

namespace zv {

class COptionBildNr;
class COptionRenameFile;
class CSettingsStore;

// "Dateien umbenennen": the folder, prefix, first number, sort order and numbering of a rename run
// (COpRenameFiles). "Umbenennen" checks them, runs, says what could not be renamed and saves section
// "RenameFile"; the dialog stays open for the next run, which goes on from the next number.
class CDiaRenameFile : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaRenameFile(CSettingsStore& store, QWidget* parent = nullptr);

    void SetOptionBildNr(const COptionBildNr* option) { m_optionBildNr = option; }
    void SetOptionRenameFile(COptionRenameFile* option) { m_optionRenameFile = option; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    void OnRename();
    void EnableNumberControls();
    int SortOrder() const;
    // Shows a refusal and puts the focus on the control concerned.
    void Refuse(int textId, const QString& caption, unsigned icon, int control);

    CSettingsStore& m_store;
    const COptionBildNr* m_optionBildNr = nullptr;
    COptionRenameFile* m_optionRenameFile = nullptr;
};

// The failure list of a rename run.
class CDiaFileRenameMsg : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaFileRenameMsg(QWidget* parent = nullptr);
    void SetText(const QString& text) { m_text = text; }

  protected:
    bool OnInitDialog() override;

  private:
    QString m_text;
};

}  // namespace zv
