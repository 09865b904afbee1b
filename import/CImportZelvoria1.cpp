#include "CImportZelvoria1.h"

#include <vector>

#include "CConnectionRegistry.h"
#include "CFileXTable.h"
#include "COpCheckMessageQueue.h"
#include "COpDeleteKeyword.h"
#include "COpPictureDelete.h"
#include "CRecBild.h"
#include "CRecLnkBildStichwort.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "T_ODate.h"

namespace zv {

namespace {

CImportZelvoria1::Result Opened(CFileXTable& file, const QString& path) {
    switch (file.Open(path)) {
        case CFileXTable::kOpened:
            return CImportZelvoria1::kImported;
        case CFileXTable::kTooLarge:
            return CImportZelvoria1::kTooLarge;
        default:
            return CImportZelvoria1::kCannotOpen;
    }
}

std::vector<qint32> Numbers(CSqliteDatabase& db, const QString& sql) {
    std::vector<qint32> numbers;
    CSqliteStatement select = db.Prepare(sql);
    while (select.Step()) numbers.push_back(select.ColumnInt(0));
    return numbers;
}

}  // namespace

CImportZelvoria1::Result CImportZelvoria1::ImportPictures(const QString& path) {
    m_added = 0;
    CFileXDia file;
    if (const Result opened = Opened(file, path); opened != kImported) return opened;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    std::vector<COpPictureDelete::CDeletedPicture> deleted;
    COpPictureDelete remove(*db);
    remove.SetThumbnailFolder(m_thumbnailFolder);
    {
        CSqliteTransaction transaction(*db);
        const CWriteRunScope pumping;  // the progress may pump while the transaction is open
        if (!Report(1000, 10)) return kCancelled;
        deleted = remove.DeleteRecords(Numbers(*db, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild")));
        CRecBild pictures(m_databasePath);
        pictures.Open();
        int count = 0;
        for (bool more = file.ReadFirst(); more; more = file.ReadNext()) {
            if (++count % 100 == 0 && !Report(1000, count % 1000)) return kCancelled;
            const QString number = file.GetNummer();
            if (!file.IsNummerUsable() || (!pictures.IsTableEmpty() && pictures.SeekNummer(number))) continue;
            const qint32 nr = pictures.GetNewNr();
            pictures.AddNew();
            pictures.BI_Nr = nr;
            pictures.BI_Nummer = number;
            T_ODate date;
            if (const int day = file.GetDayNumber(); day > 0) date.SetDayNumber(day);
            date.FormatShort(pictures.BI_Datum, 0);
            pictures.BI_Ort2 = file.GetOrt();
            pictures.BI_Beschreibung = file.GetBeschreibung();
            pictures.BI_Format = pictures.BI_Quality = pictures.BI_Kamera = pictures.BI_Objektiv = 0;
            pictures.BI_Film = pictures.BI_Blitz = pictures.BI_Filter = pictures.BI_Brennweite = 0;
            pictures.BI_Blende = pictures.BI_Korrektur = pictures.BI_Verschlusszeit = 0.0;
            pictures.Update();
            ++m_added;
        }
        transaction.Commit();
    }
    // Only now: a rolled-back import keeps the thumbnails of the pictures it kept.
    remove.RemoveFiles(deleted);
    return kImported;
}

CImportZelvoria1::Result CImportZelvoria1::ImportKeywords(const QString& path) {
    m_added = 0;
    CFileXStich file;
    if (const Result opened = Opened(file, path); opened != kImported) return opened;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    const CWriteRunScope pumping;
    if (!Report(1000, 10)) return kCancelled;
    for (const qint32 nr : Numbers(*db, QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort")))
        COpDeleteKeyword(m_databasePath, nr).Run();
    CRecStichwort keywords(m_databasePath);
    keywords.Open();
    int count = 0;
    for (bool more = file.ReadFirst(); more; more = file.ReadNext()) {
        if (++count % 100 == 0 && !Report(1000, count % 1000)) return kCancelled;
        const int nr = file.GetNummer();
        if (nr <= 0 || keywords.SeekNr(nr)) continue;
        keywords.AddNew();
        keywords.ST_Nummer = nr;
        keywords.ST_Name = file.GetName();
        keywords.Update();
        ++m_added;
    }
    transaction.Commit();
    return kImported;
}

CImportZelvoria1::Result CImportZelvoria1::ImportLinks(const QString& path) {
    m_added = 0;
    CFileXLnk file;
    if (const Result opened = Opened(file, path); opened != kImported) return opened;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    const CWriteRunScope pumping;
    if (!Report(2000, 0)) return kCancelled;
    db->Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort"));
    CRecBild pictures(m_databasePath);
    pictures.Open();
    CRecLnkBildStichwort links(m_databasePath);
    links.Open();
    int count = 0;
    for (bool more = file.ReadFirst(); more; more = file.ReadNext()) {
        if (++count % 200 == 0 && !Report(2000, count % 2000)) return kCancelled;
        const int keyword = file.GetStichwortNr();
        if (!file.IsBildNummerUsable() || keyword < 1 || keyword > 4999) continue;
        if (pictures.IsTableEmpty() || !pictures.SeekNummer(file.GetBildNummer())) continue;
        const qint32 picture = pictures.BI_Nr;
        if (links.SeekLink(picture, keyword)) continue;
        links.AddNew();
        links.LBS_BildNr = picture;
        links.LBS_StichwortNr = keyword;
        links.Update();
        ++m_added;
    }
    transaction.Commit();
    return kImported;
}

}  // namespace zv
