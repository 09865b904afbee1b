#pragma once
#include <QString>
#include <functional>
#include <vector>

namespace zv {

class CSqliteDatabase;

// Deletes pictures with everything that points to them: folder links, keyword, keyword-tree, web-user and
// picture-picture links and the record, all pictures of a command in one transaction, so that no link is
// left for the next picture that gets the number. After the commit the removed folder links are reported,
// then each picture's image file goes by the rule of the digital-picture options and its thumbnail is
// removed (a failed delete reports nothing and leaves every file in place). Set up, then Run with the
// pictures of one delete command: an answer "Ja alle" or "Nein alle" holds for the rest of the command.
class COpPictureDelete {
  public:
    enum ImageFileRule { kNeverDelete = 0, kAskFirst = 1, kAlwaysDelete = 2 };

    explicit COpPictureDelete(CSqliteDatabase& db);

    void SetImageFileRule(int rule) { m_rule = rule; }
    void SetThumbnailFolder(const QString& folder) { m_thumbnailFolder = folder; }
    // Told the folder-link number LBF_Nr of every removed folder link, after the commit.
    void SetFolderLinkRemoved(std::function<void(int)> callback) {
        m_folderLinkRemoved = std::move(callback);
    }
    // Told before an image file is deleted (the image window lets go of it).
    void SetReleaseImageFile(std::function<void()> callback) { m_releaseImageFile = std::move(callback); }
    // Asks whether the image file at the path is to be deleted: 1 "Ja", 2 "Ja alle", 3 "Nein",
    // 4 "Nein alle", 0 closed.
    void SetAskDeleteFile(std::function<int(const QString&)> ask) { m_askDeleteFile = std::move(ask); }
    // Told the number of listed pictures handled so far, after each one's records are gone, and again
    // with all of them while the search index of many pictures is brought up to date (inside the
    // transaction: the callback must not touch the database; it may pump, user input and commands wait).
    void SetProgress(std::function<void(int)> callback) { m_progress = std::move(callback); }

    // Deletes the listed pictures; returns how many existed (those that do not are passed over).
    int Run(const std::vector<qint32>& pictureNrs);
    // As Run, but the records go on a connection of its own on a thread of its own, so that a delete of
    // many pictures holds up the caller's window for no longer than its own steps: until they are gone,
    // waiting is called here every few milliseconds with the number of pictures handled so far (a
    // progress window paints; nothing may write to the archive meanwhile). Inside a transaction of the
    // caller's connection the records go on this thread, in that transaction, waiting called per picture.
    int RunAside(const std::vector<qint32>& pictureNrs, const std::function<void(int)>& waiting);

    struct CDeletedPicture {
        int nr = 0;
        int medium = 0;
        QString file;
        std::vector<int> folderLinks;  // LBF_Nr, in folder order
    };
    // The two halves of Run, for a caller whose own transaction holds the delete: the records (inside the
    // caller's transaction when there is one), and after the caller's commit the files.
    std::vector<CDeletedPicture> DeleteRecords(const std::vector<qint32>& pictureNrs);
    void RemoveFiles(const std::vector<CDeletedPicture>& deleted);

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
    std::function<void(int)> m_progress;
};

}  // namespace zv
