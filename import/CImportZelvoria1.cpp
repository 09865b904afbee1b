/*
 * Replaces one table of the archive by the records of a file. Run holds the shared course: open
 * the file, begin the transaction, clear the old rows, open the tables, offer each record, commit.
 * The three import methods supply the differing steps as callbacks in a CPass, which capture the
 * file and table objects of the calling method. Pictures get new internal numbers while keywords
 * keep those of the file, and the links are resolved accordingly.
 */
#include "CImportZelvoria1.h"

#include <optional>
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

// Collects the whole result before returning, so the caller can delete from the same table without
// a select still stepping through it.
std::vector<qint32> Numbers(CSqliteDatabase& db, const QString& sql) {
    std::vector<qint32> numbers;
    CSqliteStatement select = db.Prepare(sql);
    while (select.Step()) numbers.push_back(select.ColumnInt(0));
    return numbers;
}

}  // namespace

CImportZelvoria1::Result CImportZelvoria1::Run(CFileXTable& file, const QString& path, const CPass& pass) {
    // Stays 0 unless the run commits, so a failed or cancelled one reports no rows.
    m_added = 0;
    switch (file.Open(path)) {
        case CFileXTable::kOpened:
            break;
        case CFileXTable::kTooLarge:
            return kTooLarge;
        default:
            return kCannotOpen;
    }
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    const CWriteRunScope pumping;  // the progress may pump while the transaction is open
    if (!Report(pass.range, pass.start)) return kCancelled;
    // Clearing comes after the transaction begins, so a cancel brings the old rows back, and
    // before the tables open, so they start from the emptied state.
    pass.clear(*db);
    pass.openTables();
    int count = 0;
    int added = 0;
    for (bool more = file.ReadFirst(); more; more = file.ReadNext()) {
        // The position wraps within the range: with a step of 100 and a range of 1000, record 900
        // reports 900 and record 1000 reports 0.
        if (++count % pass.every == 0 && !Report(pass.range, count % pass.range)) return kCancelled;
        if (pass.record()) ++added;
    }
    transaction.Commit();
    m_added = added;
    return kImported;
}

CImportZelvoria1::Result CImportZelvoria1::ImportPictures(const QString& path) {
    CFileXDia file;
    // Asked for by the same path as in Run, because the deletes made through it must belong to the
    // transaction there.
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpPictureDelete remove(*db);
    remove.SetThumbnailFolder(m_thumbnailFolder);
    // Filled by clear during the run and needed again after the commit, so it lives outside the
    // callbacks.
    std::vector<COpPictureDelete::CDeletedPicture> deleted;
    std::optional<CRecBild> pictures;
    const Result result = Run(
        file, path,
        {.range = 1000,
         .start = 10,
         .every = 100,
         .clear =
             [&](CSqliteDatabase& archive) {
                 deleted =
                     remove.DeleteRecords(Numbers(archive, QStringLiteral("SELECT BI_Nr FROM Tbl_Bild")));
             },
         .openTables = [&] { pictures.emplace(m_databasePath).Open(); },
         .record =
             [&] {
                 const QString number = file.GetNummer();
                 // The old pictures are gone by now, so a number found here comes from an earlier
                 // record of the file: the first one wins.
                 if (!file.IsNummerUsable() || (!pictures->IsTableEmpty() && pictures->SeekNummer(number)))
                     return false;
                 // The internal number is newly assigned and not taken from the file; ImportLinks
                 // later finds the picture by BI_Nummer.
                 const qint32 nr = pictures->GetNewNr();
                 pictures->AddNew();
                 pictures->BI_Nr = nr;
                 pictures->BI_Nummer = number;
                 T_ODate date;
                 // A day number of 0 or less is not set, and BI_Datum then gets the text of a
                 // default-built date.
                 if (const int day = file.GetDayNumber(); day > 0) date.SetDayNumber(day);
                 date.FormatShort(pictures->BI_Datum, 0);
                 pictures->BI_Ort2 = file.GetOrt();
                 pictures->BI_Beschreibung = file.GetBeschreibung();
                 // These columns take nothing from the file and start at 0.
                 pictures->BI_Format = pictures->BI_Quality = pictures->BI_Kamera = pictures->BI_Objektiv = 0;
                 pictures->BI_Film = pictures->BI_Blitz = pictures->BI_Filter = pictures->BI_Brennweite = 0;
                 pictures->BI_Blende = pictures->BI_Korrektur = pictures->BI_Verschlusszeit = 0.0;
                 pictures->Update();
                 return true;
             }});
    // Only now: a rolled-back import keeps the thumbnails of the pictures it kept.
    if (result == kImported) remove.RemoveFiles(deleted);
    return result;
}

CImportZelvoria1::Result CImportZelvoria1::ImportKeywords(const QString& path) {
    CFileXStich file;
    std::optional<CRecStichwort> keywords;
    return Run(file, path,
               {.range = 1000,
                .start = 10,
                .every = 100,
                .clear =
                    [&](CSqliteDatabase& archive) {
                        // The numbers are all read before the first keyword is deleted.
                        for (const qint32 nr :
                             Numbers(archive, QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort")))
                            COpDeleteKeyword(m_databasePath, nr).Run();
                    },
                .openTables = [&] { keywords.emplace(m_databasePath).Open(); },
                .record =
                    [&] {
                        const int nr = file.GetNummer();
                        // The file's own number is kept, since ImportLinks stores keyword numbers
                        // unchanged. Zero, negative and repeated numbers are skipped.
                        if (nr <= 0 || keywords->SeekNr(nr)) return false;
                        keywords->AddNew();
                        keywords->ST_Nummer = nr;
                        keywords->ST_Name = file.GetName();
                        keywords->Update();
                        return true;
                    }});
}

CImportZelvoria1::Result CImportZelvoria1::ImportLinks(const QString& path) {
    CFileXLnk file;
    std::optional<CRecBild> pictures;
    std::optional<CRecLnkBildStichwort> links;
    return Run(file, path,
               {.range = 2000,
                .start = 0,
                .every = 200,
                .clear =
                    [](CSqliteDatabase& archive) {
                        // Only the links go; pictures and keywords stay, and the new links attach
                        // to those pictures.
                        archive.Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort"));
                    },
                .openTables =
                    [&] {
                        pictures.emplace(m_databasePath).Open();
                        links.emplace(m_databasePath).Open();
                    },
                .record =
                    [&] {
                        const int keyword = file.GetStichwortNr();
                        // Keyword numbers 1 and 4999 are still accepted, 0 and 5000 are skipped.
                        if (!file.IsBildNummerUsable() || keyword < 1 || keyword > 4999) return false;
                        if (pictures->IsTableEmpty() || !pictures->SeekNummer(file.GetBildNummer()))
                            return false;
                        // The file names the picture by its number text, but the link row needs
                        // the internal BI_Nr of the row just found.
                        const qint32 picture = pictures->BI_Nr;
                        // A pair that is already linked is neither stored nor counted twice.
                        if (links->SeekLink(picture, keyword)) return false;
                        links->AddNew();
                        links->LBS_BildNr = picture;
                        links->LBS_StichwortNr = keyword;
                        links->Update();
                        return true;
                    }});
}

}  // namespace zv
