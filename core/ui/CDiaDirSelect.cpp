/*
 * Lets the user choose a folder from a tree or by typing its path. Selecting a tree entry writes
 * its path into the edit field, while typing does not move the tree; OK looks only at the edit
 * field. CheckFolderPath sorts that text into cases, and the dialog closes with IDOK only for an
 * existing folder that passes the permission test or for a missing one that was just created.
 */
#include "CDiaDirSelect.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTreeWidget>

#include "CFolderTree.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaDirSelect.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kMaxPathLength = 200;

}  // namespace

CDiaDirSelect::CDiaDirSelect(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaDirSelect::kTemplate), parent) {}

QTreeWidget* CDiaDirSelect::Tree() const {
    return Item<QTreeWidget>(DlgCDiaDirSelect::Tree);
}

bool CDiaDirSelect::OnInitDialog() {
    auto* edit = Item<QLineEdit>(DlgCDiaDirSelect::Edit);
    edit->setMaxLength(kMaxPathLength);
    edit->setText(m_path);
    QTreeWidget* tree = Tree();
    // Owned by the tree control.
    const auto* folders = new CFolderTree(tree, m_hideRemovable != 0);
    // Connected before the start folder is selected below, so that selection also reaches the edit
    // field. Without a current item the field keeps its text.
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current) Item<QLineEdit>(DlgCDiaDirSelect::Edit)->setText(CFolderTree::ItemPath(current));
    });
    bool complete = false;
    // A path that is not there leaves the tree open down to its deepest folder, the typed path kept.
    if (QTreeWidgetItem* item = folders->OpenAlongPath(m_path, &complete); item && complete) {
        tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
        tree->setCurrentItem(item);
    }
    return true;
}

void CDiaDirSelect::Inform(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CDiaDirSelect::OnOK() {
    // Taken before the checks, so the path is a confirmed choice only after IDOK.
    m_path = GetDlgItemText(DlgCDiaDirSelect::Edit);
    if (m_path.isEmpty()) {
        Inform(775);
        return;
    }
    // The check and the creation work on a copy, so GetPath returns the text as it was typed.
    QString checked = m_path;
    switch (CheckFolderPath(checked)) {
        case kFolderExists: {
            const QFileInfo info(checked);
            // On Unix systems a folder needs the read permission to be listed and the execute
            // permission to be entered, so both are required.
            if (!info.isReadable() || !info.isExecutable()) {
                Inform(9612);
                return;
            }
            break;
        }
        case kFolderNoDrive:
            Inform(778);
            return;
        case kFolderInvalid:
            Inform(776);
            return;
        case kFolderMissing:
            // A folder that is not there is no choice: "Nein" keeps the dialog open.
            if (ZvMessageBox(this, LoadString(Str::AskCreateMissingFolder), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
                return;
            if (!CreateFolderPath(checked)) {
                ZvMessageBox(this, LoadString(Str::MsgCannotCreate), LoadString(Str::CaptionInformation),
                             MB_OK | MB_ICONWARNING);
                return;
            }
            break;
        default:
            // A result without a case of its own keeps the dialog open without a message.
            return;
    }
    EndDialog(IDOK);
}

void CDiaDirSelect::OnHelpKey() {
    SendHelpTopic(0);
}

}  // namespace zv
