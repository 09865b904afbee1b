/*
 * Fills controls with fixed choices that need no database. Each table pairs a string-table id with
 * the number stored as item data, and its row order is the order shown. FillFixed serves combos
 * and plain lists, FillMetadataFields the check lists; both empty the control before adding.
 * Callers should read the item data, not the row, since the two can differ.
 */
#include "CCtrlLoad.h"

#include <QComboBox>
#include <QListWidget>

#include "CStringTable.h"

namespace zv {

namespace {

struct FixedEntry {
    int textId;
    int data;
};

// The data does not follow the rows: the second row carries 2 and the third 1.
constexpr FixedEntry kFormats[] = {{160, 0}, {162, 2}, {161, 1}, {836, 3}};
constexpr FixedEntry kQualities[] = {{225, 0}, {226, 1}, {227, 2}, {228, 3}, {229, 4}};
constexpr FixedEntry kExifFields[] = {{892, 0},   {890, 1},   {405, 2},  {407, 3}, {428, 4},
                                      {408, 5},   {899, 6},   {935, 7},  {961, 8}, {970, 9},
                                      {1088, 10}, {1089, 11}, {1090, 12}};
// Compared with the item data of an entry, not with its position in the table.
constexpr int kExifSizeEntry = 6;
constexpr FixedEntry kXmpFields[] = {{893, 0}, {891, 1}, {370, 2}, {413, 3}, {894, 4},
                                     {895, 5}, {938, 6}, {939, 7}, {917, 8}};

void AddEntry(QComboBox* combo, const QString& text, int data) {
    combo->addItem(text, data);
}

void AddEntry(QListWidget* list, const QString& text, int data, bool checkable = false) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    if (checkable) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state.
        item->setCheckState(Qt::Unchecked);
    }
    list->addItem(item);
}

// The control's type selects the AddEntry overload; list entries made here stay without a check
// box.
template <class Control, size_t N>
void FillFixed(Control* control, const FixedEntry (&entries)[N]) {
    control->clear();
    for (const FixedEntry& e : entries) AddEntry(control, LoadString(e.textId), e.data);
}

// Leaves out the entry whose data equals skipData; -1 matches none of the tables' entries. The
// texts get a leading blank.
void FillMetadataFields(QListWidget* list, const FixedEntry* begin, const FixedEntry* end, int skipData) {
    list->clear();
    for (const FixedEntry* e = begin; e != end; ++e) {
        if (e->data == skipData) continue;
        AddEntry(list, QLatin1Char(' ') + LoadString(e->textId), e->data, true);
    }
}

// Index -1 means no selection and covers an empty combo.
void SelectFirst(QComboBox* combo) {
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void SelectFirst(QListWidget* list) {
    if (list->count() > 0) list->setCurrentRow(0);
}

// Controls carry their id as a decimal object name: id 1005 is looked up as "1005".
QComboBox* ComboById(QWidget* dialog, int controlId) {
    return dialog ? dialog->findChild<QComboBox*>(QString::number(controlId)) : nullptr;
}

}  // namespace

void CCtrlLoad::FillFormatCombo(QComboBox* combo) {
    FillFixed(combo, kFormats);
    SelectFirst(combo);
}

void CCtrlLoad::FillFormatComboById(QWidget* dialog, int controlId) {
    if (QComboBox* combo = ComboById(dialog, controlId)) FillFormatCombo(combo);
}

// Selects no row, unlike FillQualityList.
void CCtrlLoad::FillFormatList(QListWidget* list) {
    FillFixed(list, kFormats);
}

void CCtrlLoad::FillQualityCombo(QComboBox* combo) {
    FillFixed(combo, kQualities);
    SelectFirst(combo);
}

void CCtrlLoad::FillQualityComboById(QWidget* dialog, int controlId) {
    if (QComboBox* combo = ComboById(dialog, controlId)) FillQualityCombo(combo);
}

void CCtrlLoad::FillQualityList(QListWidget* list) {
    FillFixed(list, kQualities);
    SelectFirst(list);
}

void CCtrlLoad::FillNumberCombo(QComboBox* combo) {
    combo->clear();
    // Padded with zeros to two digits: 1 becomes "01", 10 stays "10". The data is the plain
    // number.
    for (int i = 1; i <= 10; ++i) AddEntry(combo, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
}

void CCtrlLoad::FillNumberList(QListWidget* list) {
    list->clear();
    for (int i = 1; i <= 10; ++i) AddEntry(list, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
}

void CCtrlLoad::FillExifFieldList(QListWidget* list, bool withSize) {
    FillMetadataFields(list, std::begin(kExifFields), std::end(kExifFields), withSize ? -1 : kExifSizeEntry);
}

void CCtrlLoad::FillXmpFieldList(QListWidget* list) {
    FillMetadataFields(list, std::begin(kXmpFields), std::end(kXmpFields), -1);
}

}  // namespace zv
