#pragma once
#include "CBulkChangePage.h"

namespace zv {

// Bulk-change page "Digital": the beginning of the image-file paths, the storage medium with a copy or
// move of the files, pixel size, web and shop flags, price class, aspect ratio and processing.
class CDiaBildChangeDigital : public CBulkChangePage {
    Q_OBJECT
  public:
    CDiaBildChangeDigital(CSqliteDatabase& db, QWidget* parent);

    bool Validate() override;
    void PutValues(CBildChangeValues& values) const override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    CBildChangeValues::EFileOperation FileOperation() const;
};

}  // namespace zv
