#pragma once
#include "CDefinitionFile.h"

namespace zv {

// The import definition file: the column mapping's text form.
class CFileImportDef : public CDefinitionFile {
  public:
    CFileImportDef() : CDefinitionFile(kImport) {}
};

}  // namespace zv
