#pragma once
#include <curl/curl.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

#include "FtpClock.h"

namespace zv {

class CCurlLibrary;
class CFtpDataRelay;
class COptionWeb;
class IWebRunProgress;

// The FTP client of the web transfer: one connection to the gallery's server, folder changes from the
// root, binary uploads with retries after a reconnection, and the context of the last failure for the
// run's closing message. Active mode; TLS when the server offers it (its certificate verified), plain
// only when it offers none. The password travels only to the server, never in a URL or the log.
// Blocking: the web transfer calls it on a worker thread; RequestCancel, from any thread, ends a request
// within kPollMs and every pause.
class COpFtpTransfer {
  public:
    enum : int {
        kOk = 0,
        kNoSession = 100,         // the client could not be set up
        kConnectFailed = 101,     // no connection or login (the last error says why)
        kNoRootFolder = 102,      // the server's current folder could not be read after connecting
        kUploadFailed = 103,      // the upload failed in every attempt, or the local file could not be read
        kNotConnected = 105,      // no connection when the upload began
        kFolderFailed = 106,      // a change of folder failed
        kLocalFileMissing = 107,  // the local file does not exist
    };
    static constexpr int kConnectAttempts = 3;
    static constexpr int kPutAttempts = 6;
    // The longest wait of a request between two turns of libcurl: it does not see a server's answer that
    // already sits decrypted in its TLS buffer and waits its poll out (about 1 s per upload inside
    // curl_easy_perform), and it is the longest a cancel request waits.
    static constexpr int kPollMs = 2;

    // Pauses through clock (none: sleeps that a cancel request ends).
    explicit COpFtpTransfer(IFtpClock* clock = nullptr);
    ~COpFtpTransfer();
    COpFtpTransfer(const COpFtpTransfer&) = delete;
    COpFtpTransfer& operator=(const COpFtpTransfer&) = delete;

    void SetAgent(const QString& agent) { m_agent = agent; }
    void SetServer(const QString& server) { m_server = server; }
    void SetPort(int port) { m_port = port; }
    void SetAccount(const QString& account) { m_account = account; }
    void SetPassword(const QString& password) { m_password = password; }
    // Server and account from the web settings; the password from there (the keyring's), else typed.
    void SetLogin(const COptionWeb& web, const QString& typedPassword);
    void SetConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    void SetDataSendTimeout(int ms) { m_sendTimeoutMs = ms; }
    void SetDataReceiveTimeout(int ms) { m_receiveTimeoutMs = ms; }
    // Certificates trusted besides the system's (a server with a certificate of its own).
    void SetTrustedCertificates(const QString& pemFile) { m_trustedCertificates = pemFile; }
    void SetProgress(IWebRunProgress* progress) { m_progress = progress; }
    void ResetFileCount() { m_fileNumber = 0; }
    // Ends the request at hand and the pauses between attempts; the step then fails (IsCancelled).
    void RequestCancel();
    bool IsCancelled() const { return m_cancelled; }

    int Connect();
    int SetCurrentDirectory(const QString& folder);
    // Whether the server lets us into folder (from the root), without pauses: kOk with exists set, or the
    // failure when the server could not be asked.
    int CheckFolder(const QString& folder, bool* exists);
    // A pause of the run's clock; false when a cancel request ended it.
    bool Pause(int ms) { return m_clock->Pause(ms) && !m_cancelled; }
    // The file keeps its name on the server unless remoteName gives another.
    int CopyFileToFtpServer(const QString& localPath, const QString& remoteName = QString());
    int Close();
    // The step, " / " and the sub-step when there is one, a line break and the last error.
    QString GetErrorText() const;

    int GetFileNumber() const { return m_fileNumber; }
    const QString& GetCurrentFolder() const { return m_currentFolder; }
    const QString& GetLastError() const { return m_lastError; }
    // True while the connection is encrypted.
    bool IsEncrypted() const { return m_curl != nullptr && m_encrypted; }

  private:
    // One request on the connection: into folder (absolute from the root when it begins with "/"), and
    // with upload the file put there under fileName.
    bool Perform(const QString& folder, const QString& fileName, QFile* upload);
    // The prepared request on the multi handle until it ends; libcurl's result.
    long RunTransfer();
    QString FailureText(int curlCode) const;
    QByteArray Url(const QString& folder, const QString& fileName) const;
    void Log(const QString& text) const;

    static size_t OnAnswer(char* data, size_t size, size_t count, void* self);
    static int OnTransferInfo(void* self, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal,
                              curl_off_t upNow);
    static curl_socket_t OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address);

    std::unique_ptr<CSleepingClock> m_ownClock;
    IFtpClock* m_clock;
    IWebRunProgress* m_progress = nullptr;
    const CCurlLibrary* m_lib = nullptr;  // loaded at the first connection
    CURL* m_curl = nullptr;
    CURLM* m_multi = nullptr;  // holds the connection between requests
    std::mutex m_multiMutex;   // m_multi's life against a wake-up from another thread

    QString m_agent;
    QString m_server;
    int m_port = 21;
    QString m_account;
    QString m_password;
    QString m_trustedCertificates;
    int m_connectTimeoutMs = 0;
    int m_sendTimeoutMs = 0;
    int m_receiveTimeoutMs = 0;

    QString m_lastError;
    int m_fileNumber = 0;
    QString m_step;
    QString m_subStep;
    QString m_currentFolder;
    QByteArray m_answers;     // what the server answered during the last request
    bool m_dataNext = false;  // the server named its data port: the next connection is the data connection
    std::unique_ptr<CFtpDataRelay> m_relay;  // of the request's encrypted data connection
    long m_lastCurlCode = 0;
    qint64 m_uploadSize = 0;  // of the file being sent; 0 between uploads
    int m_shownPerMille = -1;
    std::atomic<bool> m_cancelled{false};
    bool m_encrypted = false;
};

}  // namespace zv
