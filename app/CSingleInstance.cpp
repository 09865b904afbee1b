#include "CSingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace zv {

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kWaitMs = 2000;
constexpr int kTurnWaitMs = 10000;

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

bool CSingleInstance::AskRunningInstanceToShow() const {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kWaitMs)) return false;
    socket.write(kShowRequest);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstance::ActivateRunningInstance() {
    // Starts that meet here take turns: only one of them can find the name free, and a name is removed
    // only by a start that holds the turn and got no answer on it (left behind by an ended instance).
    QLockFile turn(QDir::tempPath() + QLatin1Char('/') + m_serverName + QStringLiteral(".lock"));
    turn.setStaleLockTime(0);  // only the lock of an ended process is stale
    const bool ownTurn = turn.tryLock(kTurnWaitMs);
    if (AskRunningInstanceToShow()) return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName) && ownTurn) {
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
