#include "PictureWindowTools.h"

#include <QWidget>
#include <utility>

#include "CDialogBuilder.h"
#include "CStringTable.h"
#include "CommandIds.h"

namespace zv {

namespace {

// The tip buffer of the window's notification holds 80 characters including the terminating zero.
constexpr qsizetype kToolTipBuffer = 80;

constexpr std::pair<int, int> kToolTips[] = {
    {1232, 1997}, {1234, 1998}, {1235, 2000}, {Cmd::FileSave, 1999}, {1643, 2002},
    {1644, 2003}, {1982, 2001}, {1988, 1995}, {1989, 1990},          {1990, 1994},
    {1991, 1993}, {1992, 1992}, {1993, 1991}, {1994, 1996},          {1995, 1050},
};

constexpr CCommandMenuEntry kListMenu[] = {
    {566, Cmd::InsertMarkedIntoFolder},
    {572, Cmd::InsertListIntoFolder},
    {0, 0},
    {568, Cmd::BulkChange},
    {964, Cmd::LoadImageFile},
    {983, Cmd::LoadDocument},
    {0, 0},
    {1070, Cmd::ImportMetadataMarked},
    {726, Cmd::CopyImageFiles},
    {838, Cmd::WebTransfer},
    {0, 0},
    {567, Cmd::RecordDelete},
};

}  // namespace

int PictureToolTipTextId(int controlId) {
    for (const auto& [control, text] : kToolTips) {
        if (control == controlId) return text;
    }
    return 0;
}

QString CutToolTip(const QString& text) {
    return text.left(kToolTipBuffer - 1);
}

void SetPictureToolTips(const CControlMap& controls) {
    for (const auto& [control, text] : kToolTips) {
        if (QWidget* widget = controls.Find(control)) widget->setToolTip(CutToolTip(LoadString(text)));
    }
}

std::span<const CCommandMenuEntry> PictureListMenuEntries() {
    return kListMenu;
}

}  // namespace zv
