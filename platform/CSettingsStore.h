#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <future>
#include <memory>

class QSettings;

namespace zv {

// The settings profile: one INI file per profile name under $XDG_CONFIG_HOME/Wendrol, the stand-in for
// the registry key HKCU\Software\Wendrol\<profile>. Every put is on disk when it returns, except inside
// a CBatch, whose end writes them all at once, and a put in the background.
class CSettingsStore {
  public:
    explicit CSettingsStore(const QString& profileName = QStringLiteral("Zelvoria4"));
    // Waits for the puts in the background.
    ~CSettingsStore();
    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // Holds the writes back while it lives (batches nest); a settings group's Save writes many values,
    // and writing the file once per value would make saving all settings take seconds.
    class CBatch {
      public:
        explicit CBatch(CSettingsStore& store) : m_store(store) { ++m_store.m_batchDepth; }
        ~CBatch() {
            if (--m_store.m_batchDepth == 0) m_store.Flush();
        }
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;

      private:
        CSettingsStore& m_store;
    };

    // Switches to another profile (the take-over of a previous version reads "Zelvoria 2.8").
    void SetProfileName(const QString& profileName);
    const QString& ProfileName() const { return m_profileName; }
    // Path of the file behind a profile.
    static QString ProfilePath(const QString& profileName);
    QString FilePath() const { return ProfilePath(m_profileName); }
    // Whether a profile has ever been written.
    static bool ProfileExists(const QString& profileName);

    bool Contains(const QString& section, const QString& key) const;
    // The stored number; the default when the value is missing or is not a whole number.
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = QString()) const;
    // The stored bytes; empty when missing.
    QByteArray GetBinary(const QString& section, const QString& key) const;
    QStringList Keys(const QString& section) const;

    void PutInt(const QString& section, const QString& key, int value);
    void PutString(const QString& section, const QString& key, const QString& value);
    void PutBinary(const QString& section, const QString& key, const QByteArray& value);
    // Writes the value on a thread of its own, so that the caller never waits for the disk: a write is
    // flushed to the disk, which takes a large part of a second while the disk is busy. Puts in the
    // background reach the file in the order made; their failure is not reported.
    void PutStringInBackground(const QString& section, const QString& key, const QString& value);
    // Waits until the puts in the background have reached the file; the store reads them back then.
    void WaitForBackground();
    void Remove(const QString& section, const QString& key);
    void RemoveSection(const QString& section);
    // Empty when the last write reached the file; else the file that could not be written. A failed write
    // is dropped: the store then holds what the file holds.
    const QString& WriteError() const { return m_writeError; }

  private:
    QString FullKey(const QString& section, const QString& key) const;
    void Flush();

    QString m_profileName;
    std::unique_ptr<QSettings> m_settings;
    int m_batchDepth = 0;
    QString m_writeError;
    // The last put in the background; each waits for the one before it.
    std::shared_future<void> m_background;
};

}  // namespace zv
