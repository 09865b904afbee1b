#pragma once
#include <QString>
#include <memory>

namespace zv {

class CDiaStatus;

// The two-bar progress window of a backup or restore, or nothing when none is shown. Every call also
// lets window messages run.
class CBackupProgress {
  public:
    explicit CBackupProgress(bool show);
    ~CBackupProgress();
    CBackupProgress(const CBackupProgress&) = delete;
    CBackupProgress& operator=(const CBackupProgress&) = delete;

    void SetTotal(int range, int pos, int textId);
    void SetTotalPos(int pos);
    void SetPart(int range, int textId);
    void SetPartText(int textId);
    void SetPartPos(int pos);

  private:
    std::unique_ptr<CDiaStatus> m_window;
};

}  // namespace zv
