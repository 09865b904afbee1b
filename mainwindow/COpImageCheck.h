#pragma once
#include <QString>
#include <vector>

namespace zv {

// Checks that the image files of pictures exist: for each picture with a medium, a stored file name and
// a medium row, the file medium path + file name is looked for. Set up, then Run.
class COpImageCheck {
  public:
    explicit COpImageCheck(const QString& databasePath) : m_databasePath(databasePath) {}

    // Record numbers (BI_Nr) in list order.
    void SetPictureList(const std::vector<qint32>& pictures) { m_pictures = pictures; }
    // "Folgende Bilder wurden nicht gefunden:" and, for each missing file, "\n" and the picture's number.
    QString Run() const;

    // The file of a picture on a medium; "\" in stored paths counts as a separator.
    static QString FilePath(const QString& mediumPath, const QString& file);

  private:
    QString m_databasePath;
    std::vector<qint32> m_pictures;
};

}  // namespace zv
