#pragma once
#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <thread>

namespace zv {

// The encrypted data connection of an upload, passed through a relay on the loopback: libcurl (7.87 and
// later) begins its TLS handshake as soon as the data connection stands, before the transfer command, and
// a server that reads a data connection only once the command came (pyftpdlib) closes it as idle. libcurl
// connects to the relay instead of the server (LocalAddress); the relay connects to the server at once, as
// libcurl would, but holds libcurl's bytes until Release (the server's "150"/"125" to the transfer
// command): the order of RFC 4217 and of other clients.
class CFtpDataRelay {
  public:
    // A relay to the server's address; null when it cannot listen.
    static std::unique_ptr<CFtpDataRelay> Open(const sockaddr* address, socklen_t length,
                                               int connectTimeoutMs);
    ~CFtpDataRelay();
    CFtpDataRelay(const CFtpDataRelay&) = delete;
    CFtpDataRelay& operator=(const CFtpDataRelay&) = delete;

    // Where libcurl connects to instead of the server (the same address family).
    const sockaddr_storage& LocalAddress() const { return m_local; }
    socklen_t LocalAddressLength() const { return m_localLength; }
    // From here on libcurl's bytes go to the server.
    void Release();

  private:
    CFtpDataRelay() = default;
    void Run(sockaddr_storage address, socklen_t length, int connectTimeoutMs);
    // Waits until fd is ready for events, the end or timeout; false on the end or the timeout.
    bool Wait(int fd, short events, int timeoutMs) const;
    int Accept(int connectTimeoutMs) const;
    int Connect(const sockaddr_storage& address, socklen_t length, int connectTimeoutMs) const;
    void Pump(int client, int server);
    void Wake() const;

    int m_listener = -1;
    sockaddr_storage m_local{};
    socklen_t m_localLength = 0;
    int m_wake = -1;  // an eventfd: Release or the end
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace zv
