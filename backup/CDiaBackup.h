#pragma once
#include "CDialogBase.h"
#include "VolumeSpace.h"

namespace zv {

// Copies the backup file onto as many volumes (folders or mount points) as it needs: each volume gets
// one piece under the file's own name and a marker file "DISKID<n>.TXT" that holds the file's length.
// Ends with IDOK when every piece was written, with IDCANCEL when the user stopped or a file failed (the
// failure is shown).
class CDiaBackup : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaBackup(QWidget* parent = nullptr);

    void SetFilePath(const QString& path);
    void SetTargetPath(const QString& folder);
    // Stands in for the system's free-space query (tests).
    void SetFreeSpaceQuery(FreeSpaceQuery query) { m_freeSpace = std::move(query); }
    qint64 VolumeCount() const { return m_volumeCount; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    // Asks for a volume until one with room is there; false when the user cancels.
    bool MakeVolumeReady();
    void OnStart();
    // Shows and logs that path could not be used (the system's reason) and ends with IDCANCEL.
    void Fail(const QString& path, const QString& reason);

    QString m_sourcePath;
    QString m_fileName;
    QString m_target;
    FreeSpaceQuery m_freeSpace = QueryFreeSpace;
    qint64 m_freeBytes = 0;
    qint64 m_length = 0;
    qint64 m_volumeCount = 0;
};

}  // namespace zv
