#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>

#include "CAppData.h"
#include "CSqliteDatabase.h"

namespace zv::test {

// An empty archive in a temporary folder of that name, made the application data's database, with the
// picture list loaded at opening and the country and state lists shown.
std::shared_ptr<CSqliteDatabase> CreatePictureWindowArchive(CAppData& appData, const QString& folderName);

// The fixture of the picture-window tests: application data with a keyring that keeps nothing, installed
// for the test, and the archive that OpenArchive makes.
class PictureWindowTest : public ::testing::Test {
  protected:
    PictureWindowTest();
    // The picture-window archive in a temporary folder of that name, in m_db.
    void OpenArchive(const QString& folderName);

    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_scope;
    std::shared_ptr<CSqliteDatabase> m_db;
};

}  // namespace zv::test
