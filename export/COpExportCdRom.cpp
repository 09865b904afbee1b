#include "COpExportCdRom.h"

#include <QDir>
#include <memory>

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

const QString kLinksOfPicture = QStringLiteral(
    "SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = ? ORDER BY LBS_StichwortNr");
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
    const std::int64_t countAt = file.GetPosition();
    file.WriteInt32(0);
    const std::int32_t count = writeRecords();
    if (file.WriteFailed()) return;
    if (!file.Seek(countAt)) {
        file.MarkWriteFailed();
        return;
    }
    file.WriteInt32(count);
    if (!file.SeekToEnd()) file.MarkWriteFailed();
}

// Calls take with each number the statement gives for key.
template <typename Take>
void ForEachNumber(CSqliteDatabase& db, const QString& sql, std::int32_t key, Take take) {
    CSqliteStatement statement = db.PrepareCached(sql);
    statement.BindInt(1, key);
    while (statement.Step()) take(static_cast<std::int32_t>(statement.ColumnInt64(0)));
}

}  // namespace

void COpExportCdRom::SetPathReplace(int index, const QString& from, const QString& to) {
    if (index < 0 || index >= static_cast<int>(m_pairs.size())) return;
    m_pairs[static_cast<std::size_t>(index)] = {from.trimmed(), to.trimmed()};
}

QString COpExportCdRom::ReplacePrefixes(const QString& path) const {
    QString result = path;
    for (const PrefixPair& pair : m_pairs) {
        if (pair.from.isEmpty() || !result.startsWith(pair.from, Qt::CaseSensitive)) continue;
        result.replace(pair.from, pair.to, Qt::CaseSensitive);
    }
    return result;
}

void COpExportCdRom::CollectKeywords(CDbConnection& connection) {
    CSqliteDatabase& db = DatabaseOf(connection);
    for (const std::int32_t nr : m_pictureNrs)
        ForEachNumber(db, kLinksOfPicture, nr,
                      [this](std::int32_t keyword) { m_keywordNrs.insert(keyword); });
}

void COpExportCdRom::CollectAliases(CDbConnection& connection) {
    CSqliteDatabase& db = DatabaseOf(connection);
    for (const std::int32_t keyword : m_keywordNrs)
        ForEachNumber(db, kAliasesOfKeyword, keyword,
                      [this](std::int32_t alias) { m_aliasNrs.insert(alias); });
}

int COpExportCdRom::WriteDataFile(CDbConnection& connection) {
    m_errorText.clear();
    m_picsNames.clear();
    const QString path = QDir(m_folder).filePath(QString::fromLatin1(kViewerDataFileName));
    CWholeFile device(path, CWholeFile::Access::OwnerOnly);
    if (m_folder.isEmpty() || !device.Open()) {
        m_errorText = device.ErrorString();
        return kNotCreated;
    }
    CFileZv file(&device);
    try {
        CSqliteDatabase& db = DatabaseOf(connection);
        // One state of the archive for the whole file; nothing is written to it.
        CSqliteTransaction snapshot(db);
        file.WriteHeader(kViewerDataKind, kViewerDataVersion);
        WriteMisc(file);
        WritePictures(file, db);
        WriteInfoText(file);
        WriteKeywords(file, db);
        WritePictureKeywordLinks(file, db);
        WriteAliases(file, connection);
        WriteKeywordAliasLinks(file, db);
        if (m_useKeywordTree)
            WriteKeywordTree(file, db);
        else
            WriteContent(file, db);
        WriteMedia(file, db);
    } catch (const CDbException& e) {
        device.Cancel();
        m_errorText = e.Message();
        m_picsNames.clear();
        return kDatabaseError;
    }
    if (file.WriteFailed() || !device.Commit()) {
        m_errorText = device.ErrorString();
        device.Cancel();
        m_picsNames.clear();
        return kNotWritten;
    }
    return kDone;
}

void COpExportCdRom::WriteMisc(CFileZv& file) const {
    CDataMisc misc;
    misc.SetMode(m_mode);
    misc.SetFolder(m_thumbFolder);
    misc.Write(file);
}

void COpExportCdRom::WritePictures(CFileZv& file, CSqliteDatabase& db) {
    // All rows first: in mode 0 a picture's name in "pics" depends on the names of the others.
    std::vector<std::unique_ptr<CDataBild>> rows;
    rows.reserve(m_pictureNrs.size());
    CSqliteStatement statement = db.PrepareCached(QStringLiteral(
        "SELECT BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DigiFilePict, BI_DigiRotate, "
        "BI_DigiFlip, BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium, BI_Title, BI_Date, BI_Time "
        "FROM Tbl_Bild WHERE BI_Nr = ?"));
    for (const std::int32_t nr : m_pictureNrs) {
        statement.BindInt(1, nr);
        if (!statement.Step()) {
            statement.Reset();
            continue;
        }
        auto row = std::make_unique<CDataBild>();
        row->SetNr(static_cast<std::int32_t>(statement.ColumnInt64(0)));
        row->SetNummer(statement.ColumnText(1));
        row->SetDatum(statement.ColumnText(2));
        row->SetPlace(statement.ColumnText(3));
        row->SetDescription(statement.ColumnText(4));
        row->SetPictureFile(statement.ColumnText(5));
        row->SetRotate(static_cast<std::int16_t>(statement.ColumnInt64(6)));
        row->SetFlip(static_cast<std::int16_t>(statement.ColumnInt64(7)));
        row->SetWidth(static_cast<std::int32_t>(statement.ColumnInt64(8)));
        row->SetHeight(static_cast<std::int32_t>(statement.ColumnInt64(9)));
        row->SetMedium(static_cast<std::int16_t>(statement.ColumnInt64(10)));
        row->SetTitle(statement.ColumnText(11));
        row->SetDate(static_cast<std::int32_t>(statement.ColumnInt64(12)));
        row->SetTime(static_cast<std::int32_t>(statement.ColumnInt64(13)));
        statement.Reset();
        rows.push_back(std::move(row));
    }
    if (m_mode == kModeCdRom) {
        std::vector<PicsPicture> pics;
        pics.reserve(rows.size());
        for (const auto& row : rows) {
            const bool turned = RotationCode({row->GetRotate(), row->GetFlip()}) != 0;
            pics.push_back({row->GetNr(), row->GetPictureFile(), m_imageChanges || turned});
        }
        const std::vector<QString> names = PicsFileNames(pics);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The copies in "pics" are turned upright already.
            rows[i]->SetPictureFile(names[i]);
            rows[i]->SetRotate(0);
            rows[i]->SetFlip(0);
            m_picsNames.emplace(rows[i]->GetNr(), names[i]);
        }
    } else {
        for (const auto& row : rows) row->SetPictureFile(ReplacePrefixes(row->GetPictureFile()));
    }
    CountedSection(file, [&] {
        for (const auto& row : rows) row->Write(file);
        return static_cast<std::int32_t>(rows.size());
    });
}

void COpExportCdRom::WriteInfoText(CFileZv& file) const {
    CDataInfoText info;
    info.SetText(m_infoText);
    info.Write(file);
}

void COpExportCdRom::WriteKeywords(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        CSqliteStatement statement =
            db.PrepareCached(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"));
        CDataStichwort keyword;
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

void COpExportCdRom::WritePictureKeywordLinks(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        CDataLnkBildStichwort link;
        for (const std::int32_t nr : m_pictureNrs) {
            link.SetBildNr(nr);
            ForEachNumber(db, kLinksOfPicture, nr, [&](std::int32_t keyword) {
                link.SetStichwortNr(keyword);
                link.Write(file);
                ++count;
            });
        }
        return count;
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
            if (!store.SelectByNr(connection, row)) continue;
            alias.SetNr(row.GetNr());
            alias.SetName(row.GetName());
            alias.Write(file);
            ++count;
        }
        return count;
    });
}

void COpExportCdRom::WriteKeywordAliasLinks(CFileZv& file, CSqliteDatabase& db) const {
    CountedSection(file, [&] {
        std::int32_t count = 0;
        CDataLnkStichwortAlias link;
        for (const std::int32_t keyword : m_keywordNrs) {
            link.SetStichwortNr(keyword);
            ForEachNumber(db, kAliasesOfKeyword, keyword, [&](std::int32_t alias) {
                link.SetAliasNr(alias);
                link.Write(file);
                ++count;
            });
        }
        return count;
    });
}

namespace {

// Writes the tree rows of a statement whose columns are number, keyword, level, parent, sort id, name.
std::int32_t WriteTreeRows(CFileZv& file, CSqliteStatement& statement) {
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
        CSqliteStatement statement = db.Prepare(QStringLiteral(
            "SELECT CO_Nr, CO_NrStichwort, CO_Level, CO_NrParent, CO_SortID, CO_Name FROM Tbl_Content "
            "WHERE CO_NrFolder = ? AND CO_SortID >= 0 ORDER BY CO_SortID, CO_Nr"));
        statement.BindInt(1, m_contentFolder);
        return WriteTreeRows(file, statement);
    });
}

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
