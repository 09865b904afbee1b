/*
 * Collects the settings of a rename run, checks them and passes them to COpRenameFiles. OnRename
 * reads the controls, refuses the first bad entry through Refuse, runs, reports the result and
 * stores the settings for the next run. Both option objects are optional pointers: without them
 * the dialog still works, but starts with its defaults, sets no padding and saves nothing. The
 * second dialog shows the failure text it was given before it opened.
 */
#include "CDiaRenameFile.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "CDiaDirSelect.h"
#include "COpRenameFiles.h"
#include "COptionBildNr.h"
#include "COptionRenameFile.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "DlgCDiaFileRenameMsg.h"
#include "DlgCDiaRenameFile.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 58;
// Indexed by the sort order itself, both when the stored order is shown and when SortOrder reads
// it back, so the sequence must match the stored values 0, 1 and 2.
constexpr int kSortRadios[] = {DlgCDiaRenameFile::SortByName, DlgCDiaRenameFile::SortByModified,
                               DlgCDiaRenameFile::SortByTaken};

}  // namespace

CDiaRenameFile::CDiaRenameFile(CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaRenameFile::kTemplate), parent), m_store(store) {}

bool CDiaRenameFile::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaRenameFile::Folder)->setMaxLength(200);
    Item<QLineEdit>(DlgCDiaRenameFile::Prefix)->setMaxLength(20);
    Item<QLineEdit>(DlgCDiaRenameFile::FirstNumber)->setMaxLength(20);
    int sortOrder = COptionRenameFile::kSortByModified;
    if (m_optionRenameFile) {
        SetDlgItemText(DlgCDiaRenameFile::Folder, m_optionRenameFile->GetPath());
        SetDlgItemText(DlgCDiaRenameFile::Prefix, m_optionRenameFile->GetName());
        SetDlgItemText(DlgCDiaRenameFile::FirstNumber, QString::number(m_optionRenameFile->GetBildNrNext()));
        sortOrder = m_optionRenameFile->GetSortOrder();
        CheckDlgButton(DlgCDiaRenameFile::UseNumber, m_optionRenameFile->GetUseNumber() != 0);
    }
    // The order comes from stored settings and is used as an array index next, so a value such as
    // 3 falls back to sorting by modification time.
    if (sortOrder < 0 || sortOrder > 2) sortOrder = COptionRenameFile::kSortByModified;
    CheckDlgButton(kSortRadios[sortOrder], true);
    connect(Item<QCheckBox>(DlgCDiaRenameFile::UseNumber), &QCheckBox::toggled, this,
            &CDiaRenameFile::EnableNumberControls);
    // Needed once by hand: the connection is made after the box was set, and toggled is not
    // emitted when the state stays the same.
    EnableNumberControls();
    return true;
}

void CDiaRenameFile::EnableNumberControls() {
    const bool on = IsDlgButtonChecked(DlgCDiaRenameFile::UseNumber);
    for (const int id :
         {DlgCDiaRenameFile::FirstNumber, DlgCDiaRenameFile::FirstNumberLabel, DlgCDiaRenameFile::SortLabel,
          DlgCDiaRenameFile::SortByName, DlgCDiaRenameFile::SortByModified, DlgCDiaRenameFile::SortByTaken})
        EnableDlgItem(id, on);
}

int CDiaRenameFile::SortOrder() const {
    for (int order = 0; order < 3; ++order)
        if (IsDlgButtonChecked(kSortRadios[order])) return order;
    return COptionRenameFile::kSortByModified;
}

void CDiaRenameFile::OnCommand(int id) {
    if (id == DlgCDiaRenameFile::Rename) {
        OnRename();
    } else if (id == DlgCDiaRenameFile::BrowseFolder) {
        CDiaDirSelect picker(this);
        picker.SetPath(GetDlgItemText(DlgCDiaRenameFile::Folder));
        // The picker starts from the typed folder, and the field changes only when it is closed
        // with OK.
        if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaRenameFile::Folder, picker.GetPath());
    }
}

// The focus moves after the message box has closed, so the user can correct the entry at once. The
// result is void so that OnRename can refuse and leave in one return statement.
void CDiaRenameFile::Refuse(int textId, const QString& caption, unsigned icon, int control) {
    ZvMessageBox(this, LoadString(textId), caption, MB_OK | icon);
    GotoDlgCtrl(control);
}

// The checks run from folder to prefix to first number and stop at the first refusal. Nothing is
// renamed or saved until all of them have passed.
void CDiaRenameFile::OnRename() {
    QString folder = GetDlgItemText(DlgCDiaRenameFile::Folder);
    const QString prefix = GetDlgItemText(DlgCDiaRenameFile::Prefix);
    const bool useNumber = IsDlgButtonChecked(DlgCDiaRenameFile::UseNumber);
    const int sortOrder = SortOrder();
    // Tested ahead of CheckFolderPath so that an empty field gets its own message.
    if (folder.isEmpty())
        return Refuse(Str::MsgPathMissing, QString(), MB_ICONWARNING, DlgCDiaRenameFile::Folder);
    switch (CheckFolderPath(folder)) {
        case kFolderNoDrive:
            return Refuse(Str::MsgNoDrive, QString(), MB_ICONWARNING, DlgCDiaRenameFile::Folder);
        case kFolderInvalid:
            return Refuse(Str::MsgInvalidFolder, QString(), MB_ICONWARNING, DlgCDiaRenameFile::Folder);
        case kFolderMissing:
            return Refuse(Str::MsgFolderMissing, QString(), MB_ICONWARNING, DlgCDiaRenameFile::Folder);
        default:
            break;
    }
    // The prefix becomes part of each new name: it may not lead out of the folder.
    if (!COpRenameFiles::IsPrefixAllowed(prefix))
        return Refuse(Str::MsgInvalidFolder, QString(), MB_ICONWARNING, DlgCDiaRenameFile::Prefix);
    // The number is checked even with numbering switched off, because the run is given it in
    // either case.
    const std::optional<int> first =
        COpRenameFiles::ParseFirstNumber(GetDlgItemText(DlgCDiaRenameFile::FirstNumber));
    if (!first)
        return Refuse(Str::MsgRenameFirstNumberRange, LoadString(Str::CaptionInformation), MB_ICONINFORMATION,
                      DlgCDiaRenameFile::FirstNumber);

    COpRenameFiles run(folder);
    run.SetPrefix(prefix);
    run.SetUseNumber(useNumber);
    run.SetFirstNumber(*first);
    run.SetSortOrder(sortOrder);
    // Without this option the run keeps the padding it was constructed with.
    if (m_optionBildNr) run.SetPadding(m_optionBildNr->GetNull() != 0, m_optionBildNr->GetLen());
    const COpRenameFiles::CResult result = run.Run();

    if (result.failures.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgRenameDone), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
    } else {
        CDiaFileRenameMsg failures(this);
        failures.SetText(result.failures);
        failures.DoModal();
    }
    // Saved after a run with failures too, as the next number comes from the result and not from
    // the entry. The folder, prefix and order are those the run used.
    if (m_optionRenameFile) {
        m_optionRenameFile->SetName(prefix);
        m_optionRenameFile->SetPath(folder);
        m_optionRenameFile->SetUseNumber(useNumber ? 1 : 0);
        m_optionRenameFile->SetBildNrNext(result.nextNumber);
        m_optionRenameFile->SetSortOrder(sortOrder);
        m_optionRenameFile->Save(m_store);
    }
    // Shows the number the next click on Rename will read, so a second run continues the sequence
    // instead of repeating it. This happens even when no option object is set.
    SetDlgItemText(DlgCDiaRenameFile::FirstNumber, QString::number(result.nextNumber));
}

void CDiaRenameFile::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

CDiaFileRenameMsg::CDiaFileRenameMsg(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaFileRenameMsg::kTemplate), parent) {}

bool CDiaFileRenameMsg::OnInitDialog() {
    // The replacement works on a copy and leaves m_text as it was set. The pairs become single
    // line feeds, the line break a plain text edit works with.
    Item<QPlainTextEdit>(DlgCDiaFileRenameMsg::Failures)
        ->setPlainText(QString(m_text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

}  // namespace zv
