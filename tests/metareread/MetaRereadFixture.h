#pragma once
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <memory>

#include "CRecBild.h"
#include "MetaFileBuilder.h"
#include "RecordingHub.h"

namespace zv::test {

// An archive with pictures whose image files the test writes.
class MetaRereadFixture : public ::testing::Test {
  protected:
    void SetUp() override;

    // Adds picture nr with number "P-<nr>" and the file (relative to the medium's folder when medium > 0).
    void AddPicture(int nr, const QString& file, int medium = 0, int rotate = 0,
                    const QString& description = QString());
    void AddMedium(int nr, const QString& path);
    // Writes a camera JPEG of the meta (or the bytes) into the test folder; its path.
    QString WriteCamera(const QString& name, const CameraMeta& meta, QSize size = QSize(64, 48));
    QString WriteBytes(const QString& name, const QByteArray& bytes);
    // The picture's row as stored.
    std::unique_ptr<CRecBild> Picture(int nr);
    // Number, name and parent of the object of that name and type; number 0 when there is none.
    struct Object {
        int nr = 0;
        int parent = 0;
    };
    Object FindObject(int type, const QString& name);
    // The keyword's number, 0 when there is none.
    int FindKeyword(const QString& name);
    int LinksOfPicture(int pictureNr);
    // Runs the re-read over the pictures and returns the log.
    QStringList Run(const QList<int>& pictures, const QList<int>& exifItems, const QList<int>& iptcItems,
                    bool overwrite = false, bool* completed = nullptr);

    QString m_db;
    QString m_folder;
    CRecordingHub m_hub;
};

}  // namespace zv::test
