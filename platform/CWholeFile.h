#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace zv {

// Writes a file whole or not at all. The content goes to a temporary file beside the target; Commit checks
// every write, flushes the file to disk and renames it over the target. On any failure the target stays as
// it was, the temporary file is removed and ErrorString() holds the system's reason for the first failure.
// Destroyed without a Commit, nothing of it remains.
class CWholeFile : public QIODevice {
  public:
    enum class Access {
        Shared,     // the rights of the file it replaces, else readable by everyone the user's umask allows
        OwnerOnly,  // readable and writable by its owner alone (files that hold archive data)
        Published,  // readable by everyone the user's umask allows, whatever the file it replaces had
                    // (files that other users read, such as the viewer data file of an export)
    };

    explicit CWholeFile(QString target, Access access = Access::Shared);
    ~CWholeFile() override;
    CWholeFile(const CWholeFile&) = delete;
    CWholeFile& operator=(const CWholeFile&) = delete;

    // Creates the temporary file and opens this device for writing.
    bool Open();
    // Flushes, syncs to disk and renames over the target; false (and the target untouched) on any failure.
    bool Commit();
    // Drops what was written.
    void Cancel();

    const QString& Target() const { return m_target; }
    // The temporary file while open (empty otherwise).
    const QString& TemporaryPath() const { return m_temporary; }
    // The system's reason for the first failure, as a German sentence.
    const QString& ErrorString() const { return m_error; }

    // Open, write content, Commit in one.
    static bool Write(const QString& target, const QByteArray& content, Access access = Access::Shared,
                      QString* error = nullptr);

    // Writers that go back to fill in offsets (TIFF) may seek.
    bool seek(qint64 pos) override;
    qint64 size() const override;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    bool Fail(int error);
    bool Drain();
    // Hands the bytes to the system; on failure records its reason.
    bool WriteOut(const char* data, qint64 size);
    void Discard();

    QString m_target;
    Access m_access;
    QString m_temporary;
    QString m_error;
    QByteArray m_pending;
    // Bytes handed to the system since its write-back was last started.
    qint64 m_unstarted = 0;
    int m_fd = -1;
};

}  // namespace zv
