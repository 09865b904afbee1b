#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "ImageImportInput.h"

namespace zv {

class CSettingsStore;

// What the picture import dialog keeps between runs, in profile section "Import": read when the dialog
// opens, written by each run (never when the dialog closes).
class CImageImportSettings {
  public:
    // Reads every key, each missing one as its default (no medium chosen, files kept in place, online).
    // Keyword numbers for which isKeyword answers false are left out.
    void Load(const CSettingsStore& store, const std::function<bool(qint32)>& isKeyword);
    void Save(CSettingsStore& store) const;

    // The choices a run is made of (the file entries are not kept).
    CImageImportInput choices;
    // The file that was current, selected again when the dialog opens.
    QString fileName;
    bool showImage = true;
    bool hideImported = false;
};

}  // namespace zv
