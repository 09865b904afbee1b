/*
 * Creates an archive database in a test folder, makes it the application data's database and
 * returns the registry's connection for that path.
 */
#include "PictureWindowArchive.h"

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "FakePasswordVault.h"
#include "TestFiles.h"

namespace zv::test {

std::shared_ptr<CSqliteDatabase> CreatePictureWindowArchive(CAppData& appData, const QString& folderName) {
    const QString path = MakeTempFolder(folderName) + QStringLiteral("/archive.db");
    CArchiveSchema::CreateDatabase(path);
    appData.SetDatabasePath(path);
    appData.GetOptionMisc().SetLoadPicList(1);
    appData.GetOptionMisc().SetShowCountryState(1);
    return CConnectionRegistry::ForPath(path);
}

// The scope takes a reference to the application data, so m_appData must be declared before
// m_scope; destruction then ends the scope first.
PictureWindowTest::PictureWindowTest()
    : m_appData(std::make_unique<CAppData>(NoVault())),
      m_scope(std::make_unique<CAppDataScope>(*m_appData)) {}

void PictureWindowTest::OpenArchive(const QString& folderName) {
    m_db = CreatePictureWindowArchive(*m_appData, folderName);
}

}  // namespace zv::test
