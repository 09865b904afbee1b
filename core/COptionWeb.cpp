/*
 * Carries the gallery transfer settings between the members, the profile, the keyring and a small
 * binary settings file. Load and Save cover the profile and the keyring, and m_ftpPasswordStore
 * decides whether Save puts the password into the keyring. MoveLegacyPassword works on the store
 * and the vault without an object, so a Load has to follow before an object sees its result.
 * ReadFtpSettings and WriteFtpSettings touch neither profile nor keyring; settings read from a
 * file last only once Save has run.
 */
#include "COptionWeb.h"

#include <QIODevice>
#include <QtEndian>
#include <array>

#include "ZvText.h"

namespace zv {

namespace {

const QString kSection = QStringLiteral("Web");
constexpr int kFtpTextCount = 5;
// Index in the file's fixed order of texts: server 0, account 1, password 2.
constexpr int kPasswordField = 2;

QByteArray LittleEndian32(std::int32_t value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A short read gives false and leaves *value as it was.
bool ReadInt32(QIODevice& file, std::int32_t* value) {
    char bytes[4];
    if (file.read(bytes, 4) != 4) return false;
    *value = qFromLittleEndian<std::int32_t>(bytes);
    return true;
}

}  // namespace

const QString COptionWeb::kVaultKey = QStringLiteral("Web/FtpPassword");

int COptionWeb::Load(const CSettingsStore& store, IPasswordVault& vault) {
    m_dbCreate = store.GetInt(kSection, "DbCreate", 1);
    m_ftpServer = store.GetString(kSection, "FtpServer");
    m_ftpAccount = store.GetString(kSection, "FtpAccount");
    const QString legacyPassword = store.GetString(kSection, "FtpPassword");
    m_ftpPasswordStore = store.GetInt(kSection, "FtpPasswordStore", 0);
    m_ftpRootFolder = store.GetString(kSection, "FtpRootFolder");
    m_ftpRootEventPic = store.GetString(kSection, "FtpRootEventPic");
    m_pcRootFolder = store.GetString(kSection, "PcRootFolder");
    m_pcRootEventPic = store.GetString(kSection, "PcRootEventPic");
    m_typeFtp = store.GetInt(kSection, "TypeFtp", 1);
    m_dbContentKeywordTree = store.GetInt(kSection, "DbContentKeywordTree", 0);
    m_dataOnlyTransfer = store.GetInt(kSection, "DataOnlyTransfer", 0);
    m_doOnlyCreateData = store.GetInt(kSection, "DoOnlyCreateData", 0);

    // Cleared first, so that a password held from before does not outlive a Load that finds none.
    m_ftpPassword.clear();
    // A plain password wins over the keyring, which is then not asked, whatever FtpPasswordStore
    // says.
    if (!legacyPassword.isEmpty()) {
        m_ftpPassword = legacyPassword;
        return kPasswordOk;
    }
    if (!m_ftpPasswordStore) return kPasswordOk;
    QString kept;
    switch (vault.Read(kVaultKey, &kept)) {
        case IPasswordVault::Result::kOk:
            m_ftpPassword = kept;
            return kPasswordOk;
        // A keyring that answers but holds no entry is no failure: the password stays empty.
        case IPasswordVault::Result::kNotFound:
            return kPasswordOk;
        case IPasswordVault::Result::kUnavailable:
            break;
    }
    return kPasswordUnavailable;
}

void COptionWeb::MoveLegacyPassword(CSettingsStore& store, IPasswordVault& vault) {
    const QString plain = store.GetString(kSection, "FtpPassword");
    if (plain.isEmpty()) return;
    // The flag is set only once the keyring has the password, because it is what makes Load ask
    // there.
    if (vault.Write(kVaultKey, plain) == IPasswordVault::Result::kOk)
        store.PutInt(kSection, "FtpPasswordStore", 1);
    // Without a keyring the password is not kept at all: the user types it per run.
    store.PutString(kSection, "FtpPassword", QString());
}

int COptionWeb::Save(CSettingsStore& store, IPasswordVault& vault) const {
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, "DbCreate", m_dbCreate);
    store.PutString(kSection, "FtpServer", m_ftpServer);
    store.PutString(kSection, "FtpAccount", m_ftpAccount);
    // Never the password itself; this also clears a plain one left by an earlier version.
    store.PutString(kSection, "FtpPassword", QString());
    store.PutInt(kSection, "FtpPasswordStore", m_ftpPasswordStore);
    store.PutString(kSection, "FtpRootFolder", m_ftpRootFolder);
    store.PutString(kSection, "FtpRootEventPic", m_ftpRootEventPic);
    store.PutString(kSection, "PcRootFolder", m_pcRootFolder);
    store.PutString(kSection, "PcRootEventPic", m_pcRootEventPic);
    store.PutInt(kSection, "TypeFtp", m_typeFtp);
    store.PutInt(kSection, "DbContentKeywordTree", m_dbContentKeywordTree);
    store.PutInt(kSection, "DataOnlyTransfer", m_dataOnlyTransfer);
    store.PutInt(kSection, "DoOnlyCreateData", m_doOnlyCreateData);

    if (!m_ftpPasswordStore) {
        vault.Remove(kVaultKey);
        return kPasswordOk;
    }
    // The other settings have already been put into the store here, so a missing keyring affects
    // only the password.
    return vault.Write(kVaultKey, m_ftpPassword) == IPasswordVault::Result::kOk ? kPasswordOk
                                                                                : kPasswordUnavailable;
}

std::int16_t COptionWeb::WriteFtpSettings(QIODevice& file) const {
    // The password's slot stays in place though empty, since ReadFtpSettings goes by position.
    const std::array<QByteArray, kFtpTextCount> texts = {
        m_ftpServer.toUtf8(),     m_ftpAccount.toUtf8(),      QByteArray(),
        m_ftpRootFolder.toUtf8(), m_ftpRootEventPic.toUtf8(),
    };
    // Built in memory first, so that a text that is too long returns before a byte reaches the
    // file. The limit counts UTF-8 bytes, not characters: 100 times "ü" makes 200 bytes and is
    // refused. A server "ab" becomes 02 00 00 00 61 62.
    QByteArray content = LittleEndian32(1) + LittleEndian32(1);
    for (const QByteArray& text : texts) {
        if (text.size() > kMaxFtpTextBytes) return kFtpTextTooLong;
        content += LittleEndian32(static_cast<std::int32_t>(text.size())) + text;
    }
    return file.write(content) == content.size() ? kFtpFileOk : kFtpFileWriteError;
}

std::int16_t COptionWeb::ReadFtpSettings(QIODevice& file) {
    std::int32_t word = 0;
    if (!ReadInt32(file, &word) || word != 1) return kFtpFileWrongFormat;
    if (!ReadInt32(file, &word) || word != 1) return kFtpFileWrongFormat;

    // Collected here and assigned only after the fifth text, so that an early return leaves the
    // members alone.
    std::array<QString, kFtpTextCount> texts;
    for (QString& text : texts) {
        std::int32_t length = 0;
        // Checked before the read, so that a damaged length cannot ask for a huge block; 199
        // passes, 200 does not.
        if (!ReadInt32(file, &length) || length < 0 || length > kMaxFtpTextBytes) return kFtpFileDamaged;
        QByteArray bytes = file.read(length);
        if (bytes.size() != length) return kFtpFileDamaged;
        // The text ends at the first zero byte, as the file's writers meant it.
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0) bytes.truncate(zero);
        text = DecodeUtf8OrCp1252(bytes);
    }
    m_ftpServer = texts[0];
    m_ftpAccount = texts[1];
    if (!texts[kPasswordField].isEmpty()) m_ftpPassword = texts[kPasswordField];
    m_ftpRootFolder = texts[3];
    m_ftpRootEventPic = texts[4];
    return kFtpFileOk;
}

}  // namespace zv
