#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "FtpClock.h"

namespace zv {

class CGdPictureImaging;
class COpFtpTransfer;
class COptionWeb;
class COptionWebImage;
class CSqliteDatabase;
class IWebRunProgress;

// The web transfer run: prepares the archive, makes the thumbnails and detail images of the listed
// pictures in the working folder, writes the data sets and "data.zip", then sends it all by FTP to the
// gallery's server or copies it into a folder. No widgets: the page shows the progress and the closing
// text. A failing step ends the run; what was sent or copied before stays in the target.
class COpWebTransfer {
  public:
    // Codes of the run besides those of the FTP transfer (100 to 107) and of the image transformation
    // (1000 and up); 1 and 2 are the data sets'.
    enum : int {
        kOk = 0,
        kFolderMissingOnServer = 302,  // "sqlimport" is not on the server
        kCopyFailed = 500,             // a file could not be copied into the target folder
        kWorkFolderRefused = 510,      // the working folder cannot be used
        kDatabaseNotOpened = 511,
        kZipFailed = 512,
        kPasswordNotGiven = 513,  // the password question was cancelled
    };
    static constexpr int kThumbnailSize = 175;
    static constexpr int kDetailSize = 400;

    COpWebTransfer(QString databasePath, QString connectionString, const COptionWeb& web,
                   const COptionWebImage& thumbs, const COptionWebImage& detail, CGdPictureImaging& imaging);
    ~COpWebTransfer();
    COpWebTransfer(const COpWebTransfer&) = delete;
    COpWebTransfer& operator=(const COpWebTransfer&) = delete;

    // Record numbers (BI_Nr) in the window's order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    void SetWorkFolder(const QString& root) { m_root = root; }
    void SetProgress(IWebRunProgress* progress) { m_progress = progress; }
    // Today's year for the watermark's %J.
    void SetYear(int year) { m_year = year; }
    // Asked when the web settings hold no password; nothing: the user cancelled.
    void SetPasswordRequest(std::function<std::optional<QString>()> request) {
        m_askPassword = std::move(request);
    }
    // The server's port and its own certificates (a test server); the waits between upload attempts.
    void SetFtpPort(int port) { m_port = port; }
    void SetTrustedCertificates(const QString& pemFile) { m_trustedCertificates = pemFile; }
    void SetFtpClock(IFtpClock* clock) { m_clock = clock; }

    // The whole run; the code of the step that ended it, 0 when all went. Engine errors are thrown.
    int Run();
    // Ends the run where it may stop: after the picture at hand, between uploads, in the waits.
    void RequestCancel();
    bool IsRunning() const { return m_running; }
    // The closing message of the last run.
    QString ResultText(int code) const;
    // Pictures whose image file is missing: "<number>: <file>", not made and not sent.
    const QStringList& MissingSources() const { return m_missing; }

  private:
    struct Picture;

    std::vector<Picture> ReadPictures() const;
    QString LocalImage(const QString& folder, const Picture& picture) const;
    int CreateImages(const COptionWebImage& options, const QString& folder, int size);
    int CreateDataFiles(const QString& textPath, const QString& xmlFolder);
    // The password (asked when none is held) and the settings of the connection.
    int PrepareFtp();
    // Connects and checks the folders the run sends into, naming every missing one.
    int CheckServer(bool thumbs, bool detail, bool data);
    // work on the FTP worker thread, its reports passed to the page.
    int OffThread(const std::function<int()>& work);
    // The pictures to send, in the window's order, read before the uploads leave this thread.
    std::vector<Picture> PicturesToSend() const;
    // The uploads of the run (on the worker thread).
    int SendAll(bool thumbs, bool detail, bool data, const QString& textPath,
                const std::vector<Picture>& pictures);
    int UploadImages(const QString& folder, bool events, const std::vector<Picture>& pictures);
    int UploadDatabaseFiles(const QString& textPath);
    int UploadFile(const QString& localPath, const QString& remoteName = QString());
    int CopyImages(const QString& folder, bool events);
    int CopyDatabaseFiles(const QString& textPath);
    // Replaces target by a copy of source, whole or not at all.
    int CopyFile(const QString& source, const QString& target);
    void Status(int stringId);
    void StepTotal();
    static void Log(const QString& text);

    QString m_databasePath;
    QString m_connectionString;
    const COptionWeb& m_web;
    const COptionWebImage& m_thumbs;
    const COptionWebImage& m_detail;
    CGdPictureImaging& m_imaging;
    std::vector<qint32> m_pictures;
    QString m_root;
    IWebRunProgress* m_progress = nullptr;
    int m_year = 0;
    std::function<std::optional<QString>()> m_askPassword;
    int m_port = 21;
    QString m_trustedCertificates;
    IFtpClock* m_clock = nullptr;

    bool m_running = false;
    std::unique_ptr<COpFtpTransfer> m_ftp;
    bool m_ftpUsed = false;
    QString m_detailText;  // what the failing step said about itself
    QStringList m_missing;
    QSet<qint32> m_skipped;  // no image made in this run: not sent either
};

}  // namespace zv
