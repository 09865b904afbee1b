/*
 * Turns the first field of each line into a keyword row, looked up by name. ImportLine needs the
 * table object that OpenTables makes and CloseTables destroys.
 */
#include "CImportASCIIStichwort.h"

#include "CFileSDF.h"
#include "CRecStichwort.h"
#include "PictureObjectTypes.h"

namespace zv {

CImportASCIIStichwort::CImportASCIIStichwort(const QString& databasePath) : CImportASCIIBase(databasePath) {}

CImportASCIIStichwort::~CImportASCIIStichwort() = default;

void CImportASCIIStichwort::OpenTables() {
    m_keywords = std::make_unique<CRecStichwort>(DatabasePath());
    m_keywords->Open();
}

void CImportASCIIStichwort::CloseTables() {
    m_keywords.reset();
}

CImportASCIIBase::LineResult CImportASCIIStichwort::ImportLine(CFileSDF& file, bool overwrite) {
    CRecStichwort& keywords = *m_keywords;
    // Trimmed again after the cut, which can leave a blank at the new end: with a length of 5,
    // "Lake Como" becomes "Lake " and then "Lake".
    const QString name = file.GetField(0).trimmed().left(kKeywordNameLength).trimmed();
    if (name.isEmpty()) return kSkipped;
    LineResult result = kAdded;
    if (keywords.SeekName(name)) {
        if (!overwrite) return kSkipped;
        // A known keyword keeps its ST_Nummer; only the name is written.
        keywords.Edit();
        result = kChanged;
    } else {
        // The highest number + 1: the last stored row need not hold the highest.
        const qint32 nr = keywords.GetNewNr();
        keywords.AddNew();
        keywords.ST_Nummer = nr;
    }
    keywords.ST_Name = name;
    keywords.Update();
    return result;
}

}  // namespace zv
