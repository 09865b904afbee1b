/*
 * Builds a small archive ready for a web transfer: three online pictures, a user who reaches the
 * second one through a keyword, and gallery settings that point to an FTP server on this machine.
 * SetUp makes the image files before the rows that name them and sends the log to a file of its
 * own, which TearDown lets go again. The other functions make the folders on the test server and
 * read back what it stored, what lies in a folder and what was logged.
 */
#include "WebTransferFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>

#include "CLogFile.h"
#include "FtpTestServer.h"
#include "MetaFileBuilder.h"
#include "TestFiles.h"

namespace zv::test {

WebTransferFixture::WebTransferFixture()
    : ArchiveTest(QStringLiteral("web.db"), std::make_unique<FakePasswordVault>()) {}

void WebTransferFixture::SetUp() {
    ArchiveTest::SetUp();
    // The constructor gave the vault away to the base class, so m_vault only points to it and must
    // not be deleted.
    m_vault = dynamic_cast<FakePasswordVault*>(&appData.GetPasswordVault());
    m_files = MakeTempFolder("files");
    // Only the path is put together; the folder "webtransfer" is not created here.
    m_work = MakeTempFolder("cache") + "/webtransfer";
    m_log = MakeTempFolder("log") + "/logfile.txt";
    // The log is one object for the whole process. The path is set before Clear, so that Clear
    // works on this test's file.
    CLogFile::GetInstance().SetPath(m_log);
    CLogFile::GetInstance().Clear();
    Exec("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', ?)", {m_files + "/medium"});
    ASSERT_TRUE(QDir().mkpath(m_files + "/medium"));
    ASSERT_TRUE(TestPixels(64, 48).save(m_files + "/one.jpg", "JPEG"));
    ASSERT_TRUE(TestPixels(48, 64).save(m_files + "/two.jpg", "JPEG"));
    ASSERT_TRUE(TestPixels(30, 20).save(m_files + "/medium/three.jpg", "JPEG"));
    AddPicture(1, "W-1", 0, m_files + "/one.jpg");
    AddPicture(2, "W-2", 0, m_files + "/two.jpg", true);
    // Picture 3 lies on medium 1 and has just a file name, to be found below the medium's ME_Path.
    // Pictures 1 and 2 have medium 0 and a full path.
    AddPicture(3, "W-3", 1, "three.jpg");
    // W-2 is reached by a web user through a keyword: the preparation makes it an event picture.
    Exec("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (7, 'Hochzeit')");
    Exec("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (2, 7)");
    Exec("INSERT INTO Tbl_User (US_Nr, US_Account, US_Password) VALUES (1, 'gast', 'Gast-Pw')");
    Exec("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) VALUES (1, 7)");
    for (COptionWebImage* options : {&m_thumbs, &m_detail}) {
        options->SetCreate(1);
        options->ImageParams().signOn = 0;
    }
    m_web.SetFtpServer("127.0.0.1");
    m_web.SetFtpAccount(CFtpTestServer::kUser);
    // MakeServerFolders uses the same names "gallery" and "events"; change them together.
    m_web.SetFtpRootFolder("gallery");
    m_web.SetFtpRootEventPic("events");
}

void WebTransferFixture::TearDown() {
    CLogFile::GetInstance().SetPath(QString());
}

// BI_DigiOnlineDB is fixed at 1, so each picture added this way is online.
void WebTransferFixture::AddPicture(int nr, const QString& number, int medium, const QString& file,
                                    bool event) {
    Exec(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict, BI_EventPic, "
        "BI_DigiOnlineDB) "
        "VALUES (?, ?, ?, ?, ?, 1)",
        {nr, number, medium, file, event ? 1 : 0});
}

void WebTransferFixture::MakeServerFolders(const CFtpTestServer& server, bool withSqlImport) {
    const QDir root(server.Root());
    for (const char* folder :
         {"gallery/pic_small", "gallery/pic_large", "events/pic_small", "events/pic_large"})
        root.mkpath(QLatin1String(folder));
    // Left out unless asked for, so a test can also meet a server without this folder.
    if (withSqlImport) root.mkpath(QStringLiteral("gallery/sqlimport"));
}

QStringList WebTransferFixture::Arrived(const CFtpTestServer& server, int expected) {
    QStringList files;
    for (const QString& line : server.Events(QStringLiteral("STORED "), expected)) {
        if (!line.startsWith(QStringLiteral("STORED "))) continue;
        // Takes what stands between "STORED " (7 characters) and the last blank, so names may
        // contain blanks: in "STORED a b.jpg 120" the last blank is at 14, which gives 7
        // characters, "a b.jpg".
        files << line.mid(7, line.lastIndexOf(QLatin1Char(' ')) - 7);
    }
    return files;
}

QStringList WebTransferFixture::Tree(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted to be comparable. Empty folders do not
    // appear in it.
    files.sort();
    return files;
}

QString WebTransferFixture::Log() const {
    return QString::fromUtf8(ReadFile(m_log));
}

}  // namespace zv::test
