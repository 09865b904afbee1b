#pragma once
#include "CBulkChangePage.h"

namespace zv {

// Bulk-change page "Beschreibung 2": remarks, document, recording kind, storage place, duplicates,
// releases, photographer and copyright.
class CDiaBildChangeAllg2 : public CBulkChangePage {
    Q_OBJECT
  public:
    CDiaBildChangeAllg2(CSqliteDatabase& db, QWidget* parent);

    bool Validate() override { return true; }
    void PutValues(CBildChangeValues& values) const override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
};

}  // namespace zv
