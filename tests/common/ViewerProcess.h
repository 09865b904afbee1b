#pragma once
#include <QString>
#include <QStringList>

namespace zv::test {

// Takes every write permission from a folder and all below it while it lives, as on a CD; gives the owner
// the right back at the end, so that the test's temporary folder can go.
class CReadOnlyFolder {
  public:
    explicit CReadOnlyFolder(QString folder);
    ~CReadOnlyFolder();
    CReadOnlyFolder(const CReadOnlyFolder&) = delete;
    CReadOnlyFolder& operator=(const CReadOnlyFolder&) = delete;

  private:
    QString m_folder;
};
// The paths below a folder, relative to it, with their sizes, sorted.
QStringList FileListing(const QString& folder);

// Starts the viewer program on the offscreen platform with home as HOME (no XDG folders of the test) and
// its report switch, waits for it and returns the report's lines; a failure is in *error.
QStringList RunViewerForReport(const QString& program, const QString& home, QString* error);

}  // namespace zv::test
