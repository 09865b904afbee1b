#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "CFolderRows.h"

namespace zv {

class CDataFolder;
class CSqliteDatabase;

// The picture folders in the archive: "Tbl_Folder" and the links of pictures to folders
// ("Tbl_LnkBildFolder"), as the folder window reads and changes them.
class CFolderStore {
  public:
    struct Folder {
        qint32 nr = 0;
        QString name;
    };

    explicit CFolderStore(const QString& databasePath);

    // Every folder but "Main" (number 0), by number.
    std::vector<Folder> Folders() const;
    // Copies the folder's row into folder; false (and the number -1) when there is none.
    bool ReadFolder(qint32 nr, CDataFolder* folder) const;
    // The rows of the folder's links in their order, leaving out links whose picture is gone; with
    // onlyNew only pictures marked as new. rowAdded is called after each row with the rows so far.
    std::vector<CFolderRow> LoadRows(qint32 folder, bool onlyNew,
                                     const std::function<void(int)>& rowAdded = {}) const;
    // Links each listed picture that exists to the folder, in list order and one transaction. Returns a
    // row per new link: the picture's number, its title with every line break as two blanks, the link.
    std::vector<CFolderRow> AddLinks(qint32 folder, const std::vector<qint32>& pictures);
    void DeleteLinks(const std::vector<qint32>& links);
    // Stores the order of the listed links. Links of the folder that the list does not show (a filter
    // hides them) keep their places; the listed ones fill the other places in list order.
    void SaveOrder(qint32 folder, const std::vector<qint32>& listedLinks);
    // Deletes the folder and its links.
    void DeleteFolder(qint32 folder);
    void SaveSlideShowSettings(const CDataFolder& folder);
    // The pictures of the links in the given order; links that are gone are left out.
    std::vector<qint32> PicturesOf(const std::vector<qint32>& links) const;
    // The stored title of the link's picture; false when the link or the picture is gone.
    bool TitleOf(qint32 link, QString* title) const;

  private:
    std::shared_ptr<CSqliteDatabase> m_db;
};

}  // namespace zv
