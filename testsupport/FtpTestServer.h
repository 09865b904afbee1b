#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zv::test {

// A real FTP server on 127.0.0.1 for the test that makes it (FtpTestServer.py over a stock pyftpdlib, run
// by the interpreter found at configure time): one account, a temporary root, plain, with TLS offered or
// with TLS required, and a certificate of its own; it can refuse the first uploads. Or, with misbehaviour,
// FtpHostileServer.py in that mode ("silent", "longline", "cut"). Stopped when destroyed.
class CFtpTestServer {
  public:
    struct Options {
        bool tls = false;
        int refuseUploads = 0;  // -1: every upload
        bool tlsRequired = false;
        const char* misbehaviour = nullptr;
    };
    static constexpr const char* kUser = "gallery";
    static constexpr const char* kPassword = "Pw-9f3kQx";

    explicit CFtpTestServer(Options options);
    ~CFtpTestServer();
    CFtpTestServer(const CFtpTestServer&) = delete;
    CFtpTestServer& operator=(const CFtpTestServer&) = delete;

    // Empty when the server listens; else why not.
    const QString& StartError() const { return m_error; }
    int Port() const { return m_port; }
    QString Root() const { return m_folder.filePath(QStringLiteral("root")); }
    // The server's certificate (PEM) when it offers TLS.
    QString Certificate() const { return m_folder.filePath(QStringLiteral("server.pem")); }
    // The server's record of logins and uploads ("LOGIN gallery tls=1", "STOR /a/b tls=1 prot=1",
    // "REFUSED /a/b", "STORED /a/b 1999"), once count lines that begin with prefix are there (or after a
    // few seconds).
    QStringList Events(const QString& prefix = QString(), int count = 0) const;

  private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

}  // namespace zv::test
