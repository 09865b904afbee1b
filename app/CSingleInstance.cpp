#include "CSingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

#include "CDescriptor.h"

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
bool PeerIsThisUser(int descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return descriptor >= 0 && getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid();
}

// A local stream socket that never blocks; -1 on failure.
int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// The address of path; false when the path is too long for one.
bool MakeAddress(const QByteArray& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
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

CSingleInstance::~CSingleInstance() {
    m_listener.reset();
    for (auto& [descriptor, connection] : m_connections) {
        connection.notifier.reset();
        ::close(descriptor);
    }
    if (m_listening >= 0) {
        ::close(m_listening);
        // The name goes with the instance that listened on it.
        ::unlink(QFile::encodeName(m_serverName).constData());
    }
}

CSingleInstance::Answer CSingleInstance::AskRunningInstanceToShow() const {
    sockaddr_un address{};
    if (!MakeAddress(QFile::encodeName(m_serverName), address)) return Answer::None;
    const CDescriptor socket(NewSocket());
    if (socket.Get() < 0) return Answer::None;
    if (::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A listener whose queue is full takes the connection once it has accepted others.
        if (errno != EAGAIN && errno != EINPROGRESS) return Answer::None;
        pollfd writable{socket.Get(), POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        if (::poll(&writable, 1, kWaitMs) != 1 ||
            getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Answer::None;
    }
    if (!PeerIsThisUser(socket.Get())) return Answer::Foreign;
    pollfd writable{socket.Get(), POLLOUT, 0};
    if (::poll(&writable, 1, kWaitMs) == 1)
        (void)!::send(socket.Get(), kShowRequest.constData(), size_t(kShowRequest.size()), MSG_NOSIGNAL);
    return Answer::Shown;
}

bool CSingleInstance::Listen(bool replace) {
    sockaddr_un address{};
    const QByteArray path = QFile::encodeName(m_serverName);
    if (!MakeAddress(path, address)) return false;
    const int socket = NewSocket();
    if (socket < 0) return false;
    if (replace) ::unlink(path.constData());
    // Only the user may connect: the folder is the user's alone, and so is the socket.
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRWXU) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        ::close(socket);
        return false;
    }
    m_listening = socket;
    m_listener = std::make_unique<QSocketNotifier>(socket, QSocketNotifier::Read);
    connect(m_listener.get(), &QSocketNotifier::activated, this, &CSingleInstance::OnNewConnection);
    return true;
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
    if (!Listen(false) && (ownTurn || answer == Answer::Foreign)) Listen(true);
    return true;
}

void CSingleInstance::OnNewConnection() {
    for (;;) {
        const int client = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) return;
        // Only a start of this user may bring the window up.
        if (!PeerIsThisUser(client)) {
            ::close(client);
            continue;
        }
        auto notifier = std::make_unique<QSocketNotifier>(client, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, client] { OnRequest(client); });
        m_connections[client] = {std::move(notifier), QByteArray()};
        OnRequest(client);
    }
}

void CSingleInstance::OnRequest(int client) {
    const auto found = m_connections.find(client);
    if (found == m_connections.end()) return;
    char buffer[256];
    ssize_t read = 0;
    while ((read = ::recv(client, buffer, sizeof buffer, 0)) > 0) {
        // A request is a few bytes: more is no start of ours.
        if (found->second.received.size() < 1024) found->second.received.append(buffer, read);
    }
    const bool ended = read == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
    const bool asked = found->second.received.contains(kShowRequest.trimmed());
    if (asked || ended) {
        // The notifier goes later: this may run from its own signal.
        found->second.notifier.release()->deleteLater();
        m_connections.erase(found);
        ::close(client);
    }
    if (asked && m_showHandler) m_showHandler();
}

}  // namespace zv
