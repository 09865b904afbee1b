#pragma once
#include <QString>
#include <functional>

namespace zv {

class CSqliteDatabase;

// Deletes pictures with everything that points to them: folder links (each one reported first), keyword,
// keyword-tree, web-user and picture-picture links and the record, in one transaction per picture, so
// that no link is left for the next picture that gets the number. Afterwards the image file goes by the
// rule of the digital-picture options and the thumbnail is removed. Set up, then Run once per picture of
// one delete command: an answer "Ja alle" or "Nein alle" holds for the rest of the command.
class COpPictureDelete {
  public:
    enum ImageFileRule { kNeverDelete = 0, kAskFirst = 1, kAlwaysDelete = 2 };

    explicit COpPictureDelete(CSqliteDatabase& db);

    void SetImageFileRule(int rule) { m_rule = rule; }
    void SetThumbnailFolder(const QString& folder) { m_thumbnailFolder = folder; }
    // Told the folder-link number LBF_Nr of every folder link before it is removed.
    void SetFolderLinkRemoved(std::function<void(int)> callback) {
        m_folderLinkRemoved = std::move(callback);
    }
    // Told before an image file is deleted (the image window lets go of it).
    void SetReleaseImageFile(std::function<void()> callback) { m_releaseImageFile = std::move(callback); }
    // Asks whether the image file at the path is to be deleted: 1 "Ja", 2 "Ja alle", 3 "Nein",
    // 4 "Nein alle", 0 closed.
    void SetAskDeleteFile(std::function<int(const QString&)> ask) { m_askDeleteFile = std::move(ask); }

    // Deletes the picture; false when it does not exist (nothing is changed then).
    bool Run(int pictureNr);

  private:
    void DeleteImageFile(int medium, const QString& file);
    void DeleteThumbnail(int pictureNr) const;

    CSqliteDatabase& m_db;
    int m_rule = kNeverDelete;
    int m_answer = -1;
    QString m_thumbnailFolder;
    std::function<void(int)> m_folderLinkRemoved;
    std::function<void()> m_releaseImageFile;
    std::function<int(const QString&)> m_askDeleteFile;
};

}  // namespace zv
