#include "CSingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace zv {

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kWaitMs = 2000;

}  // namespace

CSingleInstance::CSingleInstance(const QString& baseName) {
    // One name per user and profile folder, so that tests with their own profiles do not meet.
    const QString profile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray hash =
        QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    m_serverName = baseName + QLatin1Char('-') + qEnvironmentVariable("USER") + QLatin1Char('-') +
                   QString::fromLatin1(hash);
}

CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::ActivateRunningInstance() {
    {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(kWaitMs)) {
            socket.write(kShowRequest);
            socket.waitForBytesWritten(kWaitMs);
            socket.disconnectFromServer();
            return false;
        }
    }
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // A socket left behind by an instance that ended without cleaning up.
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (socket->readAll().contains(kShowRequest.trimmed()) && m_showHandler) m_showHandler();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        if (socket->bytesAvailable() > 0) readRequest();
    }
}

}  // namespace zv
