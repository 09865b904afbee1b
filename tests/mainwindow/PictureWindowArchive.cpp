/*
 * Creates the schema in a new file before the application data is pointed at it, sets the two
 * display options and returns the registry's connection for the same path.
 */
#include "PictureWindowArchive.h"

#include "CAppData.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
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

}  // namespace zv::test
