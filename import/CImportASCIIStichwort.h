#pragma once
#include <memory>

#include "CImportASCIIBase.h"

namespace zv {

class CRecStichwort;

// Keywords from a separated-text file of the earlier kind: one name per line. A new name gets the highest
// keyword number + 1; a known one is written again only with overwrite. Names are trimmed and cut to the
// column's length, empty ones skipped.
class CImportASCIIStichwort : public CImportASCIIBase {
  public:
    explicit CImportASCIIStichwort(const QString& databasePath);
    ~CImportASCIIStichwort() override;

  protected:
    void OpenTables() override;
    void CloseTables() override;
    LineResult ImportLine(CFileSDF& file, bool overwrite) override;

  private:
    std::unique_ptr<CRecStichwort> m_keywords;
};

}  // namespace zv
