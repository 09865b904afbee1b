#pragma once
#include <QString>

#include "COpTextImport.h"
#include "ITextImportRun.h"

class QWidget;

namespace zv {

// The text import run of the wizard: COpTextImport over the archive, asking the existing-number question
// (669) in a box over parent.
class CTextImportRun : public ITextImportRun {
  public:
    CTextImportRun(const QString& databasePath, const CKvImportOption& option, const COptionBildNr& bildNr,
                   QWidget* parent);

    int Run(const StepCallback& step) override;

  private:
    COpTextImport m_op;
    QWidget* m_parent;
};

}  // namespace zv
