#pragma once
#include "COpImageImport.h"

class QWidget;

namespace zv {

// The run as the import dialog starts it: a progress window with "Abbrechen" over parent, messages pumped
// between files so that the button can be pressed, then the report dialog when a line was collected.
COpImageImport::CResult RunImageImportWithProgress(COpImageImport& run, const CImageImportInput& input,
                                                   QWidget* parent);

}  // namespace zv
