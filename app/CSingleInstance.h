#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace zv {

// Lets one instance of the program run per user profile (plain local sockets: the network library would
// cost every start its loading). The running instance listens on a local socket
// named after the main window's class and the profile folder, in the user's own runtime folder
// ($XDG_RUNTIME_DIR, else "run" in the data folder, readable by the user alone); a second start connects,
// asks it to show itself and ends. A socket held by another user is never taken for the running instance.
class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    CSingleInstance(const QString& baseName, const QString& dataFolder);
    ~CSingleInstance() override;

    // True when no other instance runs (this one then listens); false when one was found and asked to
    // show itself.
    bool ActivateRunningInstance();
    // What the running instance does when a later start asks it to show itself.
    void SetShowHandler(std::function<void()> handler) { m_showHandler = std::move(handler); }
    // The socket's full path.
    const QString& ServerName() const { return m_serverName; }

  private:
    enum class Answer { None, Shown, Foreign };
    struct CConnection {
        std::unique_ptr<QSocketNotifier> notifier;
        QByteArray received;
    };
    // Whether an instance of this user answered on the name and was asked to show itself.
    Answer AskRunningInstanceToShow() const;
    // Listens on the name, after removing what holds it with replace; false when the name is taken.
    bool Listen(bool replace);
    void OnNewConnection();
    void OnRequest(int client);

    QString m_serverName;
    int m_listening = -1;
    std::unique_ptr<QSocketNotifier> m_listener;
    std::map<int, CConnection> m_connections;  // by descriptor
    std::function<void()> m_showHandler;
};

}  // namespace zv
