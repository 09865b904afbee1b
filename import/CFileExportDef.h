#pragma once
#include "CDefinitionFile.h"

namespace zv {

// The export definition file: the chosen field numbers joined by "#".
class CFileExportDef : public CDefinitionFile {
  public:
    CFileExportDef() : CDefinitionFile(kExport) {}
};

}  // namespace zv
