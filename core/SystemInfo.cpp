/*
 * Reads the system name, kernel type, kernel version and CPU architecture through QSysInfo when
 * the object is built, and joins them into one line of text.
 */
#include "SystemInfo.h"

#include <QStringList>
#include <QSysInfo>

namespace zv {

SystemInfo::SystemInfo() {
    DetectSystemVersion();
}

bool SystemInfo::DetectSystemVersion() {
    m_name = QSysInfo::prettyProductName();
    m_platform = QSysInfo::kernelType();
    m_build = QSysInfo::kernelVersion();
    // value() yields an empty text for a missing part and toInt yields 0 for one that is no
    // number, so an unusual version cannot fail here. "5.15.0-91-generic" gives 5 and 15.
    const QStringList parts = m_build.split(QLatin1Char('.'));
    m_major = parts.value(0).toInt();
    m_minor = parts.value(1).toInt();
    m_servicePack =
        QStringLiteral("Qt %1 (Build %2)\n").arg(QString::fromLatin1(qVersion()), QSysInfo::buildAbi());
    m_is64Bit = QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"));
    return !m_name.isEmpty();
}

QString SystemInfo::Description() const {
    return m_name + QStringLiteral(" (") + m_platform + QStringLiteral(" V") + QString::number(m_major) +
           QLatin1Char('.') + QString::number(m_minor) + QStringLiteral(" Build (") + m_build +
           QStringLiteral(")) ") + m_servicePack +
           (m_is64Bit ? QStringLiteral(" 64bit Platform ") : QStringLiteral(" 32bit Platform "));
}

QString GetWindowsDescription() {
    return SystemInfo().Description();
}

}  // namespace zv
