#pragma once
#include <QString>

namespace zv {

class CFormBild;
class CSettingsStore;

// "Metadaten aus Bilddateien...": the metadata re-read on the marked or all pictures of the window; an
// empty list ends silently. After an import the rows and the current picture are read again.
void RunPictureMetadataImport(CFormBild& form, CSettingsStore& settings, const QString& databasePath);

}  // namespace zv
