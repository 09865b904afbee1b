/*
 * Runs the dialog that yields a profile name; it neither loads nor saves the profile's criteria
 * itself. The name field is what counts: list selections are copied into it, and OK and Delete
 * read only the field. A name set with SetName before the dialog opens fills the field, and
 * GetName returns the new one once OK has accepted it. Deleting takes effect at once, so
 * cancelling afterwards does not bring a profile back.
 */
#include "CDiaFilterSave.h"

#include <QListWidget>
#include <QPushButton>

#include "CSearchProfiles.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaFilterSave.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaFilterSave;
constexpr int kHelpTopic = 15;

}  // namespace

CDiaFilterSave::CDiaFilterSave(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaFilterSave::OnInitDialog() {
    // Filled before the signals are connected, so filling cannot overwrite the preset name.
    FillList();
    SetDlgItemText(D::Name, m_chosenName);
    auto* list = Item<QListWidget>(D::Profiles);
    connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The current item can be null, for instance when the list is emptied.
        if (item) SetDlgItemText(D::Name, item->text());
    });
    connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Copied again because double-clicking the item that is already current changes no
        // selection, while the field may have been edited since.
        SetDlgItemText(D::Name, item->text());
        OnOK();
    });
    connect(Item<QPushButton>(D::Delete), &QPushButton::clicked, this, &CDiaFilterSave::OnDelete);
    return true;
}

void CDiaFilterSave::FillList() {
    auto* list = Item<QListWidget>(D::Profiles);
    list->clear();
    list->addItems(CSearchProfiles(m_databasePath).Names());
}

void CDiaFilterSave::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(D::Name);
}

void CDiaFilterSave::OnOK() {
    const QString name = GetDlgItemText(D::Name);
    if (name.isEmpty()) {
        Refuse(Str::MsgProfileNameMissing);
        return;
    }
    // Only load mode needs an existing profile; when saving, a name already in use is accepted
    // here without a question.
    if (m_loadMode && !CSearchProfiles(m_databasePath).Exists(name)) {
        Refuse(Str::MsgProfileMissing);
        return;
    }
    m_chosenName = name;
    EndDialog(IDOK);
}

void CDiaFilterSave::OnDelete() {
    const QString name = GetDlgItemText(D::Name);
    if (name.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgProfileDeleteName), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    if (ZvMessageBox(this, LoadString(Str::AskDeleteProfile).replace(QStringLiteral("%s"), name),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // If the deletion fails, the list and the name stay as they were.
    if (!CSearchProfiles(m_databasePath).Delete(name)) return;
    FillList();
    // Cleared after the refill, so a selection change during it cannot leave a name behind.
    SetDlgItemText(D::Name, QString());
}

void CDiaFilterSave::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
