/*
 * Gathers the record numbers an export needs and writes the rows behind them into one viewer data
 * file. The picture list comes from the caller; the keyword set is derived from it and the alias
 * set from the keywords, so the collecting calls must run in that order before the write, which
 * only reads both sets. The write lays its sections down in a fixed sequence, most of them as a
 * count followed by records, under one transaction and into a file that takes the target's place
 * only on commit. The mode decides whether a picture record carries a generated name or its stored
 * path after prefix replacement.
 */
#include "COpExportCdRom.h"

#include <QDir>

#include "CADODatabase.h"
#include "CDataAliasBase.h"
#include "CDataBild.h"
#include "CDataContent.h"
#include "CDataLnkBildStichwort.h"
#include "CDataMedium.h"
#include "CDataMisc.h"
#include "CDataStichwort.h"
#include "CDbConnection.h"
#include "CDbException.h"
#include "CFileZv.h"
#include "COpDbDataAlias.h"
#include "CSqliteDatabase.h"
#include "CWholeFile.h"
#include "PicsFileNames.h"
#include "PictureRotation.h"
#include "ViewerDataFormat.h"

namespace zv {

namespace {

// Shared by CollectKeywords and the picture-keyword link section, so the links written name the
// keywords collected as long as the table does not change between the two transactions.
const QString kLinksOfPicture = QStringLiteral(
    "SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ? ORDER BY LBS_StichwortNr");
// LSA_Nr settles the order when the same alias is linked to a keyword more than once.
const QString kAliasesOfKeyword = QStringLiteral(
    "SELECT LSA_NrAlias FROM Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = ? ORDER BY LSA_NrAlias, LSA_Nr");

CSqliteDatabase& DatabaseOf(CDbConnection& connection) {
    // A connection that is not open raises the connection kit's own exception.
    if (!connection.GetDatabase()) return CADODatabase().Connection();
    return connection.GetDatabase()->Connection();
}

// A count of 0, the records that write answers the number of, then the real count in the place of the 0.
template <typename WriteRecords>
void CountedSection(CFileZv& file, WriteRecords writeRecords) {
    // The number of records is known only after writing, because numbers without a row are
    // skipped. With five listed numbers and one missing row, 0 is written here, four records
    // follow, and 4 then replaces the 0.
    const std::int64_t countAt = file.GetPosition();
    file.WriteInt32(0);
    const std::int32_t count = writeRecords();
    // The count need not be repaired after a failed write: WriteDataFile tests the same flag and
    // discards the file.
    if (file.WriteFailed()) return;
    // A failed seek has to be recorded by hand; otherwise WriteDataFile would commit a file whose
    // section still claims 0 records.
    if (!file.Seek(countAt)) {
        file.MarkWriteFailed();
        return;
    }
    file.WriteInt32(count);
    // Without going back to the end, the next section would overwrite this one's first records.
    if (!file.SeekToEnd()) file.MarkWriteFailed();
}

// Calls take with each number the statement gives for key.
template <typename Take>
void ForEachNumber(CSqliteStatement& statement, std::int32_t key, Take take) {
    // Parameters are numbered from 1, result columns from 0.
    statement.BindInt(1, key);
    while (statement.Step()) take(static_cast<std::int32_t>(statement.ColumnInt64(0)));
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so this must
    // come before the next key.
    statement.Reset();
}

// For each key in order, a link (key, number) for every number the statement gives for it, in the
// statement's order; answers how many were written.
template <typename Link, typename Keys>
std::int32_t WriteLinks(CFileZv& file, CSqliteStatement statement, const Keys& keys) {
    // A key that comes twice has its links written twice: pictures 7, 7 with keywords 3 and 5 give
    // (7,3), (7,5), (7,3), (7,5) and a count of 4. Keys from a set cannot repeat.
    std::int32_t count = 0;
    Link link;
    for (const std::int32_t key : keys) {
        ForEachNumber(statement, key, [&](std::int32_t number) {
            link.SetNumbers(key, number);
            link.Write(file);
            ++count;
        });
    }
    return count;
}

}  // namespace

void COpExportCdRom::SetPathReplace(int index, const QString& from, const QString& to) {
    // Pairs left unset keep an empty from-text, which ReplacePrefixes skips.
    if (index < 0 || index >= static_cast<int>(m_pairs.size())) return;
    m_pairs[static_cast<std::size_t>(index)] = {from.trimmed(), to.trimmed()};
}

// Each pair works on the result of the one before, so their order matters: with "A:" to "B:" and
// then "B:" to "C:", the path "A:/x" ends as "C:/x".
QString COpExportCdRom::ReplacePrefixes(const QString& path) const {
    QString result = path;
    for (const PrefixPair& pair : m_pairs) {
        // Every string starts with the empty string, and replacing an empty text would insert the
        // new one between all characters, so an empty from-text must be passed over.
        if (pair.from.isEmpty() || !result.startsWith(pair.from, Qt::CaseSensitive)) continue;
        // The prefix test only decides whether the pair applies; the replacement covers the whole
        // path. With "a/" to "z/", "a/b/a/c" becomes "z/b/z/c", while "b/a/c" is left alone.
        result.replace(pair.from, pair.to, Qt::CaseSensitive);
    }
    return result;
}

// The set keeps a keyword shared by several pictures once and in ascending order, which is also
// the order of the keyword records. It is not emptied first, so a second call adds to the earlier
// result.
void COpExportCdRom::CollectKeywords(CDbConnection& connection) {
    CSqliteDatabase& db = DatabaseOf(connection);
    const CSqliteTransaction snapshot(db);
    CSqliteStatement links = db.Prepare(kLinksOfPicture);
    for (const std::int32_t nr : m_pictureNrs)
        ForEachNumber(links, nr, [this](std::int32_t keyword) { m_keywordNrs.insert(keyword); });
}

// Reads m_keywordNrs, so it finds nothing, without an error, when CollectKeywords has not run.
// Like the keywords, the aliases add up over repeated calls.
void COpExportCdRom::CollectAliases(CDbConnection& connection) {
    CSqliteDatabase& db = DatabaseOf(connection);
    const CSqliteTransaction snapshot(db);
    CSqliteStatement links = db.Prepare(kAliasesOfKeyword);
    for (const std::int32_t keyword : m_keywordNrs)
        ForEachNumber(links, keyword, [this](std::int32_t alias) { m_aliasNrs.insert(alias); });
}

int COpExportCdRom::WriteDataFile(CDbConnection& connection) {
    // Both results are reset first so that a second run cannot show the message or names of an
    // earlier one.
    m_errorText.clear();
    m_picsNames.clear();
    const QString path = QDir(m_folder).filePath(QString::fromLatin1(kViewerDataFileName));
    // Read by other users too (a colleague on the share, a customer's CD-ROM), as every other file of the
    // export.
    CWholeFile device(path, CWholeFile::Access::Published);
    // An empty folder would make QDir resolve the name against the current working directory, so
    // it is refused before the file is opened.
    if (m_folder.isEmpty() || !device.Open()) {
        m_errorText = device.ErrorString();
        return kNotCreated;
    }
    CFileZv file(&device);
    try {
        CSqliteDatabase& db = DatabaseOf(connection);
        // One state of the archive for the whole file; nothing is written to it.
        CSqliteTransaction snapshot(db);
        // The sections follow one another with nothing written between them here, so moving,
        // adding or dropping a call changes the file format.
        file.WriteHeader(kViewerDataKind, kViewerDataVersion);
        WriteMisc(file);
        WritePictures(file, db);
        WriteInfoText(file);
        WriteKeywords(file, db);
        WritePictureKeywordLinks(file, db);
        WriteAliases(file, connection);
        WriteKeywordAliasLinks(file, db);
        // Both branches write the same record layout through WriteTreeRows; only the source table
        // and the row filter differ.
        if (m_useKeywordTree)
            WriteKeywordTree(file, db);
        else
            WriteContent(file, db);
        WriteMedia(file, db);
    } catch (const CDbException& e) {
        // The names go too, since they would describe pictures of a data file that was not
        // written.
        device.Cancel();
        m_errorText = e.Message();
        m_picsNames.clear();
        return kDatabaseError;
    }
    // The order of the tests matters: a recorded write failure must keep Commit from running, or
    // an incomplete file would replace the old one.
    if (file.WriteFailed() || !device.Commit()) {
        m_errorText = device.ErrorString();
        device.Cancel();
        m_picsNames.clear();
        return kNotWritten;
    }
    return kDone;
}

void COpExportCdRom::WriteMisc(CFileZv& file) const {
    // Exactly one record, written without a count in front.
    CDataMisc misc;
    misc.SetMode(m_mode);
    misc.SetFolder(m_thumbFolder);
    misc.Write(file);
}

std::vector<QString> COpExportCdRom::CollectPicsNames(CSqliteDatabase& db) {
    std::vector<PicsPicture> pictures;
    pictures.reserve(m_pictureNrs.size());
    CSqliteStatement statement = db.Prepare(
        QStringLiteral("SELECT BI_DigiFilePict, BI_DigiRotate, BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr = ?"));
    for (const std::int32_t nr : m_pictureNrs) {
        statement.BindInt(1, nr);
        // A number without a row gets no entry, so the names can be fewer than the listed
        // pictures. WritePictures skips the same numbers and relies on that.
        if (statement.Step()) {
            const CRotationFlip orientation{static_cast<int>(statement.ColumnInt64(1)),
                                            static_cast<int>(statement.ColumnInt64(2))};
            // The last value is true when the copy will be encoded anew, either for the whole
            // export or because this picture has to be turned or flipped.
            pictures.push_back(
                {nr, statement.ColumnText(0), m_imageChanges || RotationCode(orientation) != 0});
        }
        statement.Reset();
    }
    // The names are matched to the pictures by index below, so there must be one per entry, in the
    // same order.
    std::vector<QString> names = PicsFileNames(pictures);
    m_picsNames.reserve(names.size());
    // emplace keeps an existing entry: for the list 7, 9, 7 three names are returned, but the map
    // holds two, with the first name for 7.
    for (std::size_t i = 0; i < names.size(); ++i) m_picsNames.emplace(pictures[i].nr, names[i]);
    return names;
}

void COpExportCdRom::WritePictures(CFileZv& file, CSqliteDatabase& db) {
    // In mode 0 a picture's name in "pics" depends on the names of the others: they come first.
    const std::vector<QString> names = m_mode == kModeCdRom ? CollectPicsNames(db) : std::vector<QString>();
    CSqliteStatement statement = db.Prepare(QStringLiteral(
        "SELECT BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DigiFilePict, BI_DigiRotate, BI_DigiFlip, "
        "BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium, BI_Title, BI_Date, BI_Time FROM Tbl_Bild "
        "WHERE BI_Nr = ?"));
    CountedSection(file, [&] {
        std::int32_t count = 0;
        // One record for every row; in mode 0 rotation and flip stay 0, the copies are turned upright.
        CDataBild picture;
        // One record object serves all rows, so a field that is not set on each pass would carry
        // over from the picture before.
        for (const std::int32_t nr : m_pictureNrs) {
            statement.BindInt(1, nr);
            if (!statement.Step()) {
                statement.Reset();
                continue;
            }
            picture.SetNr(nr);
            picture.SetNummer(statement.ColumnText(0));
            picture.SetDatum(statement.ColumnText(1));
            picture.SetPlace(statement.ColumnText(2));
            picture.SetDescription(statement.ColumnText(3));
            if (m_mode == kModeCdRom) {
                // The running count, not the list position, is the index. For the list 5, 8, 9
                // with row 8 missing there are two names: 5 takes index 0 and 9 takes index 1.
                // Both queries run in the same transaction and so see the same rows.
                picture.SetPictureFile(names.at(static_cast<std::size_t>(count)));
            } else {
                picture.SetPictureFile(ReplacePrefixes(statement.ColumnText(4)));
                picture.SetRotate(static_cast<std::int16_t>(statement.ColumnInt64(5)));
                picture.SetFlip(static_cast<std::int16_t>(statement.ColumnInt64(6)));
            }
            picture.SetWidth(static_cast<std::int32_t>(statement.ColumnInt64(7)));
            picture.SetHeight(static_cast<std::int32_t>(statement.ColumnInt64(8)));
            // Narrowed to 16 bits exactly as WriteMedia narrows ME_Nr, so the two numbers still
            // match in the file.
            picture.SetMedium(static_cast<std::int16_t>(statement.ColumnInt64(9)));
            picture.SetTitle(statement.ColumnText(10));
            picture.SetDate(static_cast<std::int32_t>(statement.ColumnInt64(11)));
            picture.SetTime(static_cast<std::int32_t>(statement.ColumnInt64(12)));
            statement.Reset();
            picture.Write(file);
            ++count;
        }
        return count;
    });
}

void COpExportCdRom::WriteInfoText(CFileZv& file) const {
    // A single record without a count, like the one from WriteMisc.
    CDataInfoText info;
    info.SetText(m_infoText);
    info.Write(file);
}

void COpExportCdRom::WriteKeywords(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        CSqliteStatement statement =
            db.Prepare(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
        CDataStichwort keyword;
        // A keyword that is linked but has no row is left out and not counted.
        for (const std::int32_t nr : m_keywordNrs) {
            statement.BindInt(1, nr);
            if (statement.Step()) {
                keyword.SetNr(nr);
                keyword.SetName(statement.ColumnText(0));
                keyword.Write(file);
                ++count;
            }
            statement.Reset();
        }
        return count;
    });
}

// Walks the picture list rather than a set, so a picture listed twice has its links repeated, just
// as its record is.
void COpExportCdRom::WritePictureKeywordLinks(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        return WriteLinks<CDataLnkBildStichwort>(file, db.Prepare(kLinksOfPicture), m_pictureNrs);
    });
}

void COpExportCdRom::WriteAliases(CFileZv& file, CDbConnection& connection) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        COpDbDataAlias store;
        CDataAliasBase row;
        CDataAlias alias;
        for (const std::int32_t nr : m_aliasNrs) {
            row.SetNr(nr);
            // An alias whose record is not found is skipped and not counted.
            if (!store.SelectByNr(connection, row)) continue;
            alias.SetNr(row.GetNr());
            alias.SetName(row.GetName());
            alias.Write(file);
            ++count;
        }
        return count;
    });
}

// Uses the statement of CollectAliases over the same keyword set, so links and collected aliases
// agree while the table is unchanged.
void COpExportCdRom::WriteKeywordAliasLinks(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        return WriteLinks<CDataLnkStichwortAlias>(file, db.Prepare(kAliasesOfKeyword), m_keywordNrs);
    });
}

namespace {

// Writes the tree rows of a statement whose columns are number, keyword, level, parent, sort id, name.
std::int32_t WriteTreeRows(CFileZv& file, CSqliteStatement& statement) {
    // Columns are read by position, so both callers must select these six in the same order.
    std::int32_t count = 0;
    CDataContent node;
    while (statement.Step()) {
        node.SetNr(static_cast<std::int32_t>(statement.ColumnInt64(0)));
        node.SetStichwortNr(static_cast<std::int32_t>(statement.ColumnInt64(1)));
        node.SetLevel(static_cast<std::int16_t>(statement.ColumnInt64(2)));
        node.SetParentNr(static_cast<std::int32_t>(statement.ColumnInt64(3)));
        node.SetSortId(static_cast<std::int32_t>(statement.ColumnInt64(4)));
        node.SetName(statement.ColumnText(5));
        node.Write(file);
        ++count;
    }
    return count;
}

}  // namespace

// Takes the whole table; the content folder plays no part here.
void COpExportCdRom::WriteKeywordTree(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        CSqliteStatement statement = db.Prepare(QStringLiteral(
            "SELECT KT_Nr, KT_NrStichwort, KT_Level, KT_NrParent, KT_SortID, KT_Name FROM Tbl_KeywordTree "
            "ORDER BY KT_SortID, KT_Nr"));
        return WriteTreeRows(file, statement);
    });
}

void COpExportCdRom::WriteContent(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        // Only rows of one folder are taken, and those with a negative sort id are left out.
        CSqliteStatement statement = db.Prepare(QStringLiteral(
            "SELECT CO_Nr, CO_NrStichwort, CO_Level, CO_NrParent, CO_SortID, CO_Name FROM Tbl_Content "
            "WHERE CO_NrFolder = ? AND CO_SortID >= 0 ORDER BY CO_SortID, CO_Nr"));
        // Without a call to SetContentFolder this binds -1.
        statement.BindInt(1, m_contentFolder);
        return WriteTreeRows(file, statement);
    });
}

// Writes every medium, whether or not a listed picture uses it, and passes the paths through the
// prefix pairs in either mode.
void COpExportCdRom::WriteMedia(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        CSqliteStatement statement =
            db.Prepare(QStringLiteral("SELECT ME_Nr, ME_Path FROM Tbl_Medium ORDER BY rowid"));
        CDataMedium medium;
        while (statement.Step()) {
            medium.SetNr(static_cast<std::int16_t>(statement.ColumnInt64(0)));
            medium.SetPath(ReplacePrefixes(statement.ColumnText(1)));
            medium.Write(file);
            ++count;
        }
        return count;
    });
}

}  // namespace zv
