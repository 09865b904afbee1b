/*
 * Drives the folder picker CDiaDirSelect and its tree CFolderTree against real folders below the
 * home folder, and checks how ListFolderRoots picks roots from an invented mount table. The
 * fixture creates the folders before each of its tests. A start path is given with SetPath before
 * Create, which opens the tree along it and fills the edit field. Tests of the OK button run the
 * dialog modally and compare the message boxes it raised with the expected texts. "Bilder" and
 * "bilder" exist side by side, so the file system must distinguish letter case.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "CDiaDirSelect.h"
#include "CFolderTree.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaDirSelect.h"
#include "FolderRoots.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

QTreeWidget* Tree(CDialogBase& d) {
    return d.Item<QTreeWidget>(DlgCDiaDirSelect::Tree);
}

// A branch that has not been read yet comes out as a single empty string, the text of its
// placeholder child.
QStringList ChildTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i) texts << item->child(i)->text(0);
    return texts;
}

// A folder tree below the test's home folder (which is the picker's first root).
class DirSelect : public ::testing::Test {
  protected:
    void SetUp() override {
        home = QDir::homePath();
        // 2024 holds a subfolder, while 2023 and Leer hold none, which gives the tests both a
        // branch that can be opened and ones that cannot.
        for (const char* folder : {"Bilder/2024/Urlaub", "Bilder/2023", "bilder/klein", "Leer"}) {
            ASSERT_TRUE(QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder)));
        }
        // A plain file, which must not show up in the tree. It also serves as a parent under which
        // no folder can be created.
        test::WriteFile(home + QStringLiteral("/Bilder/datei.txt"), "x");
    }

    QString home;
};

TEST_F(DirSelect, HomeFolderIsTheFirstRootAndSlashFollows) {
    CDiaDirSelect dialog;
    dialog.Create();
    QTreeWidget* tree = Tree(dialog);
    // At least two, because file systems mounted on the machine may add further roots.
    ASSERT_GE(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), home);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("/"));
    test::ExpectControlsInside(dialog);
    EXPECT_EQ(dialog.Item<QLineEdit>(DlgCDiaDirSelect::Edit)->maxLength(), 200);
    dialog.show();
    test::SaveScreenshot(&dialog, QStringLiteral("CDiaDirSelect"));
}

TEST_F(DirSelect, OpensAlongThePathWithExactLetterCase) {
    struct Case {
        QString start;
        QString selected;  // empty: nothing selected
        QString edit;
    };
    const Case cases[] = {
        {home + QStringLiteral("/Bilder/2024"), home + QStringLiteral("/Bilder/2024"),
         home + QStringLiteral("/Bilder/2024")},
        {home + QStringLiteral("/bilder/klein"), home + QStringLiteral("/bilder/klein"),
         home + QStringLiteral("/bilder/klein")},
        // The last folder is missing: the tree opens down to its parent and the typed path stays.
        {home + QStringLiteral("/Bilder/2025"), QString(), home + QStringLiteral("/Bilder/2025")},
        {home + QStringLiteral("/BILDER/2024"), QString(), home + QStringLiteral("/BILDER/2024")},
        {home, home, home},
    };
    for (const Case& c : cases) {
        CDiaDirSelect dialog;
        dialog.SetPath(c.start);
        dialog.Create();
        QTreeWidgetItem* current = Tree(dialog)->currentItem();
        // No current item is turned into an empty path, which is how the table writes "nothing
        // selected".
        EXPECT_EQ(current ? CFolderTree::ItemPath(current) : QString(), c.selected) << c.start.toStdString();
        EXPECT_EQ(dialog.GetDlgItemText(DlgCDiaDirSelect::Edit), c.edit) << c.start.toStdString();
    }
    // Looks at the tree itself for the missing folder: home and Bilder must be open and filled
    // although no item was selected.
    CDiaDirSelect dialog;
    dialog.SetPath(home + QStringLiteral("/Bilder/2025"));
    dialog.Create();
    QTreeWidgetItem* root = Tree(dialog)->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    const QStringList top = ChildTexts(root);
    EXPECT_TRUE(top.contains("Bilder") && top.contains("bilder") && top.contains("Leer"))
        << top.join(',').toStdString();
    // Looked up by its exact text, since "bilder" is a sibling and the position of either is not
    // fixed here.
    QTreeWidgetItem* bilder = root->child(static_cast<int>(top.indexOf("Bilder")));
    EXPECT_TRUE(bilder->isExpanded());
    EXPECT_EQ(ChildTexts(bilder), (QStringList{"2023", "2024"}));
}

TEST_F(DirSelect, BranchesShowPlaceholdersAndAreReadAfreshWhenReopened) {
    CDiaDirSelect dialog;
    dialog.SetPath(home + QStringLiteral("/Bilder"));
    dialog.Create();
    QTreeWidgetItem* bilder = Tree(dialog)->currentItem();
    ASSERT_NE(bilder, nullptr);
    // Subfolders are sorted by name, so 2023 comes before 2024.
    QTreeWidgetItem* y2023 = bilder->child(0);
    QTreeWidgetItem* y2024 = bilder->child(1);
    EXPECT_EQ(y2023->childCount(), 0);  // no subfolder, no expand button
    ASSERT_EQ(y2024->childCount(), 1);  // placeholder
    EXPECT_EQ(y2024->child(0)->text(0), QString());

    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Bilder/2022")));
    // Closing the branch replaces its children with a placeholder, so y2023 and y2024 must not be
    // used from here on. Opening it reads the disk again, which is how 2022 gets in.
    bilder->setExpanded(false);
    EXPECT_EQ(ChildTexts(bilder), QStringList{QString()});
    bilder->setExpanded(true);
    EXPECT_EQ(ChildTexts(bilder), (QStringList{"2022", "2023", "2024"}));

    // 2022 now comes first, so index 2 is 2024. Making it current must also update the edit field.
    Tree(dialog)->setCurrentItem(bilder->child(2));
    EXPECT_EQ(dialog.GetDlgItemText(DlgCDiaDirSelect::Edit), home + QStringLiteral("/Bilder/2024"));
}

// Folders made while the tree is open show after "Aktualisieren" (F5 or the context menu), and the
// current folder stays current.
TEST_F(DirSelect, FoldersMadeMeanwhileShowAfterRefresh) {
    CDiaDirSelect dialog;
    dialog.SetPath(home + QStringLiteral("/Bilder/2024"));
    dialog.Create();
    QTreeWidget* tree = Tree(dialog);
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_FALSE(ChildTexts(root).contains("Neu"));
    // Three places a refresh has to reach: beside folders already shown, inside a folder that had
    // no subfolder, and inside the current folder.
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Neu")));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Leer/Innen")));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Bilder/2024/Herbst")));

    QTest::keyClick(tree, Qt::Key_F5);

    // Items are looked up again after the refresh, as those fetched before it may have been
    // replaced.
    root = tree->topLevelItem(0);
    const QStringList top = ChildTexts(root);
    EXPECT_TRUE(top.contains("Neu")) << top.join(',').toStdString();
    QTreeWidgetItem* leer = root->child(static_cast<int>(top.indexOf("Leer")));
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(ChildTexts(leer), QStringList{QString()});  // it holds a folder now: it can be opened
    QTreeWidgetItem* current = tree->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(CFolderTree::ItemPath(current), home + QStringLiteral("/Bilder/2024"));
    current->setExpanded(true);
    EXPECT_EQ(ChildTexts(current), (QStringList{"Herbst", "Urlaub"}));
    // The menu names the command.
    ASSERT_EQ(tree->actions().size(), 1);
    EXPECT_EQ(tree->actions()[0]->text(), QStringLiteral("Aktualisieren"));

    // A root is read afresh each time it is opened, also when it showed no folder before.
    root->setExpanded(false);
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/Später")));
    root->setExpanded(true);
    EXPECT_TRUE(ChildTexts(root).contains(QStringLiteral("Später")));
}

TEST_F(DirSelect, TheFolderTreeOpensAtTheDeepestPartThatExists) {
    const struct {
        const char* below;  // below the home folder
        const char* reached;
        bool complete;
    } cases[] = {
        {"/Bilder/2024/Urlaub", "/Bilder/2024/Urlaub", true},
        {"/Bilder/2024/Urlaub/gone/deeper", "/Bilder/2024/Urlaub", false},
        {"/Bilder/2025", "/Bilder", false},
        {"/BILDER/2024", "", false},  // the letter case counts
        {"", "", true},
    };
    for (const auto& c : cases) {
        // A bare tree without the dialog, new for each case, so that branches opened by one path
        // do not help the next.
        QTreeWidget tree;
        const CFolderTree folders(&tree, true);
        bool complete = false;
        // Gives the deepest item it could reach and reports through the flag whether that was the
        // whole path. For "/BILDER/2024" the first step below home already fails, so the home item
        // itself comes back.
        const QTreeWidgetItem* item = folders.OpenAlongPath(home + QLatin1String(c.below), &complete);
        ASSERT_NE(item, nullptr) << c.below;
        EXPECT_EQ(CFolderTree::ItemPath(item), home + QLatin1String(c.reached)) << c.below;
        EXPECT_EQ(complete, c.complete) << c.below;
        EXPECT_TRUE(item->isExpanded()) << c.below;
    }
    QTreeWidget tree;
    const CFolderTree folders(&tree, true);
    // Starts as true, so the check below shows that the flag is written even when no item is
    // returned.
    bool complete = true;
    // A relative path lies below none of the roots, so there is not even a first item to open.
    EXPECT_EQ(folders.OpenAlongPath(QStringLiteral("relative/path"), &complete), nullptr);
    EXPECT_FALSE(complete);
}

TEST_F(DirSelect, OkChecksThePath) {
    struct Case {
        QString path;
        std::vector<int> answers;  // scripted answers to the boxes
        QStringList texts;         // texts of the boxes shown
        int result;                // -1: the dialog stays open
        bool created;
    };
    const QString missing = home + QStringLiteral("/Neu/Ordner");
    // datei.txt is a file, so creating a folder below it must fail even after the question is
    // answered with yes.
    const QString underFile = home + QStringLiteral("/Bilder/datei.txt/unter");
    const Case cases[] = {
        {home + QStringLiteral("/Bilder/2024/"), {}, {}, IDOK, false},
        {QString(), {}, {"Ein Verzeichnisname muss erfasst oder im Baum ausgewählt werden. "}, -1, false},
        {QStringLiteral("/no-such-top-level-zv/a"),
         {},
         {"Das Laufwerk existiert nicht oder es ist kein Datenträger eingelegt."},
         -1,
         false},
        {home + QStringLiteral("/a*b"),
         {},
         {"Der erfasste Verzeichnisname enthält ungültige Zeichen."},
         -1,
         false},
        {missing,
         {IDNO},
         {"Das Verzeichnis existiert nicht.\nSoll das Verzeichnis erzeugt werden ?"},
         -1,
         false},
        {missing,
         {IDYES},
         {"Das Verzeichnis existiert nicht.\nSoll das Verzeichnis erzeugt werden ?"},
         IDOK,
         true},
        {underFile,
         {IDYES},
         {"Das Verzeichnis existiert nicht.\nSoll das Verzeichnis erzeugt werden ?",
          "Das Verzeichnis konnte nicht erzeugt werden."},
         -1,
         false},
    };
    for (const Case& c : cases) {
        // The IDYES case really creates this folder, so it is removed before each case to let the
        // path be missing again.
        QDir(home + QStringLiteral("/Neu")).removeRecursively();
        test::CScriptedServices services;
        // Answers are queued before the dialog runs, since the boxes appear while the modal call
        // is still under way.
        for (int a : c.answers) services.messageBoxes.Answer(a);
        CDiaDirSelect dialog;
        const int result = test::RunModal(dialog, [&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaDirSelect::Edit, c.path);
            d.Item<QAbstractButton>(1)->click();
            // A refused path leaves the dialog open, and the modal call would not return. Closing
            // it with -1 ends the call with a result that cannot be mistaken for IDOK.
            if (d.isVisible()) d.done(-1);
        });
        EXPECT_EQ(result, c.result) << c.path.toStdString();
        EXPECT_EQ(services.messageBoxes.Texts(), c.texts) << c.path.toStdString();
        // An empty path is left out because QDir takes it as the current folder, which exists.
        if (!c.path.isEmpty()) {
            // An accepted path must exist afterwards. A refused one must not, so answering no or
            // failing to create leaves nothing on disk.
            EXPECT_EQ(QDir(c.path).exists(), c.created || c.result == IDOK) << c.path.toStdString();
        }
        if (result == IDOK) {
            EXPECT_EQ(dialog.GetPath(), c.path);  // as typed, the trailing "/" kept
        }
    }
}

TEST_F(DirSelect, UnreadableFolderIsRefused) {
    const QString locked = home + QStringLiteral("/Gesperrt");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Takes away all permissions, so the folder exists but cannot be opened.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // A user such as root can read the folder regardless, and the dialog would then have nothing
    // to refuse. The permissions are put back before the test is skipped.
    if (QFileInfo(locked).isReadable()) {
        QFile::setPermissions(locked,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions do not apply to this user";
    }
    test::CScriptedServices services;
    CDiaDirSelect dialog;
    const int result = test::RunModal(dialog, [&](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaDirSelect::Edit, locked);
        d.Item<QAbstractButton>(1)->click();
        if (d.isVisible()) d.done(-1);
    });
    // Given back as soon as the dialog is done, so that a later clean-up can enter the folder.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(services.messageBoxes.Texts(),
              QStringList{"Auf das Verzeichnis kann nicht zugegriffen werden."});
}

TEST_F(DirSelect, OpenedByOtherCodeIsDrivenWhenModal) {
    // Registered in advance, because DoModal() below does not return until the dialog has been
    // closed, so nothing after it could press the button.
    test::WhenModal([this](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaDirSelect::Edit), home + QStringLiteral("/Bilder"));
        // The first child of Bilder becomes current, and OK then has to return that folder and not
        // the path the dialog started with.
        Tree(d)->setCurrentItem(Tree(d)->currentItem()->child(0));
        d.Item<QAbstractButton>(IDOK)->click();
    });
    CDiaDirSelect picker;
    picker.SetPath(home + QStringLiteral("/Bilder"));
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(picker.GetPath(), home + QStringLiteral("/Bilder/2023"));
}

TEST(FolderRoots, HomeFirstThenSlashThenDataFileSystems) {
    // A fixed list, so the result does not depend on what is mounted on the machine. The entries
    // for /proc, /run, /boot/efi and /snap must be dropped with either value of the last argument.
    const QList<CMountPoint> mounts = {
        {"/", "ext4", "/dev/sda1"},
        {"/proc", "proc", "proc"},
        {"/run", "tmpfs", "tmpfs"},
        {"/boot/efi", "vfat", "/dev/sda2"},
        {"/data", "ext4", "/dev/sdb1"},
        {"/media/anna/USB", "vfat", "/dev/sdc1"},
        {"/run/media/anna/Karte", "exfat", "/dev/sdd1"},
        {"/media/anna/CD", "iso9660", "/dev/sr0"},
        {"/mnt/archiv", "nfs4", "server:/archiv"},
        {"/snap/core/1", "squashfs", "/dev/loop0"},
    };
    using K = CFolderRoot::Kind;
    // Flattens a root to "path:kind", so one list comparison checks paths, kinds and order
    // together.
    auto describe = [](const std::vector<CFolderRoot>& roots) {
        QStringList out;
        for (const CFolderRoot& r : roots) out << QStringLiteral("%1:%2").arg(r.path).arg(int(r.kind));
        return out;
    };
    // With true, the USB stick and the card are left out, while the optical disc and the network
    // share stay.
    EXPECT_EQ(describe(ListFolderRoots("/home/anna", mounts, true)),
              (QStringList{QStringLiteral("/home/anna:%1").arg(K::kHome),
                           QStringLiteral("/:%1").arg(K::kFixed), QStringLiteral("/data:%1").arg(K::kFixed),
                           QStringLiteral("/media/anna/CD:%1").arg(K::kOptical),
                           QStringLiteral("/mnt/archiv:%1").arg(K::kNetwork)}));
    // With false, both appear as removable. The roots after home follow the order of the mount
    // list.
    EXPECT_EQ(describe(ListFolderRoots("/home/anna", mounts, false)),
              (QStringList{QStringLiteral("/home/anna:%1").arg(K::kHome),
                           QStringLiteral("/:%1").arg(K::kFixed), QStringLiteral("/data:%1").arg(K::kFixed),
                           QStringLiteral("/media/anna/USB:%1").arg(K::kRemovable),
                           QStringLiteral("/run/media/anna/Karte:%1").arg(K::kRemovable),
                           QStringLiteral("/media/anna/CD:%1").arg(K::kOptical),
                           QStringLiteral("/mnt/archiv:%1").arg(K::kNetwork)}));
}

}  // namespace
}  // namespace zv
