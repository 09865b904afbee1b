#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "CDataDefault.h"
#include "COpImageImport.h"
#include "COptionBildNr.h"
#include "COptionDigital.h"
#include "COptionExif.h"
#include "COptionThumb.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "ImageImportInput.h"
#include "MetaFileBuilder.h"
#include "RecordingHub.h"

namespace zv::test {

// An empty archive, a folder of camera files the test writes, a medium folder and the import's options
// (every metadata flag, size and format on, thumbnails into their own folder).
class ImageImportFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a camera JPEG of the meta into the source folder; its path.
    QString WriteCamera(const QString& name, const CameraMeta& meta = CameraMeta(),
                        QSize size = QSize(48, 32));
    QString WriteBytes(const QString& name, const QByteArray& bytes);
    void AddMedium(int nr, const QString& path);
    void AddKeyword(int nr, const QString& name);
    // An input over the named files of the source folder, all checked, without medium.
    CImageImportInput Input(const QStringList& names) const;
    COpImageImport::CResult Run(const CImageImportInput& input, COpImageImport::StepCallback step = {});
    // The options of the fixture, for an operation the test makes itself.
    COpImageImport::COptions Options();

    // The row of the picture number; fails the test when there is none.
    std::unique_ptr<CRecBild> Picture(const QString& number);
    int CountOf(const QString& sql);
    // The keyword links of the picture as "keyword:type", in keyword order.
    QStringList LinksOf(int pictureNr);

    QString m_db;
    std::shared_ptr<CSqliteDatabase> m_connection;
    QString m_folder;
    QString m_mediumFolder;
    QString m_thumbFolder;
    CRecordingHub m_hub;
    COptionDigital m_digital;
    COptionExif m_exif;
    COptionBildNr m_bildNr;
    COptionThumb m_thumb;
    CDataDefault m_defaults;
    // Reading threads of the runs; 0: one per core.
    int m_threads = 0;
};

}  // namespace zv::test
