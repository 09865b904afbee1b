/*
 * Shows the objects of one chosen type and lets the user create, change and delete them. The combo
 * box decides what is listed: FillObjectList asks the database for the objects of the selected
 * type, so the types must be filled before it first runs. After a change by CDiaObjectDet or
 * COpObjectDelete the list is read again and the main frame's hub is told to reload picture pages.
 * Types and object numbers travel as item data, with -1 for no selection.
 */
#include "CFormObject.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>
#include <vector>

#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDiaObjectDet.h"
#include "CDiaStatus.h"
#include "CErrorBoundary.h"
#include "CMainFrameHub.h"
#include "COpObjectDelete.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "DlgCFormObject.h"
#include "ObjectTypes.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 6;
// Selected when the window opens. It is looked up by value, so after sorting its entry can stand
// anywhere in the combo box.
constexpr int kFirstType = 4;

}  // namespace

CFormObject::CFormObject(const QString& databasePath, QWidget* parent)
    : CFormView(QStringLiteral("CFormObject"), DlgCFormObject::kTemplate, kHelpTopic, parent),
      m_databasePath(databasePath) {
    // Either cast gives null for a missing or different control, and both pointers are used
    // untested below, so the template has to supply a combo box and a list under these ids.
    m_types = qobject_cast<QComboBox*>(GetDlgItem(DlgCFormObject::Types));
    m_list = qobject_cast<QListWidget*>(GetDlgItem(DlgCFormObject::Objects));
    // Has to be set before FillTypeCombo, which builds the labels with it.
    if (CAppData* app = CAppData::Installed())
        m_showCountryState = app->GetOptionMisc().GetShowCountryState();

    const std::pair<int, void (CFormObject::*)()> buttons[] = {
        {DlgCFormObject::New, &CFormObject::OnNewObject},
        {DlgCFormObject::Edit, &CFormObject::OnEditObject},
        {DlgCFormObject::Delete, &CFormObject::OnDeleteObject},
        {DlgCFormObject::Close, &CFormObject::OnCloseWindow},
    };
    ConnectButtons(this, buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this] { CErrorBoundary::Run(this, [this] { OnEditObject(); }); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // changes the type must therefore refill the list itself, as SelectType does.
    connect(m_types, &QComboBox::activated, this,
            [this] { CErrorBoundary::Run(this, [this] { FillObjectList(-1); }); });

    m_commands.Add({Cmd::RecordNew}, [this] { OnNewObject(); });
    m_commands.Add({Cmd::RecordDelete, Cmd::DeleteCurrentRecord}, [this] { OnDeleteObject(); });
    // The form has no edit control: the edit commands stay disabled here.
    m_commands.AddEnabledOnly({Cmd::EditCopy, Cmd::EditCut, Cmd::EditPaste, Cmd::EditUndo},
                              [](int) { return false; });

    FillTypeCombo();
    FillObjectList(-1);
}

void CFormObject::FillTypeCombo() {
    m_types->clear();
    std::vector<std::pair<QString, int>> entries;
    entries.reserve(std::size(kObjectTypes));
    for (int type : kObjectTypes) entries.emplace_back(ObjectTypeLabel(type, m_showCountryState), type);
    // The combo box sorts its entries as the user reads them.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        // Labels that differ in letter case alone count as equal and keep their order from
        // kObjectTypes.
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [label, type] : entries) m_types->addItem(label, type);
    CCtrlItem::SelectComboByData(m_types, kFirstType);
}

int CFormObject::GetSelectedType() const {
    return m_types->currentIndex() < 0 ? -1 : m_types->currentData().toInt();
}

int CFormObject::GetSelectedObjectNr() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void CFormObject::FillObjectList(int select) {
    m_list->clear();
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    // A row numbered 0 is kept out of the list. The query itself sets no order.
    CSqliteStatement objects = db->Prepare(
        QStringLiteral("SELECT OB_Name, OB_Nummer FROM Tbl_Objekt WHERE OB_Typ = ? AND OB_Nummer <> 0"));
    objects.BindInt(1, GetSelectedType());
    while (objects.Step()) {
        auto* item = new QListWidgetItem(objects.ColumnText(0));
        item->setData(Qt::UserRole, objects.ColumnInt(1));
        m_list->addItem(item);
    }
    CCtrlItem::SelectListBoxByData(m_list, select);
}

bool CFormObject::SelectType(int type) {
    const int index = m_types->findData(type);
    // An unknown type leaves both the combo box and the list as they were.
    if (index < 0) return false;
    m_types->setCurrentIndex(index);
    FillObjectList(-1);
    return true;
}

// A number that is not listed keeps the present selection, which after SelectType is the one
// FillObjectList made.
void CFormObject::SelectListObject(int nr) {
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toInt() == nr) {
            m_list->setCurrentRow(row);
            m_list->scrollToItem(m_list->item(row));
            return;
        }
    }
}

void CFormObject::SelectObject(int type, int nr) {
    if (SelectType(type)) SelectListObject(nr);
}

// Gives the number rather than the item, because a refill deletes the items while the number stays
// usable.
int CFormObject::SelectedOrWarn() {
    const int nr = GetSelectedObjectNr();
    if (nr < 0 || GetSelectedType() < 0) {
        ZvMessageBox(this, LoadString(Str::MsgSelectEntry), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return -1;
    }
    return nr;
}

void CFormObject::OnNewObject() {
    CDiaObjectDet dialog(m_databasePath, this);
    dialog.SetObjectType(GetSelectedType());
    if (dialog.DoModal() != IDOK) return;
    // The refill goes by the type selected in this window. An object saved under another type is
    // not listed, and the first entry is selected instead.
    FillObjectList(dialog.GetObjectNr());
    Send(UM_RELOAD_PICTURE_PAGES, 0);
}

void CFormObject::OnEditObject() {
    const int nr = SelectedOrWarn();
    if (nr < 0) return;
    CDiaObjectDet dialog(m_databasePath, this);
    // The number is narrowed to 16 bits, so it must not exceed 32767; 40000 would become -25536.
    dialog.SetObjectNr(static_cast<qint16>(nr));
    dialog.SetObjectType(GetSelectedType());
    if (dialog.DoModal() != IDOK) return;
    FillObjectList(nr);
    // The value is 1 after an edit and 0 after a new or deleted object.
    Send(UM_RELOAD_PICTURE_PAGES, 1);
}

void CFormObject::OnDeleteObject() {
    const int nr = SelectedOrWarn();
    if (nr < 0) return;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement read =
        db->Prepare(QStringLiteral("SELECT OB_Name, OB_Typ FROM Tbl_Objekt WHERE OB_Nummer = ?"));
    read.BindInt(1, nr);
    // Name and type come from the row, not from the window. If the row is gone, the method ends
    // without a question.
    if (!read.Step()) return;
    const QString name = read.ColumnText(0);
    const int type = read.ColumnInt(1);
    // Both columns are fetched before this. The reset ends the read, which would otherwise stay
    // open while the question waits and the delete runs.
    read.Reset();
    int question = Str::AskDeleteObject;
    // The country type has two wordings: a setting of 1 asks about a country, while 0 or no
    // setting asks about a district.
    if (type == kObjectTypeCountry)
        question = m_showCountryState.value_or(0) != 0 ? Str::AskDeleteCountry : Str::AskDeleteDistrict;
    if (ZvMessageBox(this, LoadString(question).arg(name), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    {
        // The block destroys the progress window before the list is refilled, and also when Run
        // throws.
        CDiaStatus progress(this);
        progress.SetPartText(LoadString(Str::TextUpdatingPictures));
        progress.ShowCentered();
        COpObjectDelete(*db).Run(static_cast<qint16>(nr));
        progress.hide();
    }
    FillObjectList(-1);
    Send(UM_RELOAD_PICTURE_PAGES, 0);
}

// The form does not close itself here; it reports the wish to the hub.
void CFormObject::OnCloseWindow() {
    Send(UM_OBJECT_WINDOW_CLOSED, 1);
}

// Without a current hub the message is dropped.
void CFormObject::Send(int message, int wParam) const {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, wParam, 0});
}

qintptr CFormObject::OnUserMessage(const CUserMessage& message) {
    // Other messages are ignored; the result is 0 either way.
    if (message.message == UM_OPEN_OBJECT_WINDOW)
        SelectObject(message.wParam.toInt(), message.lParam.toInt());
    return 0;
}

}  // namespace zv
