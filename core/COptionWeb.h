#pragma once
#include <QString>
#include <cstdint>

#include "CSettingsStore.h"
#include "IPasswordVault.h"

class QIODevice;

namespace zv {

// Transfer of the online gallery by FTP or into a folder. Section "Web".
//
// The FTP password never stands in the profile: with "Passwort speichern" on it is kept in the keyring,
// otherwise not at all. A plain password that an earlier version left in the profile is still read, and
// the next Save removes it.
class COptionWeb {
  public:
    // Results of Load and Save.
    enum : int {
        kPasswordOk = 0,
        kPasswordUnavailable = 1,  // the password was to be kept, but no keyring answered
    };
    // Results of ReadFtpSettings and WriteFtpSettings.
    enum : std::int16_t {
        kFtpFileOk = 0,
        kFtpFileWrongFormat = -1,  // a format word is not 1
        kFtpFileDamaged = -2,      // a length out of range, or the file ends early
        kFtpTextTooLong = -3,      // a text is longer than kMaxFtpTextBytes; nothing was written
        kFtpFileWriteError = -4,
    };
    static constexpr int kMaxFtpTextBytes = 199;
    static const QString kVaultKey;

    COptionWeb() = default;
    virtual ~COptionWeb() = default;

    // kPasswordUnavailable when the password should come from the keyring and none answered.
    int Load(const CSettingsStore& store, IPasswordVault& vault);
    // kPasswordUnavailable when the password should be kept and no keyring took it.
    int Save(CSettingsStore& store, IPasswordVault& vault) const;
    // A plain password left in the profile by an earlier version moves into the keyring (and is then
    // kept there) when one takes it; the plain value is cleared either way.
    static void MoveLegacyPassword(CSettingsStore& store, IPasswordVault& vault);

    // The FTP settings file (".zft"): two format words 1, then server, account, password, root folder and
    // event-pictures folder, each as a 32-bit little-endian byte count and its bytes. The password field
    // is written empty.
    std::int16_t WriteFtpSettings(QIODevice& file) const;
    // Changes nothing unless the whole file is sound. An empty password field keeps the password held.
    std::int16_t ReadFtpSettings(QIODevice& file);

    int GetDbCreate() const { return m_dbCreate; }
    void SetDbCreate(int value) { m_dbCreate = value; }
    QString GetFtpServer() const { return m_ftpServer; }
    void SetFtpServer(const QString& value) { m_ftpServer = value; }
    QString GetFtpAccount() const { return m_ftpAccount; }
    void SetFtpAccount(const QString& value) { m_ftpAccount = value; }
    QString GetFtpPassword() const { return m_ftpPassword; }
    void SetFtpPassword(const QString& value) { m_ftpPassword = value; }
    int GetFtpPasswordStore() const { return m_ftpPasswordStore; }
    void SetFtpPasswordStore(int value) { m_ftpPasswordStore = value; }
    QString GetFtpRootFolder() const { return m_ftpRootFolder; }
    void SetFtpRootFolder(const QString& value) { m_ftpRootFolder = value; }
    QString GetFtpRootEventPic() const { return m_ftpRootEventPic; }
    void SetFtpRootEventPic(const QString& value) { m_ftpRootEventPic = value; }
    QString GetPcRootFolder() const { return m_pcRootFolder; }
    void SetPcRootFolder(const QString& value) { m_pcRootFolder = value; }
    QString GetPcRootEventPic() const { return m_pcRootEventPic; }
    void SetPcRootEventPic(const QString& value) { m_pcRootEventPic = value; }
    // 1 by FTP to the web server, 0 a copy to a disk or network folder.
    int GetTypeFtp() const { return m_typeFtp; }
    void SetTypeFtp(int value) { m_typeFtp = value; }
    int GetDbContentKeywordTree() const { return m_dbContentKeywordTree; }
    void SetDbContentKeywordTree(int value) { m_dbContentKeywordTree = value; }
    int GetDataOnlyTransfer() const { return m_dataOnlyTransfer; }
    void SetDataOnlyTransfer(int value) { m_dataOnlyTransfer = value; }
    int GetDoOnlyCreateData() const { return m_doOnlyCreateData; }
    void SetDoOnlyCreateData(int value) { m_doOnlyCreateData = value; }

  private:
    int m_dbCreate = 1;
    QString m_ftpServer;
    QString m_ftpAccount;
    QString m_ftpPassword;
    int m_ftpPasswordStore = 0;
    QString m_ftpRootFolder;
    QString m_ftpRootEventPic;
    QString m_pcRootFolder;
    QString m_pcRootEventPic;
    int m_typeFtp = 1;
    int m_dbContentKeywordTree = 0;
    int m_dataOnlyTransfer = 0;
    int m_doOnlyCreateData = 0;
};

}  // namespace zv
