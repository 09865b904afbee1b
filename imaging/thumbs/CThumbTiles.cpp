/*
 * Reads tiles from the archive by lists of keys and works out navigation steps. ReadChunks runs
 * one prepared statement over the keys in blocks of kChunk, and the results go into hashes,
 * because the database returns rows in its own order. The list methods then walk the caller's keys
 * against these hashes to restore their order; folder links take two such passes, from link to
 * picture number and from there to the row. Navigate touches no database.
 */
#include "CThumbTiles.h"

#include <QHash>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

const QString kPictureSql =
    QStringLiteral("SELECT BI_Nr, BI_Nummer, BI_DigiRotate, BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr = ?");

// Rows are read in chunks of this many keys: one statement per chunk instead of one per row spares a
// lock and unlock of the database file per row.
constexpr int kChunk = 500;

// Writes one placeholder and kChunk - 1 more, 500 in all, so the same prepared statement serves
// every chunk.
QString ChunkSql(const QString& select) {
    QString sql = select + QStringLiteral(" IN (?");
    sql += QStringLiteral(",?").repeated(kChunk - 1);
    return sql + QLatin1Char(')');
}

// Relies on the column order BI_Nr, BI_Nummer, BI_DigiRotate, BI_DigiFlip, which both picture
// queries must keep.
CThumbTileRow ReadRow(CSqliteStatement& picture) {
    return {{picture.ColumnInt(0), {picture.ColumnInt(2), picture.ColumnInt(3)}}, picture.ColumnText(1)};
}

// Runs a statement of kChunk key parameters over every chunk of keys and hands each result row on; keys
// beyond the last bind NULL, which matches nothing.
template <typename OnRow>
void ReadChunks(CSqliteStatement& statement, const std::vector<qint32>& keys, OnRow onRow) {
    // 1200 keys make three runs, the last with 200 keys and 300 NULLs. Every parameter is bound
    // anew in each run, so no key of the previous chunk stays behind.
    for (size_t first = 0; first < keys.size(); first += kChunk) {
        statement.Reset();
        for (int i = 0; i < kChunk; ++i) {
            const size_t at = first + static_cast<size_t>(i);
            if (at < keys.size())
                statement.BindInt(i + 1, keys[at]);
            else
                statement.BindNull(i + 1);
        }
        while (statement.Step()) onRow(statement);
    }
}

QHash<qint32, CThumbTileRow> ReadPictures(CSqliteDatabase& db, const std::vector<qint32>& pictureNrs) {
    CSqliteStatement picture = db.Prepare(ChunkSql(
        QStringLiteral("SELECT BI_Nr, BI_Nummer, BI_DigiRotate, BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr")));
    QHash<qint32, CThumbTileRow> rows;
    rows.reserve(static_cast<qsizetype>(pictureNrs.size()));
    ReadChunks(picture, pictureNrs, [&rows](CSqliteStatement& row) {
        const CThumbTileRow read = ReadRow(row);
        rows.insert(read.tile.pictureNr, read);
    });
    return rows;
}

}  // namespace

std::vector<CThumbTileRow> CThumbTiles::FromPictures(const std::vector<qint32>& pictureNrs) const {
    // An empty list reads nothing: the archive may not be there at all.
    if (pictureNrs.empty()) return {};
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    const QHash<qint32, CThumbTileRow> pictures = ReadPictures(*db, pictureNrs);
    std::vector<CThumbTileRow> rows;
    rows.reserve(pictureNrs.size());
    // A number listed twice yields two rows and a number without picture none, so positions can
    // differ from those in pictureNrs.
    for (const qint32 nr : pictureNrs)
        if (const auto found = pictures.constFind(nr); found != pictures.cend()) rows.push_back(*found);
    return rows;
}

std::vector<CThumbTileRow> CThumbTiles::FromFolderLinks(const std::vector<qint32>& linkNrs) const {
    if (linkNrs.empty()) return {};
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement link = db->Prepare(
        ChunkSql(QStringLiteral("SELECT LBF_Nr, LBF_NrBild FROM Tbl_LnkBildFolder WHERE LBF_Nr")));
    QHash<qint32, qint32> pictureOfLink;
    pictureOfLink.reserve(static_cast<qsizetype>(linkNrs.size()));
    std::vector<qint32> pictureNrs;
    pictureNrs.reserve(linkNrs.size());
    // Several links may lead to one picture; its number is then listed repeatedly, and the hash of
    // ReadPictures keeps one row for it.
    ReadChunks(link, linkNrs, [&](CSqliteStatement& row) {
        pictureOfLink.insert(row.ColumnInt(0), row.ColumnInt(1));
        pictureNrs.push_back(row.ColumnInt(1));
    });
    const QHash<qint32, CThumbTileRow> pictures = ReadPictures(*db, pictureNrs);
    std::vector<CThumbTileRow> rows;
    rows.reserve(linkNrs.size());
    for (const qint32 nr : linkNrs) {
        CThumbTileRow row;
        if (const auto link = pictureOfLink.constFind(nr); link != pictureOfLink.cend())
            if (const auto picture = pictures.constFind(*link); picture != pictures.cend()) row = *picture;
        // Pushed for an unresolved link as well, so the row at position i belongs to linkNrs[i].
        rows.push_back(row);
    }
    return rows;
}

std::optional<CRotationFlip> CThumbTiles::StoredOrientation(qint32 pictureNr) const {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture = db->Prepare(kPictureSql);
    picture.BindInt(1, pictureNr);
    if (!picture.Step()) return std::nullopt;
    return ReadRow(picture).tile.orientation;
}

// Steps past either end wrap instead of stopping short: of 25 tiles, Forward10 from 20 leads to 0
// and Back10 from 4 to 24. Without a selection Next and Previous do nothing, whereas the steps of
// ten still ask for the message, with index -1.
CThumbStep CThumbTiles::Navigate(ThumbNavigation step, int count, int selected) {
    if (count <= 0) return {};
    const bool hasSelection = selected >= 0 && selected < count;
    switch (step) {
        case ThumbNavigation::First:
            return {0, true};
        case ThumbNavigation::Last:
            return {count - 1, true};
        case ThumbNavigation::Next:
            if (!hasSelection) return {};
            return {selected + 1 < count ? selected + 1 : 0, true};
        case ThumbNavigation::Previous:
            if (!hasSelection) return {};
            return {selected > 0 ? selected - 1 : count - 1, true};
        case ThumbNavigation::Forward10:
            if (!hasSelection) return {-1, true};
            return {selected + 10 < count ? selected + 10 : 0, true};
        case ThumbNavigation::Back10:
            if (!hasSelection) return {-1, true};
            return {selected - 10 >= 0 ? selected - 10 : count - 1, true};
    }
    return {};
}

}  // namespace zv
