#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "CThreadThumbLoadWork.h"

namespace zv {

// A tile with its caption, the picture's number (BI_Nummer).
struct CThumbTileRow {
    CThumbTile tile;
    QString caption;
};

// Where a navigation command of the light table leads: the tile to select (-1: none moves) and whether
// the navigation message is posted.
struct CThumbStep {
    int index = -1;
    bool post = false;
};

enum class ThumbNavigation { First, Last, Next, Previous, Forward10, Back10 };

// The light table's reading of the archive (UI thread): the tiles of a list and stored orientations.
class CThumbTiles {
  public:
    explicit CThumbTiles(const QString& databasePath) : m_databasePath(databasePath) {}
    virtual ~CThumbTiles() = default;

    // Picture-list rows by BI_Nr: a row whose picture is gone gets no tile.
    std::vector<CThumbTileRow> FromPictures(const std::vector<qint32>& pictureNrs) const;
    // Folder rows by LBF_Nr, each through its link to the picture: a link whose picture is gone keeps a
    // blank tile without caption.
    std::vector<CThumbTileRow> FromFolderLinks(const std::vector<qint32>& linkNrs) const;
    // BI_DigiRotate and BI_DigiFlip of a picture; nothing when it is gone.
    std::optional<CRotationFlip> StoredOrientation(qint32 pictureNr) const;

    // The navigation of the light table over count tiles with selected the selected tile (-1: none).
    static CThumbStep Navigate(ThumbNavigation step, int count, int selected);

  private:
    QString m_databasePath;
};

}  // namespace zv
