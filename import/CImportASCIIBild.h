#pragma once
#include <memory>

#include "CImportASCIIBase.h"

namespace zv {

class CRecBild;

// Pictures from a separated-text file of the earlier kind: one picture per line, its number, date text,
// place and description. A new number becomes a new picture (created today); a known one is changed only
// with overwrite, keeping its dates. Values are cut to their column lengths, lines without a number are
// skipped.
class CImportASCIIBild : public CImportASCIIBase {
  public:
    explicit CImportASCIIBild(const QString& databasePath);
    ~CImportASCIIBild() override;

  protected:
    void OpenTables() override;
    void CloseTables() override;
    LineResult ImportLine(CFileSDF& file, bool overwrite) override;

  private:
    std::unique_ptr<CRecBild> m_pictures;
    qint32 m_today = 0;
};

}  // namespace zv
