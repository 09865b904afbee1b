/*
 * Edits the name of one alias and writes it to Tbl_Alias on OK. The alias number steers the
 * course: a negative one skips loading and leads to an insert, any other loads the row and leads
 * to an update. SetNr must therefore be called before the dialog opens. A refused name leaves the
 * dialog open with nothing written.
 */
#include "CDiaAlias.h"

#include <QLineEdit>

#include "CConnectionRegistry.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaAlias.h"
#include "HelpTopic.h"
#include "KeywordNameSpace.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kMaxName = 50;
constexpr int kHelpTopic = 55;

}  // namespace

CDiaAlias::CDiaAlias(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaAlias::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaAlias::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaAlias::Name)->setMaxLength(kMaxName);
    if (m_nr >= 0) {
        auto db = CConnectionRegistry::ForPath(m_databasePath);
        CSqliteStatement query = db->Prepare(QStringLiteral("SELECT AL_Name FROM Tbl_Alias WHERE AL_Nr = ?"));
        query.BindInt(1, m_nr);
        // A row that is gone gives an empty name; m_loadedName still holds a value then, unlike
        // for a new alias.
        m_loadedName = query.Step() ? query.ColumnText(0) : QString();
        m_name = *m_loadedName;
    }
    SetDlgItemText(DlgCDiaAlias::Name, m_name);
    return true;
}

void CDiaAlias::OnOK() {
    m_name = GetDlgItemText(DlgCDiaAlias::Name).trimmed();
    SetDlgItemText(DlgCDiaAlias::Name, m_name);
    // Tested after trimming, so a name made of blanks counts as missing.
    if (m_name.isEmpty()) return Refuse(Str::MsgAliasMissing);
    // For an edited alias the name it had on opening is passed along; for a new one m_loadedName
    // is empty.
    switch (FindNameClash(m_databasePath, m_name, ENameKind::Alias, m_loadedName)) {
        case ENameClash::SameKind:
            return Refuse(Str::MsgAliasExists);
        case ENameClash::OtherKind:
            return Refuse(Str::MsgAliasNamedLikeKeyword);
        case ENameClash::None:
            break;
    }
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    if (m_nr < 0) {
        CSqliteStatement insert = db->Prepare(QStringLiteral("INSERT INTO Tbl_Alias (AL_Name) VALUES (?)"));
        insert.BindText(1, m_name);
        insert.Execute();
        // Kept so that GetNr returns the new number after OK.
        m_nr = qint32(db->LastInsertRowId());
    } else {
        CSqliteStatement update =
            db->Prepare(QStringLiteral("UPDATE Tbl_Alias SET AL_Name = ? WHERE AL_Nr = ?"));
        update.BindText(1, m_name);
        update.BindInt(2, m_nr);
        update.Execute();
    }
    EndDialog(IDOK);
}

void CDiaAlias::Refuse(int textId) {
    ZvMessageBox(this, LoadString(textId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(DlgCDiaAlias::Name);
}

void CDiaAlias::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
