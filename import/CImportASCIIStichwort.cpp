#include "CImportASCIIStichwort.h"

#include "CFileSDF.h"
#include "COpCheckMessageQueue.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "PictureObjectTypes.h"

namespace zv {

int CImportASCIIStichwort::Import(const QString& path, const QString& separator, bool overwrite) {
    m_added = m_changed = 0;
    CFileSDF file;
    if (const OldText::Result opened = OldText::Open(file, path, separator); opened != OldText::kRead)
        return opened;
    CRecStichwort keywords(m_databasePath);
    keywords.Open();
    CSqliteTransaction transaction(keywords.Database());
    const CWriteRunScope pumping;  // the progress may pump while the transaction is open
    int added = 0;
    int changed = 0;
    for (int lines = 1; file.ReadLine(); ++lines) {
        if (!OldText::Step(m_progress, lines)) return OldText::kCancelled;
        const QString name = file.GetField(0).trimmed().left(kKeywordNameLength).trimmed();
        if (name.isEmpty()) continue;
        if (keywords.SeekName(name)) {
            if (!overwrite) continue;
            keywords.Edit();
            keywords.ST_Name = name;
            keywords.Update();
            ++changed;
            continue;
        }
        // The highest number + 1: the last stored row need not hold the highest.
        const qint32 nr = keywords.GetNewNr();
        keywords.AddNew();
        keywords.ST_Nummer = nr;
        keywords.ST_Name = name;
        keywords.Update();
        ++added;
    }
    transaction.Commit();
    m_added = added;
    m_changed = changed;
    return OldText::kRead;
}

}  // namespace zv
