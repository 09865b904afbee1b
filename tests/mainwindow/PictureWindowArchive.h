#pragma once
#include <QString>
#include <memory>

#include "CSqliteDatabase.h"

namespace zv {
class CAppData;
}

namespace zv::test {

// An empty archive in a temporary folder of that name, made the application data's database, with the
// picture list loaded at opening and the country and state lists shown.
std::shared_ptr<CSqliteDatabase> CreatePictureWindowArchive(CAppData& appData, const QString& folderName);

}  // namespace zv::test
