#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "ArchiveTest.h"
#include "CGdPictureImaging.h"
#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "FakePasswordVault.h"
#include "FtpClock.h"

namespace zv::test {

class CFtpTestServer;

// An archive of three pictures with image files (W-2 an event picture, W-3 on a medium) for the web
// transfer, the run's settings (thumbnails, detail images and data sets on, FTP to "gallery" with event
// pictures to "events", watermark off) and its working folder.
class WebTransferFixture : public ArchiveTest {
  protected:
    WebTransferFixture();
    void SetUp() override;
    void TearDown() override;

    void AddPicture(int nr, const QString& number, int medium, const QString& file, bool event = false);
    // The server's folders of the gallery: "gallery" with pic_small, pic_large and (withSqlImport)
    // sqlimport, and "events" with pic_small and pic_large.
    static void MakeServerFolders(const CFtpTestServer& server, bool withSqlImport = true);
    // The files that arrived on the server, in order ("/gallery/pic_small/W-1.jpg", ...).
    static QStringList Arrived(const CFtpTestServer& server, int expected);
    // Every file below folder, relative, sorted.
    static QStringList Tree(const QString& folder);
    QString Log() const;

    FakePasswordVault* m_vault = nullptr;  // the application data's
    // The window's list: W-3, W-2, W-1.
    std::vector<qint32> m_pictures{3, 2, 1};
    QString m_files;
    QString m_work;
    QString m_log;
    COptionWeb m_web;
    COptionWebImage m_thumbs;
    COptionWebImage m_detail;
    CGdPictureImaging m_imaging;
};

// Pauses that do not wait.
class CNoWaitClock : public IFtpClock {
  public:
    bool Pause(int) override { return true; }
};

}  // namespace zv::test
