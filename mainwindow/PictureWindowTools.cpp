/*
 * Holds the picture window's tool tips and list menu as constant tables, with small functions that
 * read them. The tables store only ids; a tip's text is loaded and cut to length when the tips are
 * set on the controls. A new tip therefore needs only a new row, which both the lookup and the
 * setting then use.
 */
#include "PictureWindowTools.h"

#include <QWidget>
#include <utility>

#include "CDialogBuilder.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DlgCFormBild.h"
#include "StringIds.h"

namespace zv {

namespace {

// The tip buffer of the window's notification holds 80 characters including the terminating zero.
constexpr qsizetype kToolTipBuffer = 80;

// Pairs of control id and string id. Each control should appear once: the lookup returns the first
// match, whereas setting the tips would let the last one win.
constexpr std::pair<int, int> kToolTips[] = {
    {DlgCFormBild::CloseButton, Str::TipCloseWindow},
    {DlgCFormBild::DeleteButton, Str::TipDeletePictures},
    {DlgCFormBild::NewButton, Str::TipNewPicture},
    {DlgCFormBild::SaveButton, Str::TipSavePicture},
    {DlgCFormBild::Release, Str::TipReleaseMarked},
    {DlgCFormBild::ReleaseAll, Str::TipReleaseAll},
    {DlgCFormBild::ColumnChooser, Str::TipColumns},
    {DlgCFormBild::TreeFindNext, Str::TipFindInTree},
    {DlgCFormBild::TreeClearMarks, Str::TipClearMarks},
    {DlgCFormBild::ButtonS1, Str::TipFindFirstMarked},
    {DlgCFormBild::ButtonSN, Str::TipFindNextMarked},
    {DlgCFormBild::TreeAddKeyword, Str::TipAddTreeEntry},
    {DlgCFormBild::TreeRemoveKeyword, Str::TipRemoveTreeEntry},
    {DlgCFormBild::ButtonHSuche, Str::TipLoadAssignedPictures},
    {DlgCFormBild::TreeKeywordListRemove, Str::TipRemoveListEntry},
};

// The order here is the order in the menu. The {0, 0} entries carry neither text nor command and
// stand between the groups.
constexpr CCommandMenuEntry kListMenu[] = {
    {Str::MenuInsertMarkedIntoFolder, Cmd::InsertMarkedIntoFolder},
    {Str::MenuInsertListIntoFolder, Cmd::InsertListIntoFolder},
    {0, 0},
    {Str::MenuBulkChange, Cmd::BulkChange},
    {Str::MenuLoadImageFile, Cmd::LoadImageFile},
    {Str::MenuLoadDocument, Cmd::LoadDocument},
    {0, 0},
    {Str::MenuCreateThumbnails, Cmd::CreateThumbnails},
    {Str::MenuCopyImageFiles, Cmd::CopyImageFiles},
    {Str::MenuWebTransfer, Cmd::WebTransfer},
    {0, 0},
    {Str::MenuDeleteMarked, Cmd::RecordDelete},
};

}  // namespace

int PictureToolTipTextId(int controlId) {
    for (const auto& [control, text] : kToolTips) {
        if (control == controlId) return text;
    }
    return 0;
}

QString CutToolTip(const QString& text) {
    // One place is kept for the terminating zero, so at most 79 characters remain; a shorter text
    // comes back unchanged.
    return text.left(kToolTipBuffer - 1);
}

void SetPictureToolTips(const CControlMap& controls) {
    for (const auto& [control, text] : kToolTips) {
        // A control that the map does not find is skipped, so the table may name controls the
        // window lacks.
        if (QWidget* widget = controls.Find(control)) widget->setToolTip(CutToolTip(LoadString(text)));
    }
}

std::span<const CCommandMenuEntry> PictureListMenuEntries() {
    // The span refers to the constant table itself, which lasts for the whole program run, so a
    // caller may keep it.
    return kListMenu;
}

}  // namespace zv
