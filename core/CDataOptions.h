#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// The two picture folders of the folder window. Section "Options".
class CDataOptions {
  public:
    CDataOptions() = default;
    virtual ~CDataOptions() = default;

    // Both return 0.
    int Load(const CSettingsStore& store);
    int Save(CSettingsStore& store) const;

    QString GetPathPic1() const { return m_pathPic1; }
    void SetPathPic1(const QString& value) { m_pathPic1 = value; }
    QString GetPathPic2() const { return m_pathPic2; }
    void SetPathPic2(const QString& value) { m_pathPic2 = value; }

  private:
    QString m_pathPic1;
    QString m_pathPic2;
};

}  // namespace zv
