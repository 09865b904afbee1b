/*
 * Checks the object that holds the program's folders, its database path and its groups of options,
 * and how these travel to and from the profile file. Most tests build an instance with a fake
 * password vault, change values through its getters, and compare what Load and Save make of them.
 * The profile is the state shared between instances, so a second instance or store shows what was
 * really written. The last two tests cover the installed instance, which other classes reach
 * without being handed one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CAppData.h"
#include "CFieldName.h"
#include "COptionWeb.h"
#include "CSettingsStore.h"
#include "FakePasswordVault.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

std::unique_ptr<CAppData> MakeAppData() {
    return std::make_unique<CAppData>(std::make_unique<test::FakePasswordVault>());
}

// The cast is there because the store's getter is needed on a const reference; only the path is
// read. A profile that cannot be opened counts as empty.
QByteArray ProfileBytes(const CAppData& appData) {
    QFile file(const_cast<CAppData&>(appData).GetSettingsStore().FilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AppDataTest, FoldersAreFormedAndCreated) {
    const QString home = test::TestHome();
    const auto appData = MakeAppData();
    EXPECT_EQ(appData->GetDataFolder(), home + "/.local/share/Wendrol/Zelvoria4/");
    EXPECT_EQ(appData->GetUserFolder(), home + "/.config/Wendrol/Zelvoria4/");
    EXPECT_TRUE(QFileInfo(appData->GetDataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(appData->GetUserFolder()).isDir());
    EXPECT_EQ(appData->GetDataDefaultFile(), home + "/.config/Wendrol/Zelvoria4/BildDefault.xml");
    // Unlike the data and user folders, the program folder carries no trailing separator, so a
    // file name must be joined with one.
    EXPECT_FALSE(appData->GetProgramFolder().isEmpty());
    EXPECT_FALSE(appData->GetProgramFolder().endsWith('/'));

    // Existing folders are used as they are, still with exactly one trailing separator.
    const auto again = MakeAppData();
    EXPECT_EQ(again->GetDataFolder(), appData->GetDataFolder());
    EXPECT_FALSE(again->GetDataFolder().endsWith("//"));
}

TEST(AppDataTest, DatabasePathFromTheProfileOrTheDefault) {
    const auto appData = MakeAppData();
    const QString defaultPath = appData->GetDataFolder() + "Database/Zelvoria011.db";
    // A null entry leaves the key out and "" stores it empty; both must lead to the default path.
    // A stored path is taken even if its folder does not exist.
    const struct {
        const char* stored;
        QString expected;
    } cases[] = {
        {nullptr, defaultPath},
        {"", defaultPath},
        {"/nowhere/archiv.db", "/nowhere/archiv.db"},
    };
    for (const auto& c : cases) {
        CSettingsStore& store = appData->GetSettingsStore();
        // Without this the first row could find a path left in the profile, and each later row
        // that of the row before.
        store.RemoveSection("Database");
        if (c.stored) store.PutString("Database", "DBName010", c.stored);
        // A marker that Load has to replace, so that a Load which left the path alone would fail
        // in every row.
        appData->SetDatabasePath("before");
        appData->Load();
        EXPECT_EQ(appData->GetDatabasePath(), c.expected);
        EXPECT_EQ(appData->GetDefaultDatabasePath(), defaultPath);
    }
}

TEST(AppDataTest, ConnectionString) {
    const auto appData = MakeAppData();
    appData->SetDatabasePath("/data/Zelvoria011.db");
    EXPECT_EQ(appData->GetConnectionString(),
              "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/data/Zelvoria011.db#0");
}

TEST(AppDataTest, FreshProfileSummary) {
    const auto appData = MakeAppData();
    appData->Load();
    const QString data = appData->GetDataFolder();
    EXPECT_EQ(
        appData->GetSettingsSummary(),
        "\nDatabase:" + data +
            "Database/Zelvoria011.db\n\nSettings Thumbnails\n"
            "On:Yes\nFolder:\nSize:150\nQuality:1\nOriginalFirst:Yes\nShowWizard:Yes\nHideMsgMaxCount:No\n");
}

TEST(AppDataTest, SaveWritesEveryGroupAndLoadGivesItBack) {
    {
        // The block destroys this instance before the next one is built, so the values below can
        // only come from the profile.
        const auto appData = MakeAppData();
        appData->Load();
        appData->SetDatabasePath("/archiv/bilder.db");
        appData->GetDataField().SetDelOrt(1);
        appData->GetDataOptions().SetPathPic1("/pics/1");
        appData->GetOptionBildNr().SetLen(8);
        appData->GetOptionDigital().SetImageFileDelete(1);
        appData->GetOptionRenameFile().SetName("R_");
        appData->GetOptionExif().SetXmpOrt(0);
        appData->GetImportOption().SetFilename("/in.txt");
        appData->GetExportOption().SetFilename("/out.txt");
        // 222 differs from the 150 of a fresh profile; a size that was not stored would therefore
        // show after loading.
        appData->GetOptionThumb().SetSize(222);
        appData->GetSettingsNavigator().SetOperation(2);
        appData->GetOptionMisc().SetShowCountryState(1);
        appData->GetOptionBackup().SetDrive("/media/backup");
        appData->Save();
    }
    const auto appData = MakeAppData();
    appData->Load();
    EXPECT_EQ(appData->GetDatabasePath(), "/archiv/bilder.db");
    EXPECT_EQ(appData->GetDataField().GetDelOrt(), 1);
    EXPECT_EQ(appData->GetDataOptions().GetPathPic1(), "/pics/1");
    EXPECT_EQ(appData->GetOptionBildNr().GetLen(), 8);
    EXPECT_EQ(appData->GetOptionDigital().GetImageFileDelete(), 1);
    EXPECT_EQ(appData->GetOptionRenameFile().GetName(), "R_");
    EXPECT_EQ(appData->GetOptionExif().GetXmpOrt(), 0);
    EXPECT_EQ(appData->GetImportOption().GetFilename(), "/in.txt");
    EXPECT_EQ(appData->GetExportOption().GetFilename(), "/out.txt");
    EXPECT_EQ(appData->GetOptionThumb().GetSize(), 222);
    EXPECT_EQ(appData->GetSettingsNavigator().GetOperation(), 2);
    EXPECT_EQ(appData->GetOptionMisc().GetShowCountryState(), 1);
    EXPECT_EQ(appData->GetOptionBackup().GetDrive(), "/media/backup");

    // A save after a load that changed nothing rewrites the same profile.
    const QByteArray before = ProfileBytes(*appData);
    appData->Save();
    EXPECT_EQ(ProfileBytes(*appData), before);
    // An empty key list means that the group was not written under this name. The digital and Exif
    // options are set above but have no section of that name here.
    const QStringList sections = {"Database", "Field", "Options",   "BildNr", "RenameFile", "KvImport",
                                  "KvExport", "Thumb", "Navigator", "Misc",   "Backup"};
    for (const QString& section : sections) {
        EXPECT_FALSE(appData->GetSettingsStore().Keys(section).isEmpty()) << section.toStdString();
    }
}

TEST(AppDataTest, APlainFtpPasswordLeavesTheProfileAtStart) {
    for (const bool keyring : {true, false}) {
        SCOPED_TRACE(keyring ? "keyring" : "no keyring");
        {
            // The plain password is written by a store that is gone before the object under test
            // opens the profile.
            CSettingsStore store;
            store.PutString(QStringLiteral("Web"), QStringLiteral("FtpPassword"), QStringLiteral("geheim"));
            store.PutInt(QStringLiteral("Web"), QStringLiteral("FtpPasswordStore"), 0);
        }
        auto vault = std::make_unique<test::FakePasswordVault>(keyring);
        // The reference is taken before the vault is moved away. It stays valid because the moved
        // pointer still owns the same object, which lives as long as appData.
        test::FakePasswordVault& held = *vault;
        CAppData appData(std::move(vault));
        appData.Load();
        CSettingsStore& store = appData.GetSettingsStore();
        // The default "x" tells an emptied key from a missing one: the key must still be there,
        // with an empty value.
        EXPECT_EQ(store.GetString(QStringLiteral("Web"), QStringLiteral("FtpPassword"), QStringLiteral("x")),
                  QString());
        // A newly built store reads the profile itself, so the password must have left the file
        // and not just the first store's memory.
        EXPECT_EQ(CSettingsStore().GetString(QStringLiteral("Web"), QStringLiteral("FtpPassword")),
                  QString());
        // Without a keyring the password is dropped from the profile all the same and the vault
        // stays empty; the store mark then remains 0 instead of becoming 1.
        EXPECT_EQ(held.entries.value(COptionWeb::kVaultKey), keyring ? QStringLiteral("geheim") : QString());
        EXPECT_EQ(store.GetInt(QStringLiteral("Web"), QStringLiteral("FtpPasswordStore"), -1),
                  keyring ? 1 : 0);
    }
}

TEST(AppDataTest, ScopeInstallsTheCurrentInstance) {
    EXPECT_EQ(CAppData::Installed(), nullptr);
    const auto outer = MakeAppData();
    {
        // Scopes nest like a stack: the end of the inner one brings back the outer instance, and
        // the end of the last leaves none. Each scope is declared after its instance, so it goes
        // first.
        CAppDataScope outerScope(*outer);
        EXPECT_EQ(&CAppData::Current(), outer.get());
        const auto inner = MakeAppData();
        {
            CAppDataScope innerScope(*inner);
            EXPECT_EQ(&CAppData::Current(), inner.get());
        }
        EXPECT_EQ(&CAppData::Current(), outer.get());
    }
    EXPECT_EQ(CAppData::Installed(), nullptr);
}

TEST(AppDataTest, FieldNamesFollowTheInstalledMiscSettings) {
    const auto appData = MakeAppData();
    // CFieldName is given no settings and finds them through the installed instance, so the scope
    // must stand before any name is asked for.
    CAppDataScope scope(*appData);
    const struct {
        int choice;
        const char* field51;
        const char* field52;
    } cases[] = {{0, "Gemeinde", "Amtsbezirk"}, {1, "Bundesland, Kanton", "Land"}};
    for (const auto& c : cases) {
        appData->GetOptionMisc().SetShowCountryState(c.choice);
        // Built anew after the choice is set, so the result does not depend on whether the names
        // are read at construction or at the call.
        const CFieldName names;
        EXPECT_EQ(names.GetName(51), c.field51);
        EXPECT_EQ(names.GetName(52), c.field52);
    }
}

}  // namespace
}  // namespace zv
