/*
 * Runs the dialogs for media, that is named folders on which picture files lie, and checks the
 * rows they leave behind. The tests type into controls, click, and then compare the message boxes,
 * the focus and the tables. A picture stores a medium number with a path relative to that medium,
 * or 0 with a full path; deleting a medium and the conversion tool both have to move between these
 * forms without losing the file. TakeBoxes empties the record of shown boxes, so each check sees
 * only the boxes since the last one.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "CDiaMedium.h"
#include "CDiaMediumOver.h"
#include "CDiaMediumTool.h"
#include "CDiaMediumWizard.h"
#include "CatalogFixture.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaMedium.h"
#include "DlgCDiaMediumOver.h"
#include "DlgCDiaMediumTool.h"
#include "DlgCDiaMediumWizard.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Adds to the catalogue fixture a temporary folder that can serve as an existing medium path, and
// a helper that plays one run of the edit dialog.
class MediaDialogsTest : public test::CatalogTest {
  protected:
    void SetUp() override {
        CatalogTest::SetUp();
        m_folder = test::MakeTempFolder(QStringLiteral("disk"));
    }
    // Runs the edit dialog for nr with name and path typed and OK clicked; the dialog stays open after a
    // refusal and is then cancelled.
    int RunMedium(qint16 nr, const QString& name, const QString& path, int* focus = nullptr) {
        CDiaMedium dialog(m_path);
        dialog.SetMediumNr(nr);
        const int result = test::RunModal(dialog, [&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaMedium::Name, name);
            d.SetDlgItemText(DlgCDiaMedium::Path, path);
            test::Click(d, DlgCDiaMedium::Ok);
            // Still visible after OK means the input was refused. The focus is read before
            // cancelling, as it shows which field the dialog complains about; the Cancel click
            // then lets RunModal return, so a refusal comes back as IDCANCEL. After an accepted
            // input, focus is left as it was.
            if (d.isVisible()) {
                if (focus) *focus = FocusId(d);
                test::Click(d, DlgCDiaMedium::Cancel);
            }
        });
        // Kept for the tests because the dialog object ends with this call.
        m_stored = dialog.GetMediumNr();
        return result;
    }

    QString m_folder;
    int m_stored = 0;
};

TEST_F(MediaDialogsTest, TheEditDialogNumbersChecksAndTrims) {
    // -1 asks for a new medium. In the empty table it gets number 10, and the slash at the end of
    // the path is not stored.
    EXPECT_EQ(RunMedium(-1, QStringLiteral("Disk"), m_folder + QLatin1Char('/')), IDOK);
    EXPECT_EQ(m_stored, 10);
    EXPECT_EQ(Text(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = 10")), m_folder);
    EXPECT_EQ(hub.posted.size(), 1u);
    EXPECT_EQ(hub.posted.front().message, UM_RELOAD_MEDIA);
    EXPECT_TRUE(TakeBoxes().isEmpty());

    AddMedium(11, "Andere", m_folder);
    int focus = -1;
    EXPECT_EQ(RunMedium(-1, QString(), m_folder, &focus), IDCANCEL);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Name muss erfasst werden !")});
    EXPECT_EQ(focus, DlgCDiaMedium::Name);
    // Medium 11 is called "Andere", so the comparison of names ignores case.
    EXPECT_EQ(RunMedium(10, QStringLiteral("andere"), m_folder, &focus), IDCANCEL);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Medium mit diesem Namen existiert bereits !")});
    EXPECT_EQ(RunMedium(10, QStringLiteral("Disk"), QString(), &focus), IDCANCEL);
    EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Pfad muss erfasst werden !")});
    EXPECT_EQ(focus, DlgCDiaMedium::Path);
    // Each refusal showed one box only; a second one would still be waiting here.
    EXPECT_EQ(services.messageBoxes.ShownBoxes().size(), 0u);

    // Medium 10 already has this name. The check for duplicates must leave out the medium being
    // edited, or it could never be saved unchanged.
    EXPECT_EQ(RunMedium(10, QStringLiteral("Disk"), m_folder), IDOK) << "its own name";
    // 10 and 11 only: the refused runs stored nothing, and the last one changed its row instead of
    // adding another.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Medium")), 2);
}

TEST_F(MediaDialogsTest, AMissingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    const QString missing = m_folder + QStringLiteral("/neu");
    // Saying no counts as a refusal: the dialog stays open, the helper cancels it, and the folder
    // must not exist. The second run uses the same path, so it starts from the same state.
    services.messageBoxes.Answer(IDNO);
    EXPECT_EQ(RunMedium(-1, QStringLiteral("Disk"), missing), IDCANCEL);
    EXPECT_FALSE(QFileInfo::exists(missing));
    services.messageBoxes.Answer(IDYES);
    EXPECT_EQ(RunMedium(-1, QStringLiteral("Disk"), missing), IDOK);
    EXPECT_TRUE(QFileInfo(missing).isDir());
}

TEST_F(MediaDialogsTest, TheListAddsChangesAndDeletesKeepingThePicturesOnTheirFiles) {
    AddMedium(10, "Disk", m_folder);
    AddMedium(11, "Archiv", "/media/archiv");
    // Stored relative to medium 10, so the file is m_folder/a.jpg.
    AddPicture(1, "A", 10, "a.jpg");
    CDiaMediumOver dialog(m_path);
    test::RunModal(dialog, [&](CDialogBase& d) {
        auto* list = d.Item<QListWidget>(DlgCDiaMediumOver::Media);
        ASSERT_EQ(list->count(), 2);
        test::SaveScreenshot(&d, QStringLiteral("CDiaMediumOver"));
        // Nothing is selected at the start, so the dialog asks for a selection instead of
        // deleting.
        test::Click(d, DlgCDiaMediumOver::Delete);
        EXPECT_EQ(TakeBoxes(),
                  QStringList{QStringLiteral("Selektieren Sie bitte ein Medium in der Liste !")});

        // The typed beginning ignores case and selects Disk; the edit and delete steps below work
        // on this selection.
        d.SetDlgItemText(DlgCDiaMediumOver::Filter, QStringLiteral("di"));
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Disk"));
        // Registered before the click on Edit, which does not return until the inner dialog is
        // closed.
        test::WhenModalNamed(QStringLiteral("CDiaMedium"), [&](CDialogBase& medium) {
            EXPECT_EQ(medium.GetDlgItemText(DlgCDiaMedium::Path), m_folder);
            medium.SetDlgItemText(DlgCDiaMedium::Name, QStringLiteral("Disk 2"));
            test::Click(medium, DlgCDiaMedium::Ok);
        });
        test::Click(d, DlgCDiaMediumOver::Edit);
        // The list shows the new name and keeps the medium selected, so Delete can follow without
        // another search.
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Disk 2"));

        services.messageBoxes.Answer(IDNO);
        test::Click(d, DlgCDiaMediumOver::Delete);
        EXPECT_EQ(list->count(), 2);
        services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaMediumOver::Delete);
        EXPECT_EQ(list->count(), 1);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(Rows(QStringLiteral("SELECT ME_Name FROM Tbl_Medium")), QStringLiteral("Archiv"));
    // With its medium gone, the picture has medium 0 and the full path, put together from the
    // medium's folder and "a.jpg".
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild")),
              QStringLiteral("0|") + m_folder + QStringLiteral("/a.jpg"));
}

TEST_F(MediaDialogsTest, TheSetupNumbersFromOneAndStoresThePathAsEntered) {
    CDiaMediumWizard dialog(m_path);
    const int result = test::RunModal(dialog, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        // Each refusal keeps the setup open with the focus on the field to fill in, so the same
        // dialog can go on to the next step.
        d.SetDlgItemText(DlgCDiaMediumWizard::Name, QString());
        test::Click(d, DlgCDiaMediumWizard::Next);
        EXPECT_EQ(FocusId(d), DlgCDiaMediumWizard::Name);
        d.SetDlgItemText(DlgCDiaMediumWizard::Name, QStringLiteral("Laufwerk"));
        d.SetDlgItemText(DlgCDiaMediumWizard::Path, QString());
        test::Click(d, DlgCDiaMediumWizard::Next);
        EXPECT_EQ(FocusId(d), DlgCDiaMediumWizard::Path);
        // The slash is typed on purpose: unlike the edit dialog, the setup stores it, and it
        // numbers the first medium 1 instead of 10.
        d.SetDlgItemText(DlgCDiaMediumWizard::Path, m_folder + QLatin1Char('/'));
        test::Click(d, DlgCDiaMediumWizard::Next);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TakeBoxes(), (QStringList{QStringLiteral("Ein Name muss erfasst werden !"),
                                        QStringLiteral("Ein vollständiger Pfad muss erfasst werden.")}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT ME_Nr, ME_Name, ME_Path FROM Tbl_Medium")),
              QStringLiteral("1|Laufwerk|") + m_folder + QLatin1Char('/'));
}

TEST_F(MediaDialogsTest, TheConversionAsksRefusesAndConverts) {
    // Medium 0 with a full path, the starting form for the conversion from path to medium.
    AddPicture(1, "A", 0, m_folder + QStringLiteral("/2009/a.jpg"));
    const QString before = Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild"));
    CDiaMediumTool dialog(m_path);
    test::RunModal(dialog, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaMediumTool::PathToMedium));
        // Blanks alone count as no path.
        d.SetDlgItemText(DlgCDiaMediumTool::Prefix, QStringLiteral("  "));
        test::Click(d, DlgCDiaMediumTool::Run);
        EXPECT_EQ(TakeBoxes(), QStringList{QStringLiteral("Ein Pfad muss erfasst werden.")});
        // No medium in the box: refused before any question.
        d.SetDlgItemText(DlgCDiaMediumTool::Prefix, m_folder + QLatin1Char('/'));
        test::Click(d, DlgCDiaMediumTool::Run);
        EXPECT_EQ(TakeBoxes().size(), 1);

        test::WhenModalNamed(QStringLiteral("CDiaMedium"), [&](CDialogBase& medium) {
            medium.SetDlgItemText(DlgCDiaMedium::Name, QStringLiteral("Disk"));
            medium.SetDlgItemText(DlgCDiaMedium::Path, m_folder);
            test::Click(medium, DlgCDiaMedium::Ok);
        });
        test::Click(d, DlgCDiaMediumTool::NewMedium);
        // The new medium is not only added to the box but also chosen, shown as name and path, so
        // Run can use it at once.
        EXPECT_EQ(d.Item<QComboBox>(DlgCDiaMediumTool::Medium)->currentText(),
                  QStringLiteral("Disk (%1)").arg(m_folder));

        services.messageBoxes.Answer(IDNO);
        test::Click(d, DlgCDiaMediumTool::Run);
        // One box is the question itself. Had the conversion run in spite of the No, a success
        // message would follow it.
        EXPECT_EQ(TakeBoxes().size(), 1) << "the question alone, no success";
        EXPECT_EQ(Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild")), before);

        services.messageBoxes.Answer(IDYES);
        test::Click(d, DlgCDiaMediumTool::Run);
        EXPECT_EQ(TakeBoxes().last(), QStringLiteral("Die Operation wurde erfolgreich abgeschlossen."));
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaMediumTool::Run)->isEnabled());

        // The opposite direction takes the path from the medium, so the prefix and the button for
        // a new medium are disabled.
        d.Item<QAbstractButton>(DlgCDiaMediumTool::MediumToPath)->click();
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaMediumTool::Prefix)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaMediumTool::NewMedium)->isEnabled());
        d.EndDialog(IDCANCEL);
    });
    // The prefix m_folder/ is cut from m_folder/2009/a.jpg. The rest, 2009/a.jpg, is stored with
    // medium 10; the subfolder stays part of the path.
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild")),
              QStringLiteral("10|2009/a.jpg"));
}

}  // namespace
}  // namespace zv
