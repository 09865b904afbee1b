#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include "CDbConnection.h"
#include "CGdPictureImaging.h"
#include "COpCdromCopy.h"
#include "COpExportCdRom.h"
#include "CViewerData.h"
#include "CdromFixture.h"
#include "MetaFileBuilder.h"
#include "TestFiles.h"

namespace zv {
namespace {

using CdromIsoTest = test::CdromFixture;

QStringList Tree(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

int RunXorriso(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xorriso"), arguments);
    if (!process.waitForFinished(120000)) return -1;
    if (process.exitCode() != 0) ADD_FAILURE() << process.readAll().toStdString();
    return process.exitCode();
}

// Burnt as it is: packed into an ISO 9660 image with Rock Ridge and Joliet and extracted again, the export
// keeps every name the data file carries, long and non-ASCII ones included.
TEST_F(CdromIsoTest, EveryNameSurvivesAnIsoImage) {
    ASSERT_FALSE(QStandardPaths::findExecutable("xorriso").isEmpty())
        << "xorriso is installed by install-deps.sh";
    const QString longName = QStringLiteral(
        "Ein sehr langer Dateiname mit Umlauten äöü und ß, länger als jedes Joliet-Feld es erlaubt, "
        "2017.jpg");
    test::WriteFile(m_files + "/" + longName, test::BuildCameraJpeg({}, test::TestPixels(8, 8)));
    AddPicture(7, 0, m_files + "/" + longName);
    const QString viewer = MakeViewerFolder();

    CGdPictureImaging imaging;
    COpCdromCopy copy(m_path, imaging);
    std::vector<qint32> rows = Rows();
    rows.push_back(7);
    copy.SetPictureList(rows);
    copy.SetTargetFolder(m_target);
    ASSERT_TRUE(copy.CopyPictures());
    ASSERT_TRUE(copy.CopyViewerFiles(viewer));
    COpExportCdRom writer;
    writer.SetPictureList(rows);
    writer.SetFolder(m_target);
    CDbConnection connection(appData.GetConnectionString());
    ASSERT_TRUE(connection.Open());
    writer.CollectKeywords(connection);
    writer.CollectAliases(connection);
    ASSERT_EQ(writer.WriteDataFile(connection), COpExportCdRom::kDone);

    const QString image = test::MakeTempFolder("iso") + "/export.iso";
    ASSERT_EQ(
        RunXorriso({"-as", "mkisofs", "-R", "-J", "-joliet-long", "-V", "ZELVORIA", "-o", image, m_target}),
        0);
    const QString extracted = test::MakeTempFolder("extracted");
    ASSERT_EQ(RunXorriso({"-osirrox", "on", "-indev", image, "-extract", "/", extracted}), 0);

    EXPECT_EQ(Tree(extracted), Tree(m_target));
    // The data file read from the image names every picture; each copied one is there under that name.
    CViewerData data;
    ASSERT_EQ(ReadViewerData(extracted + "/bildcd.dat", data), kZvOk);
    QStringList named;
    for (T_ONode* node = data.pictures.GetHead(); node; node = node->GetNext())
        named << static_cast<const CDataBild*>(node)->GetPictureFile();
    EXPECT_EQ(named.size(), 7);
    EXPECT_TRUE(named.contains(longName));
    for (const QString& name : named) {
        // The pictures whose copy failed (missing file, missing medium) have a name but no file.
        if (name == "gone.jpg" || name == "lost.jpg") continue;
        EXPECT_EQ(test::ReadFile(extracted + "/pics/" + name), test::ReadFile(m_target + "/pics/" + name))
            << name.toStdString();
    }
}

}  // namespace
}  // namespace zv
