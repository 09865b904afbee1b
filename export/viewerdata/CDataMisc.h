#pragma once
#include <QString>
#include <cstdint>

#include "CDataBase.h"

namespace zv {

class CFileZv;

// The export's settings: its mode (0 CD-ROM, 1 LAN) and, in a LAN export, the thumbnail folder.
class CDataMisc : public CDataBase {
  public:
    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);

    std::int16_t GetMode() const { return m_mode; }
    void SetMode(std::int16_t mode) { m_mode = mode; }
    const QString& GetFolder() const { return m_folder; }
    void SetFolder(const QString& folder) { m_folder = folder; }

  private:
    std::int16_t m_mode = -1;
    QString m_folder;
};

// The info text of a CD-ROM export.
class CDataInfoText : public CDataBase {
  public:
    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);

    const QString& GetText() const { return m_text; }
    void SetText(const QString& text) { m_text = text; }

  private:
    QString m_text;
};

}  // namespace zv
