#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>
#include <vector>

namespace zv {

class CSettingsStore;

// What the picture import dialog keeps between runs, in profile section "Import": read when the dialog
// opens, written by each run (never when the dialog closes).
class CImageImportSettings {
  public:
    // Reads every key, each missing one as its default. Keyword numbers for which isKeyword answers false
    // are left out.
    void Load(const CSettingsStore& store, const std::function<bool(qint32)>& isKeyword);
    void Save(CSettingsStore& store) const;

    QString folder;
    int medium = -1;
    QString dateText;
    QString timeText;
    QString dateNote;
    QString place;
    QString title;
    QString description;
    // The default keywords in list order.
    std::vector<qint32> keywords;
    // The file that was current, selected again when the dialog opens.
    QString fileName;
    int numbering = 0;
    QString nextNumber;
    QString prefix;
    bool showImage = true;
    int fileOperation = 1;
    bool hideImported = false;
    int quality = 0;
    bool online = true;
    // The checked keyword-tree entries, "|"-joined node numbers as the tree controls read and write them.
    QString keywordTree;
};

}  // namespace zv
