#pragma once
#include "CDialogBase.h"

namespace zv {

// The two runs over the whole archive behind a progress window: "Zuordnungen Stichwortbaum erzeugen"
// (build, prune, derive, after a question) and "Zuordnungen Stichwortbaum aufheben" (dissolve).
class CDiaDbBuildKeywordTree : public CDialogBase {
  public:
    enum class EKind { Build, Reset };
    CDiaDbBuildKeywordTree(EKind kind, const QString& databasePath, QWidget* parent = nullptr);

  protected:
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    void RunOperations();

    EKind m_kind;
    QString m_databasePath;
    bool m_running = false;
};

}  // namespace zv
