/*
 * Turns each line into a picture row, using field 0 to choose between adding and editing and
 * fields 1 to 3 for the texts. The table object and today's day number are made in OpenTables, so
 * ImportLine works only between it and CloseTables.
 */
#include "CImportASCIIBild.h"

#include "CFileSDF.h"
#include "CRecBild.h"
#include "PictureFields.h"
#include "T_ODate.h"

namespace zv {

namespace {

// A limit of 0 or less means no bound, and the value stays whole.
QString Cut(const QString& value, EPictureField field) {
    const int limit = PictureFields::Get(field).textLimit;
    return limit > 0 ? value.left(limit) : value;
}

}  // namespace

CImportASCIIBild::CImportASCIIBild(const QString& databasePath) : CImportASCIIBase(databasePath) {}

CImportASCIIBild::~CImportASCIIBild() = default;

void CImportASCIIBild::OpenTables() {
    T_ODate today;
    today.SetToday();
    m_today = today.GetDayNumber();
    m_pictures = std::make_unique<CRecBild>(DatabasePath());
    m_pictures->Open();
}

void CImportASCIIBild::CloseTables() {
    m_pictures.reset();
}

CImportASCIIBase::LineResult CImportASCIIBild::ImportLine(CFileSDF& file, bool overwrite) {
    CRecBild& pictures = *m_pictures;
    const QString number = Cut(file.GetField(0).trimmed(), EPictureField::Number);
    if (number.isEmpty()) return kSkipped;
    LineResult result = kAdded;
    if (!pictures.IsTableEmpty() && pictures.SeekNummer(number)) {
        if (!overwrite) return kSkipped;
        pictures.Edit();
        result = kChanged;
    } else {
        const qint32 nr = pictures.GetNewNr();
        pictures.AddNew();
        pictures.BI_Nr = nr;
        pictures.BI_DatumCr = m_today;
        pictures.BI_DatumMod = 0;
    }
    // Both branches end here. Unlike the number, the next three fields are cut but not trimmed,
    // and an overwrite replaces the stored text even with an empty field.
    pictures.BI_Nummer = number;
    pictures.BI_Datum = Cut(file.GetField(1), EPictureField::DateNote);
    pictures.BI_Ort2 = Cut(file.GetField(2), EPictureField::Place);
    pictures.BI_Beschreibung = Cut(file.GetField(3), EPictureField::Description);
    pictures.Update();
    return result;
}

}  // namespace zv
