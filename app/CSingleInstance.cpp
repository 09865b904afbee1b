#include "CSingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace zv {

namespace {

const QByteArray kShowRequest = QByteArrayLiteral("show\n");
constexpr int kWaitMs = 2000;
constexpr int kTurnWaitMs = 10000;

// True when folder is a folder of this user that nobody else may enter.
bool IsPrivateFolder(const QString& folder) {
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The user's runtime folder; without one (or one that others may enter), "run" in the data folder.
QString RuntimeFolder(const QString& dataFolder) {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(runtime)) return runtime;
    QString folder = QDir(dataFolder).filePath(QStringLiteral("run"));
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder;
}

// True when the process at the other end of a local socket runs as this user.
bool PeerIsThisUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return descriptor >= 0 && getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

}  // namespace

CSingleInstance::CSingleInstance(const QString& baseName, const QString& dataFolder) {
    // One name per profile folder, so that tests with their own profiles do not meet.
    const QString profile = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray hash =
        QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
    m_serverName = RuntimeFolder(dataFolder) + QLatin1Char('/') + baseName + QLatin1Char('-') +
                   QString::fromLatin1(hash);
}

CSingleInstance::~CSingleInstance() = default;

CSingleInstance::Answer CSingleInstance::AskRunningInstanceToShow() const {
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kWaitMs)) return Answer::None;
    if (!PeerIsThisUser(socket.socketDescriptor())) return Answer::Foreign;
    socket.write(kShowRequest);
    socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return Answer::Shown;
}

bool CSingleInstance::ActivateRunningInstance() {
    // Starts that meet here take turns: only one of them can find the name free, and a name is removed
    // only by a start that holds the turn and got no answer on it (left behind by an ended instance).
    // A socket of another user on the name is no instance of ours: it is replaced.
    QLockFile turn(m_serverName + QStringLiteral(".lock"));
    turn.setStaleLockTime(0);  // only the lock of an ended process is stale
    const bool ownTurn = turn.tryLock(kTurnWaitMs);
    const Answer answer = AskRunningInstanceToShow();
    if (answer == Answer::Shown) return false;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName) && (ownTurn || answer == Answer::Foreign)) {
        QLocalServer::removeServer(m_serverName);
        m_server->listen(m_serverName);
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    return true;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Only a start of this user may bring the window up.
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            if (socket->readAll().contains(kShowRequest.trimmed()) && m_showHandler) m_showHandler();
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        if (socket->bytesAvailable() > 0) readRequest();
    }
}

}  // namespace zv
