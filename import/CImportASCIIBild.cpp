#include "CImportASCIIBild.h"

#include "CFileSDF.h"
#include "COpCheckMessageQueue.h"
#include "CRecBild.h"
#include "CSqliteDatabase.h"
#include "PictureFields.h"
#include "T_ODate.h"

namespace zv {

namespace {

QString Cut(const QString& value, EPictureField field) {
    const int limit = PictureFields::Get(field).textLimit;
    return limit > 0 ? value.left(limit) : value;
}

}  // namespace

int CImportASCIIBild::Import(const QString& path, const QString& separator, bool overwrite) {
    m_added = m_changed = 0;
    CFileSDF file;
    if (const OldText::Result opened = OldText::Open(file, path, separator); opened != OldText::kRead)
        return opened;
    T_ODate today;
    today.SetToday();
    const qint32 created = today.GetDayNumber();
    CRecBild pictures(m_databasePath);
    pictures.Open();
    CSqliteTransaction transaction(pictures.Database());
    const CWriteRunScope pumping;  // the progress may pump while the transaction is open
    int added = 0;
    int changed = 0;
    for (int lines = 1; file.ReadLine(); ++lines) {
        if (!OldText::Step(m_progress, lines)) return OldText::kCancelled;
        const QString number = Cut(file.GetField(0).trimmed(), EPictureField::Number);
        if (number.isEmpty()) continue;
        if (!pictures.IsTableEmpty() && pictures.SeekNummer(number)) {
            if (!overwrite) continue;
            pictures.Edit();
            ++changed;
        } else {
            const qint32 nr = pictures.GetNewNr();
            pictures.AddNew();
            pictures.BI_Nr = nr;
            pictures.BI_DatumCr = created;
            pictures.BI_DatumMod = 0;
            ++added;
        }
        pictures.BI_Nummer = number;
        pictures.BI_Datum = Cut(file.GetField(1), EPictureField::DateNote);
        pictures.BI_Ort2 = Cut(file.GetField(2), EPictureField::Place);
        pictures.BI_Beschreibung = Cut(file.GetField(3), EPictureField::Description);
        pictures.Update();
    }
    transaction.Commit();
    m_added = added;
    m_changed = changed;
    return OldText::kRead;
}

}  // namespace zv
