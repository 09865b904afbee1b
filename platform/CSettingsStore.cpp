/*
 * Reads and writes a profile's INI file through one QSettings object, with values addressed as
 * "section/key". A put changes that object in memory and then calls Flush, which writes the file
 * unless a batch is open. Background puts bypass the object: each opens the file on its own thread
 * after the previous one has finished. Switching profiles and destroying the store both wait for
 * that chain.
 */
#include "CSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zv {
namespace {
// Marks text that holds bytes: 01 FF is stored as "hex:01ff". Text without the mark reads as empty
// bytes.
const QString kBinaryPrefix = QStringLiteral("hex:");
}

CSettingsStore::CSettingsStore(const QString& profileName) {
    SetProfileName(profileName);
}

CSettingsStore::~CSettingsStore() {
    WaitForBackground();
}

void CSettingsStore::WaitForBackground() {
    if (m_background.valid()) m_background.wait();
}

QString CSettingsStore::ProfilePath(const QString& profileName) {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Wendrol/") + profileName + QStringLiteral(".conf");
}

bool CSettingsStore::ProfileExists(const QString& profileName) {
    return QFileInfo::exists(ProfilePath(profileName));
}

// Waits first, so that a reader opened on the same file finds the background puts there.
void CSettingsStore::SetProfileName(const QString& profileName) {
    WaitForBackground();
    m_profileName = profileName;
    // An explicit path: QSettings caches the XDG folders once per process, tests change them per test.
    m_settings = std::make_unique<QSettings>(ProfilePath(profileName), QSettings::IniFormat);
}

QString CSettingsStore::FullKey(const QString& section, const QString& key) const {
    return section + QLatin1Char('/') + key;
}

bool CSettingsStore::Contains(const QString& section, const QString& key) const {
    return m_settings->contains(FullKey(section, key));
}

// Goes through text: " 42 " gives 42, while "4.5" or a number beyond the range of int gives the
// default.
int CSettingsStore::GetInt(const QString& section, const QString& key, int defaultValue) const {
    const QVariant value = m_settings->value(FullKey(section, key));
    if (!value.isValid()) return defaultValue;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok);
    return ok ? number : defaultValue;
}

QString CSettingsStore::GetString(const QString& section, const QString& key,
                                  const QString& defaultValue) const {
    const QVariant value = m_settings->value(FullKey(section, key));
    // A stored empty text is a valid value and comes back empty; the default is for a missing key
    // only.
    return value.isValid() ? value.toString() : defaultValue;
}

QByteArray CSettingsStore::GetBinary(const QString& section, const QString& key) const {
    const QString text = m_settings->value(FullKey(section, key)).toString();
    if (!text.startsWith(kBinaryPrefix)) return QByteArray();
    return QByteArray::fromHex(text.mid(kBinaryPrefix.size()).toLatin1());
}

QStringList CSettingsStore::Keys(const QString& section) const {
    m_settings->beginGroup(section);
    QStringList keys = m_settings->childKeys();
    // Without this the group would stay in front of the names in all later calls.
    m_settings->endGroup();
    return keys;
}

void CSettingsStore::PutInt(const QString& section, const QString& key, int value) {
    m_settings->setValue(FullKey(section, key), QString::number(value));
    Flush();
}

void CSettingsStore::PutString(const QString& section, const QString& key, const QString& value) {
    m_settings->setValue(FullKey(section, key), value);
    Flush();
}

// Everything the thread needs is copied here, so it never touches the store's members. Its copy of
// the previous future also keeps this call from blocking: letting go of the last reference to a
// std::async result waits for its thread. An open batch does not hold this put back.
void CSettingsStore::PutStringInBackground(const QString& section, const QString& key, const QString& value) {
    // A settings object of its own: distinct objects on the same file may be used from different threads.
    m_background = std::async(std::launch::async, [before = m_background, path = FilePath(),
                                                   fullKey = FullKey(section, key), value] {
                       // Keeps the order: of two puts to the same key, the later one stays in the
                       // file.
                       if (before.valid()) before.wait();
                       QDir().mkpath(QFileInfo(path).absolutePath());
                       QSettings settings(path, QSettings::IniFormat);
                       settings.setValue(fullKey, value);
                       settings.sync();
                   }).share();
}

void CSettingsStore::PutBinary(const QString& section, const QString& key, const QByteArray& value) {
    m_settings->setValue(FullKey(section, key), kBinaryPrefix + QString::fromLatin1(value.toHex()));
    Flush();
}

void CSettingsStore::Remove(const QString& section, const QString& key) {
    m_settings->remove(FullKey(section, key));
    Flush();
}

void CSettingsStore::RemoveSection(const QString& section) {
    // Removes all keys below the section. For an empty name QSettings removes every key of the
    // profile.
    m_settings->remove(section);
    Flush();
}

void CSettingsStore::Flush() {
    // Values held back are already visible to the getters. Two nested batches raise the depth to
    // 2, and the write comes when it is back at 0.
    if (m_batchDepth > 0) return;
    // The folder may not exist before the first write of a profile.
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError) {
        m_writeError.clear();
        return;
    }
    m_writeError = FilePath();
    // A new reader: its status is clear again, and it holds what the file holds.
    m_settings = std::make_unique<QSettings>(FilePath(), QSettings::IniFormat);
}

}  // namespace zv
