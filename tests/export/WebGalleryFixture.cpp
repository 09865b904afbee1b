/*
 * Sets up an archive database, a temporary gallery folder and one shared JPEG, and runs the HTML
 * export on them. Tests add picture rows first, then pass the picture numbers to RunGallery, and
 * afterwards read the result through Page and GalleryFile.
 */
#include "WebGalleryFixture.h"

#include <QDir>

#include "MetaFileBuilder.h"
#include "TestFiles.h"

namespace zv::test {

WebGalleryFixture::WebGalleryFixture() : ArchiveTest(QStringLiteral("gallery.db")) {}

void WebGalleryFixture::SetUp() {
    ArchiveTest::SetUp();
    m_gallery = MakeTempFolder(QStringLiteral("Galerie"));
    m_source = MakeTempFolder(QStringLiteral("files")) + QStringLiteral("/camera.jpg");
    WriteFile(m_source, BuildCameraJpeg(CameraMeta(), TestPixels(60, 40)));
    // Load comes before SetPath so that a path from the settings cannot replace the temporary
    // folder.
    m_option.Load(appData.GetSettingsStore());
    m_option.SetPath(m_gallery);
}

void WebGalleryFixture::AddPicture(int nr, const Picture& picture) {
    // A picture without a file of its own uses the shared JPEG, so a test need not create one.
    Exec(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Beschreibung, BI_Datum, BI_Format, "
        "BI_DigiMedium, "
        "BI_DigiFilePict, BI_DigiRotate) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?)",
        {nr, picture.number, picture.place, picture.description, picture.date, picture.format,
         picture.file.isEmpty() ? m_source : picture.file, picture.rotate});
}

std::vector<qint32> WebGalleryFixture::AddPictures(int count) {
    std::vector<qint32> list;
    for (int nr = 1; nr <= count; ++nr) {
        AddPicture(nr, {.number = QStringLiteral("P%1").arg(nr),
                        .place = QStringLiteral("Ort %1").arg(nr),
                        .description = QStringLiteral("Bild %1").arg(nr),
                        .date = QStringLiteral("%1.05.2021").arg(nr % 28 + 1, 2, 10, QLatin1Char('0'))});
        list.push_back(nr);
    }
    return list;
}

int WebGalleryFixture::RunGallery(const std::vector<qint32>& list,
                                  COpCreateHTMLOverview::IProgress* progress) {
    m_run = std::make_unique<COpCreateHTMLOverview>(m_path);
    // List and options are passed by address and must outlive the run.
    m_run->SetPictureList(&list);
    m_run->SetOption(&m_option);
    m_run->SetProgramFolder(QStringLiteral(ZV_PROGRAM_FOLDER));
    m_run->SetProgressWindow(progress);
    // A fixed year keeps the pages independent of the current date.
    m_run->SetYear(2024);
    return m_run->Run(m_imaging);
}

QByteArray WebGalleryFixture::Page(const QString& name) const {
    return ReadFile(GalleryFile(QStringLiteral("pages/") + name));
}

QString WebGalleryFixture::GalleryFile(const QString& relative) const {
    return QDir(m_gallery).filePath(relative);
}

}  // namespace zv::test
