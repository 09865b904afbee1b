#include "CThumbTiles.h"

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

const QString kPictureSql =
    QStringLiteral("SELECT BI_Nr, BI_Nummer, BI_DigiRotate, BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr = ?");

CThumbTileRow ReadRow(CSqliteStatement& picture) {
    return {{picture.ColumnInt(0), {picture.ColumnInt(2), picture.ColumnInt(3)}}, picture.ColumnText(1)};
}

}  // namespace

std::vector<CThumbTileRow> CThumbTiles::FromPictures(const std::vector<qint32>& pictureNrs) const {
    // An empty list reads nothing: the archive may not be there at all.
    if (pictureNrs.empty()) return {};
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture = db->Prepare(kPictureSql);
    std::vector<CThumbTileRow> rows;
    rows.reserve(pictureNrs.size());
    for (const qint32 nr : pictureNrs) {
        picture.Reset();
        picture.BindInt(1, nr);
        if (picture.Step()) rows.push_back(ReadRow(picture));
    }
    return rows;
}

std::vector<CThumbTileRow> CThumbTiles::FromFolderLinks(const std::vector<qint32>& linkNrs) const {
    if (linkNrs.empty()) return {};
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement link =
        db->Prepare(QStringLiteral("SELECT LBF_NrBild FROM Tbl_LnkBildFolder WHERE LBF_Nr = ?"));
    CSqliteStatement picture = db->Prepare(kPictureSql);
    std::vector<CThumbTileRow> rows;
    rows.reserve(linkNrs.size());
    for (const qint32 nr : linkNrs) {
        CThumbTileRow row;
        link.Reset();
        link.BindInt(1, nr);
        if (link.Step()) {
            picture.Reset();
            picture.BindInt(1, link.ColumnInt(0));
            if (picture.Step()) row = ReadRow(picture);
        }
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
