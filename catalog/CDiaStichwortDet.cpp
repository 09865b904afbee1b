/*
 * Edits a keyword: its name, its meta tag flag and the aliases linked to it. OnInitDialog fills
 * one list from the whole of Tbl_Alias and another with the linked aliases, each entry carrying
 * AL_Nr as user data. Assign and Unassign change just the second list, which Save writes on OK;
 * creating, changing and deleting work on the alias itself and then bring the lists into line. An
 * m_nr of 0 means a new keyword, and Save replaces it with the real number.
 */
#include "CDiaStichwortDet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CDiaAlias.h"
#include "COpDeleteKeyword.h"
#include "CRecStichwort.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaStichwortDet.h"
#include "HelpTopic.h"
#include "KeywordNameSpace.h"
#include "ListSearch.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxName = 50;
constexpr int kHelpTopic = 31;

int DataOf(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toInt();
}

QListWidgetItem* AddEntry(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->addItem(item);
    return item;
}

// Gives null when no entry has the number, which also serves as the test whether an alias is
// assigned.
QListWidgetItem* EntryWithData(QListWidget* list, int data) {
    for (int i = 0; i < list->count(); ++i)
        if (DataOf(list->item(i)) == data) return list->item(i);
    return nullptr;
}

}  // namespace

CDiaStichwortDet::CDiaStichwortDet(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaStichwortDet::kTemplate), parent),
      m_databasePath(databasePath) {}

QListWidget* CDiaStichwortDet::Assigned() const {
    return Item<QListWidget>(DlgCDiaStichwortDet::Assigned);
}

QListWidget* CDiaStichwortDet::All() const {
    return Item<QListWidget>(DlgCDiaStichwortDet::AllAliases);
}

bool CDiaStichwortDet::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaStichwortDet::Name)->setMaxLength(kMaxName);
    CheckDlgButton(DlgCDiaStichwortDet::MetaTag, true);
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    if (m_nr != 0) {
        CSqliteStatement keyword =
            db->Prepare(QStringLiteral("SELECT ST_Name, ST_New FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
        keyword.BindInt(1, m_nr);
        if (keyword.Step()) {
            m_name = keyword.ColumnText(0);
            // Kept apart from m_name, which OnOK overwrites, so the clash check still gets the
            // name as loaded. It stays empty for a new keyword.
            m_loadedName = m_name;
            // ST_New is the inverse of the check box: 0 ticks it, 1 clears it. Save turns it round
            // again.
            CheckDlgButton(DlgCDiaStichwortDet::MetaTag, keyword.ColumnInt(1) == 0);
        }
    }
    CSqliteStatement all =
        db->Prepare(QStringLiteral("SELECT AL_Nr, AL_Name FROM Tbl_Alias ORDER BY AL_Name"));
    while (all.Step()) AddEntry(All(), all.ColumnText(1), all.ColumnInt(0));
    // Links to aliases that are gone are not shown.
    CSqliteStatement assigned = db->Prepare(QStringLiteral(
        "SELECT AL_Nr, AL_Name FROM Tbl_LnkStichwortAlias JOIN Tbl_Alias ON AL_Nr = LSA_NrAlias "
        "WHERE LSA_NrStichwort = ? ORDER BY LSA_NrAlias"));
    assigned.BindInt(1, m_nr);
    while (assigned.Step()) AddEntry(Assigned(), assigned.ColumnText(1), assigned.ColumnInt(0));
    SetDlgItemText(DlgCDiaStichwortDet::Name, m_name);
    connect(Item<QLineEdit>(DlgCDiaStichwortDet::Search), &QLineEdit::textChanged, this,
            [this](const QString& text) { SelectFirstStartingWith(All(), text); });
    connect(All(), &QListWidget::itemDoubleClicked, this, [this] { Assign(); });
    connect(Assigned(), &QListWidget::itemDoubleClicked, this, [this] { Unassign(); });
    return true;
}

void CDiaStichwortDet::OnCommand(int id) {
    switch (id) {
        case DlgCDiaStichwortDet::Assign:
            return Assign();
        case DlgCDiaStichwortDet::Unassign:
            return Unassign();
        case DlgCDiaStichwortDet::NewAlias:
            return NewAlias();
        case DlgCDiaStichwortDet::EditAlias:
            return EditAlias();
        case DlgCDiaStichwortDet::DeleteAlias:
            return DeleteAlias();
        default:
            break;
    }
}

void CDiaStichwortDet::Assign() {
    QListWidgetItem* chosen = All()->currentItem();
    // A list can have a current item that is not selected, so both are tested, as in the other
    // handlers.
    if (!chosen || !chosen->isSelected()) return Inform(Str::MsgSelectAlias, MB_ICONINFORMATION);
    // An alias already assigned is passed over silently; a second entry would make Save insert the
    // same link twice.
    if (!EntryWithData(Assigned(), DataOf(chosen))) AddEntry(Assigned(), chosen->text(), DataOf(chosen));
}

void CDiaStichwortDet::Unassign() {
    QListWidget* list = Assigned();
    QListWidgetItem* chosen = list->currentItem();
    if (!chosen || !chosen->isSelected()) return Inform(Str::MsgSelectAssignedAlias, MB_ICONINFORMATION);
    const int row = list->row(chosen);
    delete list->takeItem(row);
    // The selection stays near the removed row: taking row 2 of 3 leaves 2 entries, and qMin(2, 1)
    // selects row 1; taking row 0 selects the new row 0.
    if (list->count() > 0) list->setCurrentRow(qMin(row, list->count() - 1));
}

void CDiaStichwortDet::NewAlias() {
    CDiaAlias alias(m_databasePath, this);
    if (alias.DoModal() != IDOK) return;
    All()->setCurrentItem(AddEntry(All(), alias.GetName(), alias.GetNr()));
    // The new alias is assigned at once, but its link to the keyword is not written until OK.
    AddEntry(Assigned(), alias.GetName(), alias.GetNr());
}

void CDiaStichwortDet::EditAlias() {
    QListWidgetItem* chosen = All()->currentItem();
    if (!chosen || !chosen->isSelected()) return Inform(Str::MsgSelectAlias, MB_ICONINFORMATION);
    // Read before the entry is deleted below, since chosen dangles after that.
    const int nr = DataOf(chosen);
    CDiaAlias alias(m_databasePath, this);
    alias.SetNr(nr);
    if (alias.DoModal() != IDOK) return;
    // The entry is deleted and added anew, in the assigned list too if the alias is there. The
    // second case also alters the order in which Save writes the links.
    delete All()->takeItem(All()->row(chosen));
    All()->setCurrentItem(AddEntry(All(), alias.GetName(), nr));
    if (QListWidgetItem* assigned = EntryWithData(Assigned(), nr)) {
        delete Assigned()->takeItem(Assigned()->row(assigned));
        AddEntry(Assigned(), alias.GetName(), nr);
    }
}

void CDiaStichwortDet::DeleteAlias() {
    QListWidgetItem* chosen = All()->currentItem();
    if (!chosen || !chosen->isSelected()) return Inform(Str::MsgSelectAlias, MB_ICONINFORMATION);
    if (ZvMessageBox(this, LoadString(Str::AskDeleteAlias), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int nr = DataOf(chosen);
    // Runs at once and does not wait for OK. It comes before the list changes, so if it throws,
    // both lists keep the alias.
    COpDeleteAlias(m_databasePath, nr).Run();
    delete All()->takeItem(All()->row(chosen));
    if (QListWidgetItem* assigned = EntryWithData(Assigned(), nr))
        delete Assigned()->takeItem(Assigned()->row(assigned));
}

void CDiaStichwortDet::OnOK() {
    const QString name = GetDlgItemText(DlgCDiaStichwortDet::Name).left(kMaxName);
    if (name.isEmpty()) return Inform(Str::MsgKeywordMissing, MB_ICONWARNING);
    // Aliases count as well as keywords: a name that an alias already has is refused with its own
    // message.
    switch (FindNameClash(m_databasePath, name, ENameKind::Keyword, m_loadedName)) {
        case ENameClash::SameKind:
            // This text carries a %s, which QString::arg would not fill, so the name is put in
            // with replace.
            ZvMessageBox(this, LoadString(Str::MsgKeywordExists).replace(QStringLiteral("%s"), name),
                         LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
            return;
        case ENameClash::OtherKind:
            return Inform(Str::MsgKeywordNamedLikeAlias, MB_ICONWARNING);
        case ENameClash::None:
            break;
    }
    m_name = name;
    Save();
    EndDialog(IDOK);
}

void CDiaStichwortDet::Save() {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    // The keyword row and its links are written before a single Commit, so a throw on the way
    // leaves Commit uncalled.
    CSqliteTransaction transaction(*db);
    const int hidden = IsDlgButtonChecked(DlgCDiaStichwortDet::MetaTag) ? 0 : 1;
    qint32 nr = m_nr;
    if (nr == 0) {
        nr = CRecStichwort::Create(*db, m_name, hidden != 0);
    } else {
        CSqliteStatement update = db->Prepare(
            QStringLiteral("UPDATE Tbl_Stichwort SET ST_Name = ?, ST_New = ? WHERE ST_Nummer = ?"));
        update.BindText(1, m_name);
        update.BindInt(2, hidden);
        update.BindInt(3, nr);
        update.Execute();
        // Another window deleted the keyword meanwhile: nothing is written.
        if (db->Changes() == 0) throw CDbException(0, LoadString(Str::MsgKeywordGone));
    }
    // The links are replaced as a whole: with aliases 3 and 5 stored and 5 and 9 in the list, both
    // rows are deleted, then 5 and 9 are inserted.
    CSqliteStatement clear =
        db->Prepare(QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = ?"));
    clear.BindInt(1, nr);
    clear.Execute();
    CSqliteStatement link = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrStichwort, LSA_NrAlias) VALUES (?, ?)"));
    for (int i = 0; i < Assigned()->count(); ++i) {
        // One prepared statement serves every alias, and it must be reset before new values are
        // bound.
        link.Reset();
        link.BindInt(1, nr);
        link.BindInt(2, DataOf(Assigned()->item(i)));
        link.Execute();
    }
    transaction.Commit();
    // Set after Commit: if saving a new keyword fails, m_nr is still 0 and the next OK creates it
    // instead of updating a row that is not there.
    m_nr = nr;
}

void CDiaStichwortDet::Inform(int textId, unsigned icon) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | icon);
}

void CDiaStichwortDet::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
