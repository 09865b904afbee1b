#pragma once
#include <memory>

#include "CIntervalGate.h"
#include "IBackupProgress.h"

namespace zv {

class CDiaStatus;

// The two-bar progress window of a backup or restore, shown from Begin to End. Ranges and texts show at
// once and let window messages run; the positions, reported every few records, show and let messages run
// only once a few milliseconds have passed, so that a fast run is not slowed by its window.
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
    void ShowPositionsWhenDue();

    std::unique_ptr<CDiaStatus> m_window;
    CIntervalGate m_due;
    int m_totalPos = 0;
    int m_partPos = 0;
};

}  // namespace zv
