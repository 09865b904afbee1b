#pragma once
#include "CBulkChangePage.h"

namespace zv {

// Bulk-change page "Einstellungen": camera and exposure data, creation date and the new-picture flag.
class CDiaBildChangeTech : public CBulkChangePage {
    Q_OBJECT
  public:
    CDiaBildChangeTech(CSqliteDatabase& db, QWidget* parent);

    bool Validate() override;
    void PutValues(CBildChangeValues& values) const override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
};

}  // namespace zv
