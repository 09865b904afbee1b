// The re-read dialog: its settings, the "++"/"--" buttons, a run with its log and final message, the
// saved log, and the controls coming back after an error.
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "CConnectionRegistry.h"
#include "CDiaMetaReread.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "DialogDriver.h"
#include "DlgCDiaMetaReread.h"
#include "MetaRereadFixture.h"
#include "ScriptedServices.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

class MetaRereadDialogTest : public MetaRereadFixture {
  protected:
    static QList<int> Checked(CDialogBase& dialog, int id) {
        // Item numbers come from the user data and not from the row, since these are the numbers
        // the settings store.
        QList<int> items;
        auto* list = dialog.Item<QListWidget>(id);
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                items << list->item(i)->data(Qt::UserRole).toInt();
        return items;
    }
    static QStringList Lines(CDialogBase& dialog) {
        QStringList lines;
        auto* list = dialog.Item<QListWidget>(DlgCDiaMetaReread::Log);
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }

    // Answers the file dialog and records the message boxes, so that no real window waits for a
    // user during the modal run.
    CScriptedServices m_services;
    CSettingsStore m_settings;
};

TEST_F(MetaRereadDialogTest, SettingsButtonsRunAndSavedLog) {
    AddPicture(1, WriteCamera("camera.jpg", CameraMeta()));
    // This file is never written, which gives the run one log line while picture 1 is still
    // imported.
    AddPicture(2, m_folder + "/gone.jpg");
    // Ticked items are stored as their numbers joined by "#", so "0#2#6" must tick exactly items
    // 0, 2 and 6.
    m_settings.PutString("MetaImport", "Exif", "0#2#6");
    m_settings.PutString("MetaImport", "Xmp", "3");
    m_settings.PutInt("MetaImport", "Overwrite", 1);
    const QString logFile = m_folder + "/log.txt";
    // The answer must be queued before the dialog runs, because SaveLog asks for the path inside
    // the modal loop.
    m_services.fileDialogs.Answer(logFile);

    CDiaMetaReread dialog(m_settings, m_db);
    dialog.SetPictureList({1, 2});
    QStringList shownLog;
    RunModal(dialog, [&](CDialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "Metadaten importieren");
        EXPECT_EQ(d.Item<QListWidget>(DlgCDiaMetaReread::ListExif)->count(), 13);
        EXPECT_EQ(Checked(d, DlgCDiaMetaReread::ListExif), (QList<int>{0, 2, 6}));
        EXPECT_EQ(Checked(d, DlgCDiaMetaReread::ListXmp), (QList<int>{3}));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaMetaReread::Overwrite));
        Click(d, DlgCDiaMetaReread::XmpAll);
        EXPECT_EQ(Checked(d, DlgCDiaMetaReread::ListXmp).size(),
                  d.Item<QListWidget>(DlgCDiaMetaReread::ListXmp)->count());
        Click(d, DlgCDiaMetaReread::ExifNone);
        EXPECT_TRUE(Checked(d, DlgCDiaMetaReread::ListExif).isEmpty());
        // ExifNone has cleared the list, so item 7, the ISO value, is the only EXIF item of this
        // run.
        d.Item<QListWidget>(DlgCDiaMetaReread::ListExif)->item(7)->setCheckState(Qt::Checked);
        // The stored setting was 1, so a 0 afterwards proves that the run saved the dialog's
        // state.
        d.Item<QCheckBox>(DlgCDiaMetaReread::Overwrite)->setChecked(false);
        Click(d, DlgCDiaMetaReread::Import);
        // The lines are copied while the dialog is open, to compare them with the saved file
        // later.
        shownLog = Lines(d);
        EXPECT_TRUE(d.Item<QPushButton>(DlgCDiaMetaReread::Cancel)->isEnabled());
        Click(d, DlgCDiaMetaReread::SaveLog);
        Click(d, DlgCDiaMetaReread::Cancel);
    });
    EXPECT_TRUE(dialog.WasImported());
    EXPECT_EQ(Picture(1)->BI_ISO, 200);
    ASSERT_FALSE(m_services.messageBoxes.ShownBoxes().empty());
    // The closing message comes last, and it appears although a picture's file was missing: that
    // is logged and does not count as an error.
    EXPECT_EQ(m_services.messageBoxes.ShownBoxes().back().text, "Operation wurde abgeschlossen.");
    EXPECT_EQ(shownLog, QStringList{"P-2: Datei " + m_folder + "/gone.jpg nicht gefunden."});
    // The settings are saved at the start of the run.
    EXPECT_EQ(m_settings.GetString("MetaImport", "Exif"), "7");
    EXPECT_EQ(m_settings.GetString("MetaImport", "Xmp"), "0#1#2#3#4#5#6#7#8");
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(m_settings.GetInt("MetaImport", "Overwrite", -1), 0);
    ASSERT_EQ(m_services.fileDialogs.AskedDialogs().size(), 1u);
    EXPECT_EQ(m_services.fileDialogs.AskedDialogs()[0].filter, "Textdatei (*.txt)");
    QFile saved(logFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is UTF-8, and each line ends with CR LF, the last one too.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), shownLog.join("\r\n") + "\r\n");
}

TEST_F(MetaRereadDialogTest, AfterAnErrorTheControlsComeBack) {
    AddPicture(1, WriteCamera("camera.jpg", CameraMeta()));
    // The trigger refuses every later update of the picture table. It has to come after
    // AddPicture, which must be able to store its row first.
    CConnectionRegistry::ForPath(m_db)->Exec(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_Bild BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    m_settings.PutString("MetaImport", "Exif", "7");
    CDiaMetaReread dialog(m_settings, m_db);
    dialog.SetPictureList({1});
    const int result = RunModal(dialog, [&](CDialogBase& d) {
        Click(d, DlgCDiaMetaReread::Import);
        // The error leaves the dialog open, so these buttons must be usable again, or the user
        // could neither retry nor close it. The int{} casts give the list one element type.
        for (int id : {int{DlgCDiaMetaReread::Cancel}, int{DlgCDiaMetaReread::Import},
                       int{DlgCDiaMetaReread::SaveLog}})
            EXPECT_TRUE(d.Item<QPushButton>(id)->isEnabled()) << id;
        Click(d, DlgCDiaMetaReread::Cancel);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_FALSE(m_services.messageBoxes.ShownBoxes().empty());
    // The engine's text stands below the program's sentence.
    EXPECT_TRUE(m_services.messageBoxes.ShownBoxes().back().text.endsWith(QStringLiteral("\n\ngesperrt")));
    // -1 is the value of a column never filled, so the refused update left nothing behind.
    EXPECT_EQ(Picture(1)->BI_ISO, -1);
}

}  // namespace
}  // namespace zv::test
