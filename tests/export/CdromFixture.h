#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "ArchiveTest.h"

namespace zv::test {

// An archive with pictures whose files the test makes: one turned a quarter (40 x 20 pixels on disk),
// two with the same file name in different folders, one whose file is missing, one in a format that can
// be read but not written (WebP), one on a medium that has no row, and a number without a picture row.
class CdromFixture : public ArchiveTest {
  protected:
    CdromFixture();
    void SetUp() override;

    void AddPicture(int nr, int medium, const QString& file, int rotate = 0, const QString& creator = {});
    // The window's rows: every picture above, the missing row 99 among them.
    std::vector<qint32> Rows() const { return {1, 2, 3, 4, 5, 6, 99}; }
    // The viewer's bundle: a program file and a help page in a sub-folder.
    QString MakeViewerFolder();

    QString m_files;   // the pictures' files
    QString m_target;  // the export's target folder
};

}  // namespace zv::test
