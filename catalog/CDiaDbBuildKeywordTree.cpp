/*
 * Runs one of two operations over the archive, chosen by m_kind, which also picks the template and
 * the help topic. The Run button leads through OnCommand to RunOperations; while that works, both
 * buttons are disabled and m_running makes OnCancel do nothing. A finished run is reported and
 * closes the dialog, a failed one leaves it open and passes the exception on.
 */
#include "CDiaDbBuildKeywordTree.h"

#include "CDataKeywordTree.h"
#include "CDiaStatus1.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaDbBuildKeywordTree.h"
#include "DlgCDiaDbResetKeywordTree.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopicBuild = 116;
constexpr int kHelpTopicReset = 115;
// OnCommand compares with the Run id of one template for both kinds, so the ids must be equal.
static_assert(int(DlgCDiaDbBuildKeywordTree::Run) == int(DlgCDiaDbResetKeywordTree::Run));

}  // namespace

CDiaDbBuildKeywordTree::CDiaDbBuildKeywordTree(EKind kind, const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(kind == EKind::Build ? DlgCDiaDbBuildKeywordTree::kTemplate
                                                           : DlgCDiaDbResetKeywordTree::kTemplate),
                  parent),
      m_kind(kind),
      m_databasePath(databasePath) {}

void CDiaDbBuildKeywordTree::OnCommand(int id) {
    if (id != DlgCDiaDbBuildKeywordTree::Run) return;
    // Only Build asks first; any answer but Yes leaves before anything is disabled.
    if (m_kind == EKind::Build &&
        ZvMessageBox(this, LoadString(Str::AskMatchKeywordsToTree), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EnableDlgItem(DlgCDiaDbBuildKeywordTree::Run, false);
    EnableDlgItem(DlgCDiaDbBuildKeywordTree::Close, false);
    m_running = true;
    try {
        RunOperations();
    } catch (...) {
        // Without this the dialog could not be closed after an error, as OnCancel would still see
        // a run.
        m_running = false;
        EnableDlgItem(DlgCDiaDbBuildKeywordTree::Run, true);
        EnableDlgItem(DlgCDiaDbBuildKeywordTree::Close, true);
        throw;
    }
    m_running = false;
    EnableDlgItem(DlgCDiaDbBuildKeywordTree::Run, true);
    EnableDlgItem(DlgCDiaDbBuildKeywordTree::Close, true);
    ZvMessageBox(this, LoadString(Str::MsgRunDone), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    // The result is IDCANCEL after a completed run too, so the caller cannot tell from it whether
    // one took place.
    EndDialog(IDCANCEL);
}

void CDiaDbBuildKeywordTree::RunOperations() {
    // Lives only as long as this method, so the progress window is gone before the closing message
    // appears.
    CDiaStatus1 progress(this);
    progress.ShowCentered();
    if (m_kind == EKind::Reset) return CDataKeywordTree::DissolveTreeLinks(m_databasePath, &progress);
    CDataKeywordTree::BuildAndDeriveTreeLinks(m_databasePath, &progress);
}

void CDiaDbBuildKeywordTree::OnCancel() {
    if (!m_running) EndDialog(IDCANCEL);
}

void CDiaDbBuildKeywordTree::OnHelpKey() {
    SendHelpTopic(m_kind == EKind::Build ? kHelpTopicBuild : kHelpTopicReset);
}

}  // namespace zv
