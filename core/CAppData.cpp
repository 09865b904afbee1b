/*
 * Builds the application's folders, then loads and saves the settings groups through one settings
 * store. Construction only prepares the folders, the store and the password vault; the database
 * path and the groups are filled by Load. Save writes the same groups back, so a group added to
 * one belongs in the other too, or its values do not survive a restart. The instance others reach
 * through Current is installed separately by a scope object.
 */
#include "CAppData.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <cassert>

#include "CKeychainVault.h"
#include "CLogFile.h"
#include "COptionWeb.h"
#include "FolderHelpers.h"

namespace zv {

namespace {

const QString kDatabaseSection = QStringLiteral("Database");
const QString kDatabaseKey = QStringLiteral("DBName010");

// <base>/Wendrol/Zelvoria4/, created when missing.
QString FormFolder(QStandardPaths::StandardLocation location) {
    QString folder = QStandardPaths::writableLocation(location) + QStringLiteral("/Wendrol/") +
                     CAppData::kSettingsFolderName;
    // The check gets its own copy, so the folder that is created and returned stays exactly as
    // formed above.
    QString checked = folder;
    if (CheckFolderPath(checked) != kFolderExists) CreateFolderPath(folder);
    return folder + QLatin1Char('/');
}

}  // namespace

// Built during static initialization, so a CAppData must not be constructed by another file's
// static objects: these names might still be empty then.
const QString CAppData::kSettingsFolderName = QStringLiteral("Zelvoria4");
const QString CAppData::kDatabaseFileName = QStringLiteral("Zelvoria011.db");
const QString CAppData::kDatabaseFolderName = QStringLiteral("Database");
const QString CAppData::kPreviewFolderName = QStringLiteral("Preview");

// Set and restored by CAppDataScope. Scopes may nest, as each puts back the instance it found,
// provided they end in reverse order.
CAppData* CAppData::s_current = nullptr;

CAppData::CAppData(std::unique_ptr<IPasswordVault> vault)
    : m_userFolder(FormFolder(QStandardPaths::GenericConfigLocation)),
      m_dataFolder(FormFolder(QStandardPaths::GenericDataLocation)),
      m_store(kSettingsFolderName),
      m_vault(vault ? std::move(vault) : std::make_unique<CKeychainVault>(kSettingsFolderName)) {
    // Qt knows the program's folder only once an application object exists. Without one the folder
    // stays empty until SetProgramFolder is called.
    if (QCoreApplication::instance()) m_programFolder = QCoreApplication::applicationDirPath();
}

CAppData::~CAppData() = default;

CAppData& CAppData::Current() {
    assert(s_current && "no application data installed");
    return *s_current;
}

// For callers that may run before an instance is installed; they must check for null, where
// Current asserts.
CAppData* CAppData::Installed() {
    return s_current;
}

QString CAppData::GetDefaultDatabasePath() const {
    return m_dataFolder + kDatabaseFolderName + QLatin1Char('/') + kDatabaseFileName;
}

QString CAppData::GetConnectionString() const {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + m_databasePath +
           QStringLiteral("#0");
}

void CAppData::Load() {
    const QString path = m_store.GetString(kDatabaseSection, kDatabaseKey);
    // An empty stored path, as on a first start, falls back to the default database in the data
    // folder.
    m_databasePath = path.isEmpty() ? GetDefaultDatabasePath() : path;
    m_dataField.Load(m_store);
    m_dataOptions.Load(m_store);
    m_optionBildNr.Load(m_store);
    m_optionDigital.Load(m_store);
    m_optionRenameFile.Load(m_store);
    m_optionExif.Load(m_store);
    // Import and export share one class; the number tells them apart, 1 for import and 0 for
    // export, and must be the same in Save.
    m_importOption.Load(m_store, 1);
    m_exportOption.Load(m_store, 0);
    m_optionThumb.Load(m_store);
    m_settingsNavigator.Load(m_store);
    m_optionMisc.Load(m_store);
    m_optionBackup.Load(m_store);
    COptionWeb::MoveLegacyPassword(m_store, *m_vault);
    QString refused;
    m_dataDefault.Read(GetDataDefaultFile(), &refused);
    // A refusal reported while reading the picture defaults is logged and does not stop the start.
    if (!refused.isEmpty()) CLogFile::GetInstance().Log(refused);
}

void CAppData::Save() {
    // Named so that it lives to the end of the function and spans every write below; an unnamed
    // temporary would end before the first one. The picture defaults are not written here.
    const CSettingsStore::CBatch batch(m_store);
    m_store.PutString(kDatabaseSection, kDatabaseKey, m_databasePath);
    m_dataField.Save(m_store);
    m_dataOptions.Save(m_store);
    m_optionBildNr.Save(m_store);
    m_optionDigital.Save(m_store);
    m_optionRenameFile.Save(m_store);
    m_optionExif.Save(m_store);
    m_importOption.Save(m_store, 1);
    m_exportOption.Save(m_store, 0);
    m_optionThumb.Save(m_store);
    m_settingsNavigator.Save(m_store);
    m_optionMisc.Save(m_store);
    m_optionBackup.Save(m_store);
}

QString CAppData::GetSettingsSummary() const {
    return QStringLiteral("\nDatabase:") + m_databasePath + QStringLiteral("\n\nSettings Thumbnails\n") +
           m_optionThumb.GetSummary();
}

}  // namespace zv
