/*
 * Runs the dialog that reads chosen metadata fields again for a list of pictures. OnInitDialog
 * fills the two field lists and ticks the stored choice; Import saves the choice, passes the
 * ticked items to COpMetaReread and copies its log lines into the dialog. Run blocks until the
 * work ends, and messages are pumped from its step callback, so the dialog's own handlers can be
 * called in mid-run. The m_running flag, set through EnableControls, keeps them from closing the
 * dialog or starting a second import.
 */
#include "CDiaMetaReread.h"

#include <QCloseEvent>
#include <QListWidget>

#include "CCtrlLoad.h"
#include "CCtrlOptions.h"
#include "CDiaStatus1Break.h"
#include "CLog.h"
#include "COpCheckMessageQueue.h"
#include "COpMetaReread.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaMetaReread.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 103;
constexpr int kListExif = DlgCDiaMetaReread::ListExif;
constexpr int kListXmp = DlgCDiaMetaReread::ListXmp;
constexpr int kOverwrite = DlgCDiaMetaReread::Overwrite;
constexpr int kLog = DlgCDiaMetaReread::Log;
constexpr int kImport = DlgCDiaMetaReread::Import;
constexpr int kSaveLog = DlgCDiaMetaReread::SaveLog;
const QString kSection = QStringLiteral("MetaImport");

void CheckAll(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Item data of the ticked entries, in list order.
QList<int> CheckedItems(const QListWidget* list) {
    QList<int> items;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) items << list->item(i)->data(Qt::UserRole).toInt();
    }
    return items;
}

}  // namespace

CDiaMetaReread::CDiaMetaReread(CSettingsStore& settings, const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMetaReread::kTemplate), parent),
      m_settings(settings),
      m_databasePath(databasePath) {}

QListWidget* CDiaMetaReread::List(int id) const {
    return Item<QListWidget>(id);
}

bool CDiaMetaReread::OnInitDialog() {
    // The lists must be filled before LoadSettings, which ticks entries by their ids.
    CCtrlLoad::FillExifFieldList(List(kListExif), true);
    CCtrlLoad::FillXmpFieldList(List(kListXmp));
    LoadSettings();
    return true;
}

void CDiaMetaReread::LoadSettings() {
    CCtrlOptions::SetCheckedIds(List(kListExif), m_settings.GetString(kSection, QStringLiteral("Exif")));
    CCtrlOptions::SetCheckedIds(List(kListXmp), m_settings.GetString(kSection, QStringLiteral("Xmp")));
    CheckDlgButton(kOverwrite, m_settings.GetInt(kSection, QStringLiteral("Overwrite"), 0) != 0);
}

void CDiaMetaReread::SaveSettings() {
    // The batch lives until the end of the function, so all three writes fall within it.
    CSettingsStore::CBatch batch(m_settings);
    m_settings.PutString(kSection, QStringLiteral("Exif"), CCtrlOptions::GetCheckedIds(List(kListExif)));
    m_settings.PutString(kSection, QStringLiteral("Xmp"), CCtrlOptions::GetCheckedIds(List(kListXmp)));
    m_settings.PutInt(kSection, QStringLiteral("Overwrite"), IsDlgButtonChecked(kOverwrite) ? 1 : 0);
}

void CDiaMetaReread::OnCommand(int id) {
    switch (id) {
        case DlgCDiaMetaReread::ExifAll:
        case DlgCDiaMetaReread::ExifNone:
            CheckAll(List(kListExif), id == DlgCDiaMetaReread::ExifAll);
            break;
        case DlgCDiaMetaReread::XmpAll:
        case DlgCDiaMetaReread::XmpNone:
            CheckAll(List(kListXmp), id == DlgCDiaMetaReread::XmpAll);
            break;
        case kImport:
            Import();
            break;
        case kSaveLog:
            OnSaveLog();
            break;
        default:
            break;
    }
}

// The default button is "Importieren"; Enter runs it as the Part's dialog does.
void CDiaMetaReread::OnOK() {
    // Enter can arrive through the pumped messages while an import is under way; without the test
    // a second run would start inside the first.
    if (!m_running) Import();
}

void CDiaMetaReread::OnCancel() {
    if (!m_running) EndDialog(IDCANCEL);
}

void CDiaMetaReread::closeEvent(QCloseEvent* event) {
    if (m_running) {
        // Ignoring the event keeps the window open; closing here would pull the dialog away from
        // under Import, which still uses its controls.
        event->ignore();
        return;
    }
    CDialogBase::closeEvent(event);
}

void CDiaMetaReread::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

void CDiaMetaReread::EnableControls(bool enable) {
    // Set along with the buttons, because OnOK, OnCancel and closeEvent test this flag and not the
    // buttons.
    m_running = !enable;
    EnableDlgItem(IDCANCEL, enable);
    EnableDlgItem(kImport, enable);
    EnableDlgItem(kSaveLog, enable);
}

void CDiaMetaReread::Import() {
    EnableControls(false);
    // The controls and the close box come back whichever way the run ends, an error included.
    struct Restore {
        // Constructed first and so destroyed last: the controls return after the progress window
        // and the operation are gone.
        CDiaMetaReread* dialog;
        ~Restore() { dialog->EnableControls(true); }
    } restore{this};

    CDiaStatus1Break progress(this);
    progress.ShowCentered();
    progress.SetRange(static_cast<int>(m_pictures.size()));
    progress.SetPos(0);
    CLog::Clear(List(kLog));
    SaveSettings();

    COpMetaReread op(m_databasePath);
    op.SetPictureList(m_pictures);
    op.SetExifItems(CheckedItems(List(kListExif)));
    // The ticks of the Xmp list are handed on as IPTC items.
    op.SetIptcItems(CheckedItems(List(kListXmp)));
    op.SetOverwrite(IsDlgButtonChecked(kOverwrite));
    op.SetStepCallback([&progress] {
        progress.Step();
        // Sampled before the pump, so a cancel click that this pump delivers is reported at the
        // next step.
        const bool cancelled = progress.IsCancelled() != 0;
        COpCheckMessageQueue::PumpMessages();
        return cancelled;
    });
    bool completed = false;
    struct ShowLog {
        QListWidget* list;
        const COpMetaReread& op;
        // Runs when the inner block ends, also by an exception, so the lines logged up to then are
        // shown; op is held by reference and outlives the block.
        ~ShowLog() {
            for (const QString& line : op.LogLines()) CLog::AddLine(list, line);
        }
    };
    {
        const ShowLog showLog{List(kLog), op};
        completed = op.Run();
    }
    // The progress object lives to the end of the function, so it is hidden by hand before the
    // message box opens.
    progress.hide();
    // Set for a cancelled run too, as pictures may already have been handled by then.
    m_imported = true;
    ZvMessageBox(this, LoadString(completed ? Str::MsgOperationFinished : Str::MsgOperationCancelled),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CDiaMetaReread::OnSaveLog() {
    const QString path =
        CServices::FileDialogs().GetSaveFileName(this, QString(), QString(), LoadString(Str::FilterLogFile));
    // An empty path means that no file was chosen.
    if (path.isEmpty()) return;
    QString reason;
    if (CLog::SaveToFile(List(kLog), path, &reason) != 0) {
        ZvMessageBox(this, LoadString(Str::MsgLogNotSaved).arg(FileNotWrittenText(path, reason)),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONERROR);
    }
}

}  // namespace zv
