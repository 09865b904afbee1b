#pragma once
#include <QString>
#include <memory>

#include "CIntervalGate.h"

namespace zv {

class CDiaStatus;

// The two-bar progress window of a backup or restore, or nothing when none is shown. Ranges and texts
// show at once and let window messages run; the positions, set per few records, show and let messages
// run only once a few milliseconds have passed, so that a fast run is not slowed by its window.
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
    void ShowPositionsWhenDue();

    std::unique_ptr<CDiaStatus> m_window;
    CIntervalGate m_due;
    int m_totalPos = 0;
    int m_partPos = 0;
};

}  // namespace zv
