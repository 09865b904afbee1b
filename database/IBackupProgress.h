#pragma once

namespace zv {

// What a backup or restore reports while it runs: a total bar over the tables and a part bar within
// one; text ids are string-table ids. The window that shows it lives above the database.
class IBackupProgress {
  public:
    virtual ~IBackupProgress() = default;

    // The operation's reporting starts and ends; End follows every Begin, also when an error is raised.
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void SetTotal(int range, int pos, int textId) = 0;
    virtual void SetTotalPos(int pos) = 0;
    virtual void SetPart(int range, int textId) = 0;
    virtual void SetPartText(int textId) = 0;
    virtual void SetPartPos(int pos) = 0;
};

}  // namespace zv
