/*
 * Builds the surroundings of an import test and reads back what the run left there. SetUp creates
 * the archive, takes a connection to it and makes three folders; the writers then put files, media
 * and keywords in place. Input and Options turn that state into arguments, and Run hands them to a
 * new operation. Picture, CountOf and LinksOf query the same archive, so calls that check an
 * import belong after Run.
 */
#include "ImageImportFixture.h"

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CSqliteStatement.h"
#include "TestFiles.h"

namespace zv::test {

void ImageImportFixture::SetUp() {
    m_db = NewArchive();
    m_connection = CConnectionRegistry::ForPath(m_db);
    m_folder = MakeTempFolder(QStringLiteral("card"));
    m_mediumFolder = MakeTempFolder(QStringLiteral("medium"));
    m_thumbFolder = MakeTempFolder(QStringLiteral("thumbs"));
    for (int flag = 0; flag < COptionExif::kFlagCount; ++flag)
        m_exif.Set(static_cast<COptionExif::Flag>(flag), 1);
    m_digital.SetAutoDim(1);
    m_digital.SetAutoFormat(1);
    m_thumb.SetFolder(m_thumbFolder);
    m_thumb.SetOn(1);
    m_thumb.SetSize(16);
    // These two settings pad running numbers with zeros to six digits: 7 with the prefix X becomes
    // X000007.
    m_bildNr.SetNull(1);
    m_bildNr.SetLen(6);
}

void ImageImportFixture::TearDown() {
    m_connection.reset();
}

QString ImageImportFixture::WriteCamera(const QString& name, const CameraMeta& meta, QSize size) {
    return WriteBytes(name, BuildCameraJpeg(meta, TestPixels(size.width(), size.height())));
}

QString ImageImportFixture::WriteBytes(const QString& name, const QByteArray& bytes) {
    QString path = m_folder + u'/' + name;
    WriteFile(path, bytes);
    return path;
}

void ImageImportFixture::AddMedium(int nr, const QString& path) {
    ExecSql(*m_connection, QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Path) VALUES (?, ?)"),
            {nr, path});
}

void ImageImportFixture::AddKeyword(int nr, const QString& name) {
    ExecSql(*m_connection, QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"),
            {nr, name});
}

// Keeps the order of the names, so a test may reach its n-th file as files[n] to set a rotation.
CImageImportInput ImageImportFixture::Input(const QStringList& names) const {
    CImageImportInput input;
    input.folder = m_folder;
    input.medium = 0;
    for (const QString& name : names) input.files.push_back({name, true, 0});
    return input;
}

// The options point at members of the fixture, so an operation made from them must not outlive it.
COpImageImport::COptions ImageImportFixture::Options() {
    COpImageImport::COptions options;
    options.digital = &m_digital;
    options.exif = &m_exif;
    options.defaults = &m_defaults;
    options.bildNr = &m_bildNr;
    options.thumb = &m_thumb;
    options.threads = m_threads;
    return options;
}

COpImageImport::CResult ImageImportFixture::Run(const CImageImportInput& input,
                                                COpImageImport::StepCallback step) {
    COpImageImport run(m_db, Options());
    run.SetStepCallback(std::move(step));
    return run.Run(input);
}

// A missing number is a non-fatal failure: the test goes on, and the caller still gets a record,
// never null.
std::unique_ptr<CRecBild> ImageImportFixture::Picture(const QString& number) {
    auto picture = std::make_unique<CRecBild>(m_db);
    picture->Open();
    EXPECT_TRUE(!picture->IsTableEmpty() && picture->SeekNummer(number)) << number.toStdString();
    return picture;
}

// A query without a row gives -1, which no COUNT(*) can return.
int ImageImportFixture::CountOf(const QString& sql) {
    CSqliteStatement statement = Query(*m_connection, sql);
    return statement.Step() ? statement.ColumnInt(0) : -1;
}

QStringList ImageImportFixture::LinksOf(int pictureNr) {
    CSqliteStatement statement =
        Query(*m_connection,
              QStringLiteral("SELECT LBS_StichwortNr, LBS_Typ FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ? "
                             "ORDER BY LBS_StichwortNr"),
              {pictureNr});
    QStringList links;
    while (statement.Step())
        links << QStringLiteral("%1:%2").arg(statement.ColumnInt(0)).arg(statement.ColumnInt(1));
    return links;
}

}  // namespace zv::test
