#pragma once
#include <memory>

#include "IBackupProgress.h"

namespace zv {

class CDiaStatus;

// The two-bar progress window of a backup or restore, shown from Begin to End. Every report that moves
// a bar also lets window messages run.
class CBackupProgress : public IBackupProgress {
  public:
    CBackupProgress();
    ~CBackupProgress() override;
    CBackupProgress(const CBackupProgress&) = delete;
    CBackupProgress& operator=(const CBackupProgress&) = delete;

    void Begin() override;
    void End() override;
    void SetTotal(int range, int pos, int textId) override;
    void SetTotalPos(int pos) override;
    void SetPart(int range, int textId) override;
    void SetPartText(int textId) override;
    void SetPartPos(int pos) override;

  private:
    std::unique_ptr<CDiaStatus> m_window;
};

}  // namespace zv
