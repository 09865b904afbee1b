/*
 * Runs a Python FTP server as a child process and gives a test its port, its folder and its record
 * of events. The constructor blocks until the child has printed its first line, has ended or the
 * time limit is over. A failed start leaves the port at 0 and a text in m_error, so a test looks
 * at StartError before it connects. Events polls a file in the temporary folder that the child is
 * told to write.
 */
#include "FtpTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace zv::test {

namespace {
constexpr int kStartMs = 15000;
constexpr int kEventWaitMs = 5000;
}  // namespace

CFtpTestServer::CFtpTestServer(Options options) {
    const QString python = QStringLiteral(ZV_FTP_PYTHON);
    if (python.isEmpty()) {
        m_error =
            QStringLiteral("no Python with pyftpdlib was found at configure time (scripts/install-deps.sh)");
        return;
    }
    // The folder is made before the start because its path goes to the server as --root.
    QDir(m_folder.path()).mkpath(QStringLiteral("root"));
    QStringList arguments = {QStringLiteral(ZV_FTP_SERVER_SCRIPT),
                             QStringLiteral("--root"),
                             Root(),
                             QStringLiteral("--user"),
                             QLatin1String(kUser),
                             QStringLiteral("--password"),
                             QLatin1String(kPassword),
                             QStringLiteral("--events"),
                             m_folder.filePath(QStringLiteral("events.txt")),
                             QStringLiteral("--refuse"),
                             QString::number(options.refuseUploads)};
    // tlsRequired alone is enough: it passes --tls with the certificate folder as well as
    // --tls-required.
    if (options.tls || options.tlsRequired) {
        arguments << QStringLiteral("--tls") << m_folder.path();
    }
    if (options.tlsRequired) {
        arguments << QStringLiteral("--tls-required");
    }
    // The whole list is replaced, so a misbehaving server gets only its mode: the account, TLS and
    // refusal options have no effect on it.
    if (options.misbehaviour != nullptr) {
        arguments = QStringList{QStringLiteral(ZV_FTP_HOSTILE_SCRIPT), QStringLiteral("--mode"),
                                QLatin1String(options.misbehaviour)};
    }
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(python, arguments);
    QElapsedTimer timer;
    timer.start();
    QByteArray out;
    // The line can arrive in pieces, so output is gathered up to a line break. Waits of 100 ms let
    // the loop notice a child that has ended long before kStartMs is over.
    while (!out.contains('\n') && timer.elapsed() < kStartMs && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(100);
        out += m_process.readAllStandardOutput();
    }
    // "PORT 2121" gives 2121; text that is not a number gives 0 and so ends in the error below.
    if (out.startsWith("PORT ")) {
        m_port = out.mid(5).trimmed().toInt();
    }
    if (m_port <= 0) {
        m_error = QStringLiteral("the FTP test server did not start: ") +
                  QString::fromUtf8(m_process.readAllStandardError());
    }
}

CFtpTestServer::~CFtpTestServer() {
    if (m_process.state() != QProcess::NotRunning) {
        // Closing the child's standard input asks it to end by itself; it is killed only if it
        // still runs three seconds later.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QStringList CFtpTestServer::Events(const QString& prefix, int count) const {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile file(m_folder.filePath(QStringLiteral("events.txt")));
        QStringList lines;
        if (file.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        const qsizetype matching =
            prefix.isEmpty()
                ? lines.size()
                : lines.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(prefix)))
                      .size();
        // All lines are returned, not just the matching ones, and also after the time limit, so
        // the caller must check what it got. With count 0 the first reading is returned without
        // waiting.
        if (matching >= count || timer.elapsed() > kEventWaitMs) {
            return lines;
        }
        QThread::msleep(20);
    }
}

}  // namespace zv::test
