/*
 * Maps the columns of Tbl_Bild to members and moves one current row over the table, by the index
 * PrimaryKey for BI_Nr or KeyNrTxt for BI_Nummer. All methods share that row and the selected
 * index, and seeks, walks and GetNewNr can change both. A walk therefore starts with
 * MoveFirstByNummer, which selects the index, and goes on with MoveNextByNummer, which relies on
 * it. A seek in the middle of a walk would make it go on from another row, perhaps in another
 * order.
 */
#include "CRecBild.h"

#include "CDataDefault.h"
#include "PictureFields.h"

namespace zv {

CRecBild::CRecBild(const QString& databasePath) : CRecordset(databasePath) {}

// Pairs each column with the member of the same name. The call follows the member's type, such as
// Short for qint16 and Long for qint32, so changing a member's type means changing its line here
// too.
void CRecBild::DoFieldExchange(CFieldExchange& fx) {
    fx.Text("BI_Nummer", BI_Nummer);
    fx.Text("BI_Datum", BI_Datum);
    fx.Text("BI_Beschreibung", BI_Beschreibung);
    fx.Short("BI_Format", BI_Format);
    fx.Short("BI_Quality", BI_Quality);
    fx.Short("BI_Kamera", BI_Kamera);
    fx.Short("BI_Objektiv", BI_Objektiv);
    fx.Short("BI_Film", BI_Film);
    fx.Short("BI_Blitz", BI_Blitz);
    fx.Short("BI_Filter", BI_Filter);
    fx.Short("BI_Brennweite", BI_Brennweite);
    fx.Double("BI_Blende", BI_Blende);
    fx.Double("BI_Korrektur", BI_Korrektur);
    fx.Double("BI_Verschlusszeit", BI_Verschlusszeit);
    fx.Bool("BI_Model", BI_Model);
    fx.Long("BI_Programm", BI_Programm);
    fx.Text("BI_Standort", BI_Standort);
    fx.Long("BI_Nr", BI_Nr);
    fx.Text("BI_Bemerkungen", BI_Bemerkungen);
    fx.Short("BI_AufnahmeArt", BI_AufnahmeArt);
    fx.Short("BI_DigiMedium", BI_DigiMedium);
    fx.Short("BI_Duplikat", BI_Duplikat);
    fx.Text("BI_Filmnummer", BI_Filmnummer);
    fx.Short("BI_KorrekturBelichtung", BI_KorrekturBelichtung);
    fx.Short("BI_KorrekturBlitz", BI_KorrekturBlitz);
    fx.Short("BI_PrgBelichtung", BI_PrgBelichtung);
    fx.Short("BI_Stativ", BI_Stativ);
    fx.Short("BI_TypOriginal", BI_TypOriginal);
    fx.Short("BI_ZeitBelichtung", BI_ZeitBelichtung);
    fx.Short("BI_Zubehoer1", BI_Zubehoer1);
    fx.Short("BI_Zubehoer2", BI_Zubehoer2);
    fx.Short("BI_Zubehoer3", BI_Zubehoer3);
    fx.Long("BI_DatumCr", BI_DatumCr);
    fx.Long("BI_DatumMod", BI_DatumMod);
    fx.Short("BI_DigiWork", BI_DigiWork);
    fx.Text("BI_WorkNote", BI_WorkNote);
    fx.Bool("BI_DigiOnlineDB", BI_DigiOnlineDB);
    fx.Bool("BI_Location", BI_Location);
    fx.Short("BI_DigiFlip", BI_DigiFlip);
    fx.Short("BI_DigiRotate", BI_DigiRotate);
    fx.Text("BI_Ort2", BI_Ort2);
    fx.Bool("BI_ImportNew", BI_ImportNew);
    fx.Long("BI_DatumExact", BI_DatumExact);
    fx.Text("BI_DigiFilePict", BI_DigiFilePict);
    fx.Text("BI_CopyrightInfo", BI_CopyrightInfo);
    fx.Text("BI_CopyrightURL", BI_CopyrightURL);
    fx.Long("BI_Country", BI_Country);
    fx.Text("BI_Creator", BI_Creator);
    fx.Long("BI_Date", BI_Date);
    fx.Long("BI_Direction", BI_Direction);
    fx.Text("BI_DocumentName", BI_DocumentName);
    fx.Long("BI_ISO", BI_ISO);
    fx.Long("BI_Object", BI_Object);
    fx.Double("BI_PlaceCoordX", BI_PlaceCoordX);
    fx.Double("BI_PlaceCoordY", BI_PlaceCoordY);
    fx.Double("BI_PlaceHeight", BI_PlaceHeight);
    fx.Long("BI_State", BI_State);
    fx.Long("BI_Time", BI_Time);
    fx.Text("BI_Title", BI_Title);
    fx.Text("BI_User1", BI_User1);
    fx.Text("BI_User2", BI_User2);
    fx.Text("BI_User3", BI_User3);
    fx.Bool("BI_DigiShop", BI_DigiShop);
    fx.Long("BI_DigiPixBreite", BI_DigiPixBreite);
    fx.Long("BI_DigiPixHoehe", BI_DigiPixHoehe);
    fx.Bool("BI_EventPic", BI_EventPic);
    fx.Short("BI_Preisklasse", BI_Preisklasse);
}

void CRecBild::TakeDefaults(const CDataDefault& defaults) {
    for (const CPictureField& field : PictureFields::All()) {
        if (!field.HasDefault() || !field.HasColumn()) continue;
        const int index = FindField(field.Column());
        // A column that this recordset does not have is passed over, and the remaining defaults
        // are still written.
        if (index < 0) continue;
        const QVariant value = defaults.GetElement(field.DefaultElement());
        // The type of the stored default picks the SetFieldValue overload, so a text such as "007"
        // stays text and does not become 7. In the last branch true becomes 1, and an invalid
        // value becomes 0.
        switch (value.typeId()) {
            case QMetaType::QString:
                SetFieldValue(index, value.toString());
                break;
            case QMetaType::Double:
                SetFieldValue(index, value.toDouble());
                break;
            default:  // the whole numbers and yes/no
                SetFieldValue(index, value.toLongLong());
                break;
        }
    }
}

int CRecBild::DeleteAll() {
    return DeleteAllRows(EMessageHandling::OneMessage);
}

qint32 CRecBild::GetNewNr() {
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // Emptiness of the table, not the position: a recordset walked to its end is not an empty table.
    if (IsTableEmpty()) {
        return 1;
    }
    // In PrimaryKey order the last row has the highest number: 3, 7, 12 gives 13. Gaps are not
    // filled, and once 12 is deleted the result is 8, so a number can come back. Nothing is
    // reserved: two calls without a new row between them give the same number.
    MoveLast();
    return BI_Nr + 1;
}

void CRecBild::ClearMedium(qint16 medium) {
    if (IsEOF()) {
        return;
    }
    MoveFirst();
    while (!IsEOF()) {
        // Only rows that match are opened and written. The walk leaves the recordset at its end,
        // so a caller that needs a row afterwards must move or seek again.
        if (BI_DigiMedium == medium) {
            Edit();
            BI_DigiMedium = 0;
            Update();
        }
        MoveNext();
    }
}

// Tests the current row first and stays on it when it fits, so a caller that wants the next
// picture must step before calling. A filter other than 1 accepts the row as it is. For medium 5
// and rows with the media 2, 2, 5 it passes two rows, calls rowPassed twice and returns true on
// the third. False means that the end was reached.
bool CRecBild::SkipToMedium(int filter, qint16 medium, const std::function<void()>& rowPassed) {
    if (filter == 1) {
        while (!IsEOF() && BI_DigiMedium != medium) {
            MoveNext();
            if (rowPassed) rowPassed();
        }
    }
    return !IsEOF();
}

bool CRecBild::MoveFirstByNummer(int filter, qint16 medium, const std::function<void()>& rowPassed) {
    if (IsTableEmpty()) {
        return false;
    }
    // Selected before MoveFirst, so that the first row is the first by picture number. An empty
    // table has already returned, with index and position untouched.
    SetCurrentIndex(QStringLiteral("KeyNrTxt"));
    MoveFirst();
    return SkipToMedium(filter, medium, rowPassed);
}

bool CRecBild::MoveNextByNummer(int filter, qint16 medium, const std::function<void()>& rowPassed) {
    if (IsEOF()) {
        return false;
    }
    MoveNext();
    // Leaving the current row counts as a pass, besides those SkipToMedium reports. A full walk
    // over three rows thus makes three calls, whatever the filter lets through.
    if (rowPassed) rowPassed();
    return SkipToMedium(filter, medium, rowPassed);
}

bool CRecBild::SeekNr(qint32 nr) {
    // On an empty table the index stays as it was; with the index already selected the seek itself
    // answers false, and the emptiness test is saved.
    if (GetCurrentIndex() != QLatin1String("PrimaryKey") && IsTableEmpty()) {
        return false;
    }
    // The key is compared with the column of the selected index, so this must come before the
    // seek.
    SetCurrentIndex(QStringLiteral("PrimaryKey"));
    return Seek(QStringLiteral("="), {nr});
}

// Works as SeekNr does, on the other index. Callers that alternate between the two switch the
// index and repeat the emptiness test at each call.
bool CRecBild::SeekNummer(const QString& nummer) {
    if (GetCurrentIndex() != QLatin1String("KeyNrTxt") && IsTableEmpty()) {
        return false;
    }
    SetCurrentIndex(QStringLiteral("KeyNrTxt"));
    return Seek(QStringLiteral("="), {nummer});
}

}  // namespace zv
