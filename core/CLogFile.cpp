#include "CLogFile.h"

#include <QFile>

#include "ZvText.h"

namespace zv {

CLogFile& CLogFile::GetInstance() {
    static CLogFile instance;
    return instance;
}

void CLogFile::Clear() {
    if (m_path.isEmpty()) return;
    QFile file(m_path);
    // The log is the owner's alone, also when an earlier version left it readable by others.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

QString CLogFile::FormatStamp(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return FormatC("%02d.%02d.%04d %02d:%02d:%02d", d.day(), d.month(), d.year(), t.hour(), t.minute(),
                   t.second());
}

void CLogFile::Log(const QString& text) {
    AppendLine(FormatStamp(QDateTime::currentDateTime()) + QLatin1Char('\t') + text);
}

void CLogFile::AppendLine(const QString& text) {
    if (m_path.isEmpty()) return;
    QFile file(m_path);
    if (!file.exists()) return;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // Windows text mode: every line break inside the entry is written as CR LF, a CR LF pair stays one.
    QByteArray line = text.toUtf8();
    line.replace("\r\n", "\n").replace("\n", "\r\n");
    file.write(line + "\r\n");
}

void CLogFile::LogIfEnabled(const QString& text) {
    if (m_enabled) Log(text);
}

}  // namespace zv
