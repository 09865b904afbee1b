// The keyword-tree panel of the picture window: the tree, the current picture's node links, copy and paste
// of links and the searches by tree entry.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include "CAppData.h"
#include "CDbException.h"
#include "CDiaKeywordTreeSelect.h"
#include "CFormBild.h"
#include "CKeywordTreePanel.h"
#include "COpSearchHierarchy.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCFormBild.h"
#include "PictureNavigation.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

// Hands the dialog's controls to the panel and wires the panel back to this window: its menu runs
// the search, copy and paste methods below, and its Changed signal marks the shown picture as
// modified.
void CFormBild::SetupKeywordTree() {
    const auto button = [this](int id) { return qobject_cast<QAbstractButton*>(GetDlgItem(id)); };
    CKeywordTreePanel::CControls controls{
        .tree = qobject_cast<QTreeWidget*>(GetDlgItem(DlgCFormBild::KeywordTree)),
        .findText = qobject_cast<QLineEdit*>(GetDlgItem(DlgCFormBild::TreeFindText)),
        .findNext = button(DlgCFormBild::TreeFindNext),
        .firstMarked = button(DlgCFormBild::ButtonS1),
        .nextMarked = button(DlgCFormBild::ButtonSN),
        .addEntry = button(DlgCFormBild::TreeAddKeyword),
        .deleteEntry = button(DlgCFormBild::TreeRemoveKeyword),
        .clearMarks = button(DlgCFormBild::TreeClearMarks),
        .list = qobject_cast<QTreeWidget*>(GetDlgItem(DlgCFormBild::TreeKeywordList)),
        .removeListEntry = button(DlgCFormBild::TreeKeywordListRemove)};
    m_treePanel = new CKeywordTreePanel(controls, m_databasePath, this);
    // A negative m_nCopySourceNr means that nothing was copied yet, so pasting stays off until
    // CopyPictureNodes has stored a picture number.
    m_treePanel->SetMenuActions({.loadPictures = [this] { SearchSelectedNode(); },
                                 .copy = [this] { CopyPictureNodes(); },
                                 .paste = [this] { PastePictureNodes(); },
                                 .canPaste = [this] { return m_nCopySourceNr >= 0; }});
    connect(m_treePanel, &CKeywordTreePanel::Changed, this, [this] {
        m_bModified = true;
        EnableControls();
    });
    try {
        m_treePanel->LoadTree();
    } catch (const CDbException&) {
        // Without a readable archive the tree stays empty, as the list does.
    }
}

void CFormBild::ReloadKeywordTree() {
    m_treePanel->LoadTree();
}

void CFormBild::LoadPictureNodes(qint32 picture) {
    m_treePanel->LoadPictureNodes(picture);
}

// Keeps just the number of the current picture, not its links. The links are looked up by that
// number when pasting, so open changes are settled first and a refusal there leaves the earlier
// source in place.
void CFormBild::CopyPictureNodes() {
    if (!AskSaveChanges(0)) return;
    m_nCopySourceNr = m_nCurrentNr;
    EnableControls();
}

void CFormBild::PastePictureNodes() {
    // Only a picture shown and an entry checked make a change.
    if (m_treePanel->PasteNodesOf(m_nCopySourceNr) && m_nCurrentNr >= 0) {
        m_bModified = true;
        EnableControls();
    }
}

// Unlike SearchChosenNode, this takes the node selected in the panel and goes on to show the first
// hit.
void CFormBild::SearchSelectedNode() {
    if (!AskSaveChanges(0)) return;
    const qint32 node = m_treePanel->SelectedNode();
    // A negative node means no selection, and no search is started for it.
    if (node < 0) {
        ZvMessageBox(this, LoadString(Str::MsgSelectTreeEntryForPictures),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
        return;
    }
    SearchNode(node, true);
}

// The chooser's OK alone is not enough: without a selected node the current search stays as it is.
void CFormBild::SearchChosenNode() {
    CDiaKeywordTreeSelect chooser(m_databasePath, m_appData.GetSettingsStore(), this);
    chooser.SetSearchMode(1);
    if (chooser.DoModal() != IDOK || chooser.GetSelectedNode() < 0) return;
    SearchNode(chooser.GetSelectedNode(), false);
}

// Both searches by tree entry end here. The new-picture filter is dropped and thumbnail loading is
// told to stop before the list gets its new SQL. The first hit is shown if SetSearchSql succeeds
// and the caller asked for it.
void CFormBild::SearchNode(qint32 node, bool showFirst) {
    ResetNewPictureFilter();
    SendToMainFrame(UM_THUMBS_STOP_LOADING);
    COpSearchHierarchy search(m_databasePath);
    search.SetNode(node);
    QString sql;
    search.BuildSql(sql);
    if (SetSearchSql(sql, 1, 0) && showFirst) ShowFirstHit();
}

}  // namespace zv
