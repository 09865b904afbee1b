/*
 * Checks how the image check joins a medium's path with a file name and which pictures it reports
 * as missing. The second test fills an archive in which each record stands for one case, then runs
 * the check over lists of record numbers and compares the whole message.
 */
#include <gtest/gtest.h>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpImageCheck.h"
#include "CSqliteDatabase.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(ImageCheck, FilePathsJoinWithEitherSeparator) {
    struct Case {
        const char* medium;
        const char* file;
        const char* path;
    };
    const Case cases[] = {
        {"/bilder", "a.jpg", "/bilder/a.jpg"},
        {"/bilder/", "sub/a.jpg", "/bilder/sub/a.jpg"},
        {"/bilder", "sub\\a.jpg", "/bilder/sub/a.jpg"},
        {"/", "a.jpg", "/a.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COpImageCheck::FilePath(QLatin1String(c.medium), QLatin1String(c.file)),
                  QLatin1String(c.path));
}

TEST(ImageCheck, ListsThePictureNumberOfEachMissingFile) {
    const QString folder = test::MakeTempFolder(QStringLiteral("medium"));
    test::WriteFile(folder + QStringLiteral("/da.jpg"), "x");
    const QString path = test::TestHome() + QStringLiteral("/check.db");
    CArchiveSchema::CreateDatabase(path);
    {
        // The block releases the statement and this hold on the database before the check runs on
        // the same path.
        const auto db = CConnectionRegistry::ForPath(path);
        CSqliteStatement medium =
            db->Prepare(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Path) VALUES (1, ?)"));
        medium.BindText(1, folder);
        medium.Execute();
        db->Exec(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict) VALUES "
            "(1, 'A1', 1, 'da.jpg'), (2, 'A2', 1, 'fehlt.jpg'), (3, 'A3', 0, 'fehlt.jpg'), (4, 'A4', 1, ''), "
            "(5, 'A5', 7, 'fehlt.jpg'), (6, 'A6', 1, 'auch weg.jpg')"));
    }
    COpImageCheck check(path);
    check.SetPictureList({6, 1, 2, 3, 4, 5, 99});
    // A6 comes before A2, as in the list given. Not reported are 1, whose file exists, 3 with
    // medium 0, 4 without a file name, 5 whose medium 7 has no record, and 99, which is no
    // picture.
    EXPECT_EQ(check.Run(), QStringLiteral("Folgende Bilder wurden nicht gefunden:\nA6\nA2"));
    check.SetPictureList({1, 3});
    EXPECT_EQ(check.Run(), QStringLiteral("Folgende Bilder wurden nicht gefunden:"));
    CConnectionRegistry::Close(path);
}

}  // namespace
}  // namespace zv
