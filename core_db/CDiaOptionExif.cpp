#include "CDiaOptionExif.h"

#include <QListWidget>

#include "CCtrlItem.h"
#include "CCtrlLoad.h"
#include "COptionExif.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 54;
constexpr int kListExif = 1936;
constexpr int kListXmp = 1937;
constexpr int kButtonExifAll = 1939;
constexpr int kButtonExifNone = 1940;
constexpr int kButtonXmpAll = 1941;
constexpr int kButtonXmpNone = 1942;

// Each flag's entry: the list that shows it and its item data there.
struct FlagEntry {
    COptionExif::Flag flag;
    int list;
    int data;
};

constexpr FlagEntry kEntries[] = {
    {COptionExif::kExifDatum, kListExif, 0},       {COptionExif::kAufnahmezeit, kListExif, 1},
    {COptionExif::kExifKamera, kListExif, 2},      {COptionExif::kExifBw, kListExif, 3},
    {COptionExif::kExifVz, kListExif, 4},          {COptionExif::kExifBlende, kListExif, 5},
    {COptionExif::kExifISO, kListExif, 7},         {COptionExif::kExposureBias, kListExif, 8},
    {COptionExif::kExposureProgram, kListExif, 9}, {COptionExif::kGpsLatitude, kListExif, 10},
    {COptionExif::kGpsLongitude, kListExif, 11},   {COptionExif::kGpsAltitude, kListExif, 12},
    {COptionExif::kXmpOrt, kListXmp, 0},           {COptionExif::kXmpTitle, kListXmp, 1},
    {COptionExif::kXmpDescription, kListXmp, 2},   {COptionExif::kXmpKeywords, kListXmp, 3},
    {COptionExif::kXmpCreator, kListXmp, 4},       {COptionExif::kXmpRights, kListXmp, 5},
    {COptionExif::kXmpCountry, kListXmp, 6},       {COptionExif::kXmpState, kListXmp, 7},
    {COptionExif::kXmpRightsUrl, kListXmp, 8},
};

void CheckAll(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

CDiaOptionExif::CDiaOptionExif(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionExif"), kHelpTopic, parent) {}

QListWidget* CDiaOptionExif::List(int id) const {
    return Item<QListWidget>(id);
}

bool CDiaOptionExif::OnInitDialog() {
    CCtrlLoad::FillExifFieldList(List(kListExif), false);
    CCtrlLoad::FillXmpFieldList(List(kListXmp));
    if (m_option) {
        for (const FlagEntry& e : kEntries) {
            if (m_option->Get(e.flag) != 0) CCtrlItem::CheckListItemByData(List(e.list), e.data);
        }
    }
    return true;
}

void CDiaOptionExif::OnCommand(int id) {
    switch (id) {
        case kButtonExifAll:
        case kButtonExifNone:
            CheckAll(List(kListExif), id == kButtonExifAll);
            break;
        case kButtonXmpAll:
        case kButtonXmpNone:
            CheckAll(List(kListXmp), id == kButtonXmpAll);
            break;
        default:
            break;
    }
}

void CDiaOptionExif::OnOK() {
    if (m_option) {
        for (const FlagEntry& e : kEntries) {
            m_option->Set(e.flag, CCtrlItem::IsCheckListDataChecked(List(e.list), e.data) ? 1 : 0);
        }
        m_option->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
