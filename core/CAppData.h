#pragma once
#include <QString>
#include <functional>
#include <memory>

#include "CDataDefault.h"
#include "CDataField.h"
#include "CDataOptions.h"
#include "CKvImportOption.h"
#include "COptionBackup.h"
#include "COptionBildNr.h"
#include "COptionDigital.h"
#include "COptionExif.h"
#include "COptionMisc.h"
#include "COptionRenameFile.h"
#include "COptionThumb.h"
#include "CSettingsNavigator.h"
#include "CSettingsStore.h"
#include "IPasswordVault.h"

class QPrinter;

namespace zv {

// Everything application-wide: the folders, the database path, the settings profile with the keyring
// beside it, and every settings group held for the whole run. The application object (or a test
// fixture) owns the one instance and installs it with CAppDataScope; everyone else reaches it through
// CAppData::Current().
class CAppData {
  public:
    static const QString kSettingsFolderName;  // "Zelvoria4", also the profile name
    static const QString kDatabaseFileName;    // the template database's name
    static const QString kDatabaseFolderName;  // "Database" in the data folder
    static const QString kPreviewFolderName;   // "Preview" in the data folder

    // Forms the folders and creates the data and user folders when missing. Without a vault the desktop
    // keyring is used.
    explicit CAppData(std::unique_ptr<IPasswordVault> vault = nullptr);
    virtual ~CAppData();
    CAppData(const CAppData&) = delete;
    CAppData& operator=(const CAppData&) = delete;

    // The installed instance; only valid while a CAppDataScope is alive.
    static CAppData& Current();
    // The installed instance, or null before the application data exists.
    static CAppData* Installed();

    // Reads the database path and every settings group, in the fixed order, and the picture default
    // values from their file, so that new pictures take the defaults the user saved.
    void Load();
    // Writes the database path and every settings group, in the same order.
    void Save();
    // "\nDatabase:<path>\n\nSettings Thumbnails\n" and the thumbnail settings' summary.
    QString GetSettingsSummary() const;

    const QString& GetDatabasePath() const { return m_databasePath; }
    void SetDatabasePath(const QString& path) { m_databasePath = path; }
    // The database path as the ADO-style connection text of the set-based connection.
    QString GetConnectionString() const;
    // The default database: data folder + "Database/" + the template database's name.
    QString GetDefaultDatabasePath() const;
    // Folders end in "/".
    QString GetDataFolder() const { return m_dataFolder; }
    QString GetUserFolder() const { return m_userFolder; }
    QString GetDataDefaultFile() const { return m_userFolder + QStringLiteral("BildDefault.xml"); }
    // Without a trailing "/".
    QString GetProgramFolder() const { return m_programFolder; }
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }

    CSettingsStore& GetSettingsStore() { return m_store; }
    IPasswordVault& GetPasswordVault() { return *m_vault; }

    CDataDefault& GetDataDefault() { return m_dataDefault; }
    CDataField& GetDataField() { return m_dataField; }
    CDataOptions& GetDataOptions() { return m_dataOptions; }
    COptionBildNr& GetOptionBildNr() { return m_optionBildNr; }
    COptionDigital& GetOptionDigital() { return m_optionDigital; }
    COptionRenameFile& GetOptionRenameFile() { return m_optionRenameFile; }
    COptionExif& GetOptionExif() { return m_optionExif; }
    CKvImportOption& GetImportOption() { return m_importOption; }
    CKvImportOption& GetExportOption() { return m_exportOption; }
    COptionThumb& GetOptionThumb() { return m_optionThumb; }
    CSettingsNavigator& GetSettingsNavigator() { return m_settingsNavigator; }
    COptionMisc& GetOptionMisc() { return m_optionMisc; }
    COptionBackup& GetOptionBackup() { return m_optionBackup; }

    // The printer the print commands use: the main frame's, set while the frame exists; null without one.
    QPrinter* GetPrinter() const { return m_printer ? m_printer() : nullptr; }
    void SetPrinter(QPrinter* printer) {
        m_printerOwner = nullptr;
        m_printer = printer ? std::function<QPrinter*()>([printer] { return printer; }) : nullptr;
    }
    // A printer made at its first use (the print system takes a while to load); owner names who gives it,
    // so that only the same owner takes it away again.
    void SetPrinterSource(const void* owner, std::function<QPrinter*()> source) {
        m_printerOwner = owner;
        m_printer = std::move(source);
    }
    void DropPrinterSource(const void* owner) {
        if (owner != m_printerOwner) return;
        m_printerOwner = nullptr;
        m_printer = nullptr;
    }

  private:
    friend class CAppDataScope;
    static CAppData* s_current;

    QString m_databasePath;
    QString m_userFolder;
    QString m_dataFolder;
    CSettingsStore m_store;
    std::unique_ptr<IPasswordVault> m_vault;
    CDataDefault m_dataDefault;
    CDataField m_dataField;
    CDataOptions m_dataOptions;
    COptionBildNr m_optionBildNr;
    COptionDigital m_optionDigital;
    COptionRenameFile m_optionRenameFile;
    COptionExif m_optionExif;
    QString m_programFolder;
    CKvImportOption m_importOption;
    CKvImportOption m_exportOption;
    COptionThumb m_optionThumb;
    CSettingsNavigator m_settingsNavigator;
    COptionMisc m_optionMisc;
    COptionBackup m_optionBackup;
    std::function<QPrinter*()> m_printer;
    const void* m_printerOwner = nullptr;
};

// Makes appData the current application data for the lifetime of the object.
class CAppDataScope {
  public:
    explicit CAppDataScope(CAppData& appData) : m_previous(CAppData::s_current) {
        CAppData::s_current = &appData;
    }
    ~CAppDataScope() { CAppData::s_current = m_previous; }
    CAppDataScope(const CAppDataScope&) = delete;
    CAppDataScope& operator=(const CAppDataScope&) = delete;

  private:
    CAppData* m_previous;
};

}  // namespace zv
