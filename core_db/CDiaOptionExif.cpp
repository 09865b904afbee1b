/*
 * Maps the flags of a COptionExif to two check lists and back. The table kEntries ties a flag to a
 * list and an item data value, and both OnInitDialog and OnOK walk it, so loading and storing use
 * the same mapping. The All and None buttons change only the check marks; the option object is
 * written on OK.
 */
#include "CDiaOptionExif.h"

#include <QListWidget>

#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "COptionExif.h"
#include "DlgCDiaOptionExif.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 54;

// Each flag's entry: the list that shows it and its item data there.
struct FlagEntry {
    COptionExif::Flag flag;
    int list;
    int data;
};

// Item data is unique only within its list: 0 is kExifDatum in ListExif and kXmpOrt in ListXmp.
// The data cannot be derived from the position either, as ListExif skips 6: kExifISO stands at
// index 6 but carries 7.
constexpr FlagEntry kEntries[] = {
    {COptionExif::kExifDatum, DlgCDiaOptionExif::ListExif, 0},
    {COptionExif::kAufnahmezeit, DlgCDiaOptionExif::ListExif, 1},
    {COptionExif::kExifKamera, DlgCDiaOptionExif::ListExif, 2},
    {COptionExif::kExifBw, DlgCDiaOptionExif::ListExif, 3},
    {COptionExif::kExifVz, DlgCDiaOptionExif::ListExif, 4},
    {COptionExif::kExifBlende, DlgCDiaOptionExif::ListExif, 5},
    {COptionExif::kExifISO, DlgCDiaOptionExif::ListExif, 7},
    {COptionExif::kExposureBias, DlgCDiaOptionExif::ListExif, 8},
    {COptionExif::kExposureProgram, DlgCDiaOptionExif::ListExif, 9},
    {COptionExif::kGpsLatitude, DlgCDiaOptionExif::ListExif, 10},
    {COptionExif::kGpsLongitude, DlgCDiaOptionExif::ListExif, 11},
    {COptionExif::kGpsAltitude, DlgCDiaOptionExif::ListExif, 12},
    {COptionExif::kXmpOrt, DlgCDiaOptionExif::ListXmp, 0},
    {COptionExif::kXmpTitle, DlgCDiaOptionExif::ListXmp, 1},
    {COptionExif::kXmpDescription, DlgCDiaOptionExif::ListXmp, 2},
    {COptionExif::kXmpKeywords, DlgCDiaOptionExif::ListXmp, 3},
    {COptionExif::kXmpCreator, DlgCDiaOptionExif::ListXmp, 4},
    {COptionExif::kXmpRights, DlgCDiaOptionExif::ListXmp, 5},
    {COptionExif::kXmpCountry, DlgCDiaOptionExif::ListXmp, 6},
    {COptionExif::kXmpState, DlgCDiaOptionExif::ListXmp, 7},
    {COptionExif::kXmpRightsUrl, DlgCDiaOptionExif::ListXmp, 8},
};

// Goes over the rows of the list and not over kEntries, so an item without a table entry is
// changed too.
void CheckAll(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

CDiaOptionExif::CDiaOptionExif(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionExif::kTemplate), kHelpTopic, parent) {}

QListWidget* CDiaOptionExif::List(int id) const {
    return Item<QListWidget>(id);
}

bool CDiaOptionExif::OnInitDialog() {
    // Both lists are filled before the loop below, which needs the items to be there to check
    // them.
    CCtrlLoad::FillExifFieldList(List(DlgCDiaOptionExif::ListExif), false);
    CCtrlLoad::FillXmpFieldList(List(DlgCDiaOptionExif::ListXmp));
    if (m_option) {
        for (const FlagEntry& e : kEntries) {
            // A clear flag changes nothing here: its item keeps the state it got when the list was
            // filled.
            if (m_option->Get(e.flag) != 0) CCtrlItem::CheckListItemByData(List(e.list), e.data);
        }
    }
    return true;
}

void CDiaOptionExif::OnCommand(int id) {
    switch (id) {
        case DlgCDiaOptionExif::ButtonExifAll:
        case DlgCDiaOptionExif::ButtonExifNone:
            // Both buttons share this call; the comparison gives true for All and false for None.
            CheckAll(List(DlgCDiaOptionExif::ListExif), id == DlgCDiaOptionExif::ButtonExifAll);
            break;
        case DlgCDiaOptionExif::ButtonXmpAll:
        case DlgCDiaOptionExif::ButtonXmpNone:
            CheckAll(List(DlgCDiaOptionExif::ListXmp), id == DlgCDiaOptionExif::ButtonXmpAll);
            break;
        default:
            break;
    }
}

void CDiaOptionExif::OnOK() {
    if (m_option) {
        for (const FlagEntry& e : kEntries) {
            // Clear flags are written as well as set ones, so removing a check mark takes effect.
            m_option->Set(e.flag, CCtrlItem::IsCheckListDataChecked(List(e.list), e.data) ? 1 : 0);
        }
        m_option->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
