/*
 * Passes bytes between a client on the loopback and a server, holding back the client's bytes
 * until Release. Open sets up the listener and starts one thread, which accepts a single client,
 * connects to the server and then pumps both directions from one poll loop. The owner's thread
 * talks to it only through the atomics m_released and m_stop, each set before the eventfd is
 * written so that the woken thread finds the new value. The destructor stops and joins the thread
 * before it closes the descriptors the thread uses.
 */
#include "CFtpDataRelay.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zv {

namespace {

constexpr size_t kBufferBytes = size_t{256} * 1024;

// One direction of the relay: what was read from one side and not yet written to the other.
struct CDirection {
    // Refilled only when it is empty, so data always starts at the front and a slow target holds
    // the source back instead of making the buffer grow.
    std::vector<char> buffer = std::vector<char>(kBufferBytes);
    // begin to end is what still has to be written. After 1000 bytes read and a send that took
    // 400, begin is 400 and 600 bytes wait for the next round.
    size_t begin = 0;
    size_t end = 0;
    bool readEnded = false;  // the source's end came
    bool shutDown = false;   // and the target was told so, or cannot take more

    bool Empty() const { return begin == end; }
    // A source that breaks off (libcurl closes its socket with a server's session ticket unread: a reset)
    // ends like one that closes: what came before still goes on.
    void Read(int from) {
        const ssize_t got = ::recv(from, buffer.data(), buffer.size(), 0);
        if (got > 0) {
            begin = 0;
            end = static_cast<size_t>(got);
        } else if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            readEnded = true;
        }
    }
    // A target that takes nothing more ends the direction.
    void Write(int to) {
        // Without MSG_NOSIGNAL, a send to a closed connection would raise SIGPIPE, which by
        // default ends the whole process.
        const ssize_t put = ::send(to, buffer.data() + begin, end - begin, MSG_NOSIGNAL);
        if (put >= 0) {
            begin += static_cast<size_t>(put);
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            // The rest is dropped and all flags are set, so Pump neither reads this source again
            // nor waits for this direction.
            begin = end;
            readEnded = true;
            shutDown = true;
        }
    }
    // The end is passed on only after the last byte. Closing just the writing half leaves the
    // opposite direction open for what is still to come.
    void PassEnd(int to) {
        if (readEnded && Empty() && !shutDown) {
            ::shutdown(to, SHUT_WR);
            shutDown = true;
        }
    }
};

}  // namespace

std::unique_ptr<CFtpDataRelay> CFtpDataRelay::Open(const sockaddr* address, socklen_t length,
                                                   int connectTimeoutMs) {
    // The length limit also guards the memcpy into a sockaddr_storage further down.
    if (length > sizeof(sockaddr_storage) ||
        (address->sa_family != AF_INET && address->sa_family != AF_INET6)) {
        return nullptr;
    }
    std::unique_ptr<CFtpDataRelay> relay(new CFtpDataRelay);
    relay->m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    relay->m_listener = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_storage& local = relay->m_local;
    if (address->sa_family == AF_INET) {
        auto* in = reinterpret_cast<sockaddr_in*>(&local);
        in->sin_family = AF_INET;
        // Bound to the loopback, so other machines cannot connect. The port stays 0: the system
        // picks a free one, and getsockname below writes it into m_local for LocalAddress.
        in->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        relay->m_localLength = sizeof(sockaddr_in);
    } else {
        auto* in = reinterpret_cast<sockaddr_in6*>(&local);
        in->sin6_family = AF_INET6;
        in->sin6_addr = in6addr_loopback;
        relay->m_localLength = sizeof(sockaddr_in6);
    }
    // On a failure the destructor closes whichever descriptors were opened; no thread has been
    // started yet.
    if (relay->m_wake < 0 || relay->m_listener < 0 ||
        ::bind(relay->m_listener, reinterpret_cast<sockaddr*>(&local), relay->m_localLength) != 0 ||
        ::listen(relay->m_listener, 1) != 0 ||
        ::getsockname(relay->m_listener, reinterpret_cast<sockaddr*>(&local), &relay->m_localLength) != 0) {
        return nullptr;
    }
    sockaddr_storage server{};
    std::memcpy(&server, address, length);
    // Started last, when the members it reads are set. The address goes in by value, as the
    // caller's memory may be gone by the time the thread connects.
    relay->m_thread = std::thread(&CFtpDataRelay::Run, relay.get(), server, length, connectTimeoutMs);
    return relay;
}

CFtpDataRelay::~CFtpDataRelay() {
    m_stop = true;
    Wake();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Closed only after the join; before it the thread could still be polling them.
    for (const int fd : {m_listener, m_wake}) {
        if (fd >= 0) ::close(fd);
    }
}

void CFtpDataRelay::Release() {
    m_released = true;
    Wake();
}

void CFtpDataRelay::Wake() const {
    // An eventfd adds up what is written, so several wakes before one read are merged into one.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void CFtpDataRelay::Run(sockaddr_storage address, socklen_t length, int connectTimeoutMs) {
    const int client = Accept(connectTimeoutMs);
    if (client < 0) {
        return;
    }
    const int server = Connect(address, length, connectTimeoutMs);
    if (server >= 0) {
        Pump(client, server);
        ::close(server);
    }
    // libcurl then sees the connection end: after the upload, or as the failure it is.
    ::close(client);
}

bool CFtpDataRelay::Wait(int fd, short events, int timeoutMs) const {
    constexpr int kSliceMs = 50;
    for (int left = timeoutMs; left > 0 && !m_stop; left -= kSliceMs) {
        pollfd waits[2] = {{fd, events, 0}, {m_wake, POLLIN, 0}};
        // poll also reports errors and hang-ups that were not asked for, so true means something
        // happened on fd, not that it succeeded. The callers learn the outcome from accept4 or
        // SO_ERROR.
        if (::poll(waits, 2, kSliceMs) > 0 && waits[0].revents != 0) {
            return true;
        }
    }
    return false;
}

int CFtpDataRelay::Accept(int connectTimeoutMs) const {
    if (!Wait(m_listener, POLLIN, connectTimeoutMs)) {
        return -1;
    }
    // On Linux an accepted socket does not inherit the listener's flags, so non-blocking has to be
    // asked for again; Pump must not hang in a recv or send.
    return ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
}

int CFtpDataRelay::Connect(const sockaddr_storage& address, socklen_t length, int connectTimeoutMs) const {
    const int server = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server < 0) {
        return -1;
    }
    if (::connect(server, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        return server;
    }
    // A non-blocking connect normally only begins here. The socket turns writable when the attempt
    // has ended either way, and SO_ERROR tells whether it worked.
    if (errno == EINPROGRESS && Wait(server, POLLOUT, connectTimeoutMs)) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(server, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
            return server;
        }
    }
    ::close(server);
    return -1;
}

void CFtpDataRelay::Pump(int client, int server) {
    CDirection up;    // libcurl to the server
    CDirection down;  // the server to libcurl
    // Ends when each side has been told of the other's end, or at once on m_stop.
    while (!m_stop && !(up.shutDown && down.shutDown)) {
        pollfd waits[3] = {{client, 0, 0}, {server, 0, 0}, {m_wake, POLLIN, 0}};
        // Until Release the client's bytes are left in its socket. The other direction runs from
        // the start, so whatever the server sends early gets through.
        if (m_released && up.Empty() && !up.readEnded) waits[0].events |= POLLIN;
        if (!down.Empty()) waits[0].events |= POLLOUT;
        if (down.Empty() && !down.readEnded) waits[1].events |= POLLIN;
        if (!up.Empty()) waits[1].events |= POLLOUT;
        // There is no timeout: without traffic only the eventfd wakes the loop, for Release or the
        // destructor. After EINTR all revents are still 0 and the round does nothing.
        if (::poll(waits, 3, -1) < 0 && errno != EINTR) {
            return;
        }
        if ((waits[2].revents & POLLIN) != 0) {
            uint64_t count = 0;
            // Resets the counter; left unread it would keep the descriptor ready and every poll
            // would return at once.
            [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
        }
        const auto ready = [](const pollfd& wait, short event) {
            // Errors and hang-ups count as ready, so that recv or send is called and finds out
            // what happened.
            return (wait.revents & (event | POLLERR | POLLHUP)) != 0;
        };
        if ((waits[0].events & POLLIN) != 0 && ready(waits[0], POLLIN)) up.Read(client);
        if ((waits[1].events & POLLIN) != 0 && ready(waits[1], POLLIN)) down.Read(server);
        if (!up.Empty() && ready(waits[1], POLLOUT)) up.Write(server);
        if (!down.Empty() && ready(waits[0], POLLOUT)) down.Write(client);
        // libcurl gave the connection up before the transfer began.
        if (!m_released && (waits[0].revents & (POLLERR | POLLHUP)) != 0) {
            return;
        }
        // Comes after the writes, so an end already seen is passed on in the same round that
        // empties the buffer.
        up.PassEnd(server);
        down.PassEnd(client);
    }
}

}  // namespace zv
