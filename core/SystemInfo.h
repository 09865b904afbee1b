#pragma once
#include <QString>

namespace zv {

// Names the system the program runs on, for the start-up log line.
class SystemInfo {
  public:
    SystemInfo();
    virtual ~SystemInfo() = default;

    bool DetectSystemVersion();
    QString Description() const;

  private:
    QString m_name = QStringLiteral("Unknown system");
    QString m_platform = QStringLiteral("Unknown");
    int m_major = 0;
    int m_minor = 0;
    QString m_build;
    QString m_servicePack;
    bool m_is64Bit = false;
};

// "<name> (<platform> V<major>.<minor> Build (<build>)) <runtime>\n 64bit Platform "
QString GetWindowsDescription();

}  // namespace zv
