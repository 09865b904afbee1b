#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;

namespace zv {

// Lets one instance of the program run per user profile. The running instance listens on a local socket
// named after the main window's class, the user and the profile folder; a second start connects, asks it
// to show itself and ends.
class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    explicit CSingleInstance(const QString& baseName);
    ~CSingleInstance() override;

    // True when no other instance runs (this one then listens); false when one was found and asked to
    // show itself.
    bool ActivateRunningInstance();
    // What the running instance does when a later start asks it to show itself.
    void SetShowHandler(std::function<void()> handler) { m_showHandler = std::move(handler); }
    const QString& ServerName() const { return m_serverName; }

  private:
    // True when an instance answered on the name and was asked to show itself.
    bool AskRunningInstanceToShow() const;
    void OnNewConnection();

    QString m_serverName;
    std::unique_ptr<QLocalServer> m_server;
    std::function<void()> m_showHandler;
};

}  // namespace zv
