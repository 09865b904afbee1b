#pragma once
#include "CDialogBase.h"
#include "VolumeSpace.h"

namespace zv {

// Joins the pieces of a volume backup back into the backup file, volume by volume. Ends with IDOK when
// the last piece is in, with IDCANCEL when the user stopped or a file failed (the failure is shown; the
// backup file that stood there stays).
class CDiaRestore : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaRestore(QWidget* parent = nullptr);

    void SetFilePath(const QString& path);
    void SetSourcePath(const QString& folder);
    // Stands in for the system's free-space query (tests); it tells whether a volume is there.
    void SetFreeSpaceQuery(FreeSpaceQuery query) { m_freeSpace = std::move(query); }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    bool MakeVolumeReady();
    // Waits for the marker of volume; false when the user cancels. length: the whole file's length
    // when the marker holds it, else -1.
    bool WaitForVolume(int volume, qint64* length);
    void OnStart();
    // Shows and logs that path could not be used (the system's reason) and ends with IDCANCEL.
    void Fail(const QString& path, const QString& reason);

    QString m_targetPath;
    QString m_fileName;
    QString m_source;
    FreeSpaceQuery m_freeSpace = QueryFreeSpace;
};

}  // namespace zv
