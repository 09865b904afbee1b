#pragma once
#include <QHash>
#include <QString>

#include "COptions.h"
#include "CPictListRow.h"
#include "CViewerData.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

class ILoadProgress;

// Everything the viewer knows: the export's data file in memory, the viewer's folder, its options and the
// list's column model. Only the pictures' marks and the pictures' order change after loading.
class CZvData {
  public:
    void SetFolder(const QString& folder) { m_folder = folder; }
    const QString& GetFolder() const { return m_folder; }

    // Loads the data file: 0 when every section was read; 2 (cannot open), 4 (another kind), 21 (another
    // version) or the refusing section's code otherwise, keeping what was read before it. Options and
    // columns are read from the profile only after a complete load.
    int Load(const QString& path, ILoadProgress* progress, const CSettingsStore& store);
    // The same from an open device (the fuzz target).
    int Load(QIODevice& device, ILoadProgress* progress, const CSettingsStore& store);

    CDataBildLst& GetPictures() { return m_data.pictures; }
    const CDataBildLst& GetPictures() const { return m_data.pictures; }
    const CDataLnkBildStichwortLst& GetLinks() const { return m_data.pictureKeywordLinks; }
    const CDataContentLst& GetContents() const { return m_data.topicTree; }
    const CDataMediumLst& GetMedia() const { return m_data.media; }
    const CViewerData& GetData() const { return m_data; }
    const QString& GetInfoText() const { return m_data.infoText.GetText(); }
    // 0 CD-ROM export, 1 LAN export, -1 when none was read.
    int GetMode() const { return m_data.misc.GetMode(); }
    const QString& GetThumbFolder() const { return m_data.misc.GetFolder(); }

    COptions& GetOptions() { return m_options; }
    CPictListRow& GetColumnRows() { return m_columnRows; }

    // The first picture with that record number, or null.
    CDataBild* FindPicture(int nr) const { return m_pictureByNr.value(nr, nullptr); }
    // The first medium with the low 16 bits of nr, or null.
    const CDataMedium* FindMedium(int nr) const;

  private:
    int AfterReading(int result, ILoadProgress* progress, const CSettingsStore& store);
    void BuildIndexes();

    QString m_folder;
    CViewerData m_data;
    COptions m_options;
    CPictListRow m_columnRows;
    QHash<int, CDataBild*> m_pictureByNr;
    QHash<int, const CDataMedium*> m_mediumByNr;
};

}  // namespace zv::viewer
