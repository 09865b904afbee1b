#pragma once
#include <QDateTime>
#include <QString>

namespace zv {

// The program's diagnostic log "logfile.txt": emptied at every start, one time-stamped entry per line,
// opened and closed for every entry so that nothing is lost in a crash.
class CLogFile {
  public:
    static CLogFile& GetInstance();

    void SetPath(const QString& path) { m_path = path; }
    QString GetPath() const { return m_path; }

    // Creates or truncates the file; silently does nothing when it cannot.
    void Clear();
    // Writes "dd.MM.yyyy hh:mm:ss" TAB text with the current local time.
    void Log(const QString& text);
    // Appends text and a line end to the existing file; a missing or locked file drops the text.
    void AppendLine(const QString& text);
    void LogIfEnabled(const QString& text);
    void SetEnabled(int enabled) { m_enabled = enabled; }

    // The entry's time stamp, "%02d.%02d.%04d %02d:%02d:%02d".
    static QString FormatStamp(const QDateTime& time);

  private:
    CLogFile() = default;

    QString m_path;
    int m_enabled = 0;
};

}  // namespace zv
