#include "COpBildChange.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "BulkChangeChecks.h"
#include "CDataKeywordTree.h"
#include "CPictureSearchIndex.h"
#include "CSearchIndexDeferral.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureFilePath.h"

namespace zv {

namespace {

// The file of a stored path on a medium: stored paths may use "\" (data from Windows). Empty when the
// path would lead out of the medium's folder.
QString JoinMediumPath(const QString& mediumPath, const QString& file) {
    if (mediumPath.isEmpty() || file.isEmpty() || !StaysInsideMediumFolder(file)) return QString();
    QString folder = mediumPath;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    QString relative = file;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/'))) relative.remove(0, 1);
    if (relative.isEmpty()) return QString();
    return folder == QLatin1String("/") ? folder + relative : folder + QLatin1Char('/') + relative;
}

// Sorts record numbers in two counting passes of 16 bits each: a few milliseconds for a million, where a
// comparison sort took 80 ms on the window's thread without a pause for painting.
void SortRecordNumbers(QList<int>& numbers) {
    constexpr int kDigits = 1 << 16;
    // The sign bit flipped: negative numbers come first, as they compare.
    const auto key = [](int number, int shift) {
        return ((static_cast<quint32>(number) ^ 0x80000000U) >> shift) & (kDigits - 1);
    };
    QList<int> sorted(numbers.size());
    std::vector<qsizetype> starts(kDigits);
    for (int shift : {0, 16}) {
        std::fill(starts.begin(), starts.end(), 0);
        for (int number : numbers) ++starts[key(number, shift)];
        qsizetype next = 0;
        for (qsizetype& start : starts) next += std::exchange(start, next);
        for (int number : numbers) sorted[starts[key(number, shift)]++] = number;
        numbers.swap(sorted);
    }
}

}  // namespace

COpBildChange::COpBildChange(CSqliteDatabase& db) : m_db(db) {}

QString COpBildChange::BuildUpdateSql() const {
    QStringList sets;
    for (const auto& column : m_values.Columns()) sets << column.first + QStringLiteral("=?");
    if (m_values.HasPathPrefix()) sets << QStringLiteral("BI_DigiFilePict=?");
    // A medium whose file operation failed is bound as NULL and keeps the stored one.
    if (m_values.HasMedium()) sets << QStringLiteral("BI_DigiMedium=COALESCE(?,BI_DigiMedium)");
    sets << QStringLiteral("BI_DatumMod=?");
    return QStringLiteral("UPDATE Tbl_Bild SET ") + sets.join(QLatin1Char(',')) +
           QStringLiteral(" WHERE BI_Nr=?");
}

bool COpBildChange::ReadPicture(CSqliteStatement& select, int pictureNr, CPictureRow* row) const {
    select.Reset();
    select.BindInt(1, pictureNr);
    if (!select.Step()) return false;
    row->file = select.ColumnText(0);
    row->medium = select.ColumnInt(1);
    select.Reset();
    return true;
}

QString COpBildChange::MediumPath(int mediumNr) {
    auto found = m_mediumPaths.constFind(mediumNr);
    if (found != m_mediumPaths.constEnd()) return *found;
    CSqliteStatement select = m_db.Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr=?"));
    select.BindInt(1, mediumNr);
    QString path = select.Step() ? select.ColumnText(0) : QString();
    m_mediumPaths.insert(mediumNr, path);
    return path;
}

bool COpBildChange::CopyToMedium(const CPictureRow& row) {
    const QString source = JoinMediumPath(MediumPath(row.medium), row.file);
    const QString target = JoinMediumPath(MediumPath(m_values.MediumNr()), row.file);
    if (source.isEmpty() || target.isEmpty() || source == target) return false;
    // QFile::copy never overwrites an existing target.
    if (!QFile::copy(source, target)) return false;
    m_copied << target;
    if (m_values.FileOperation() == CBildChangeValues::EFileOperation::Move) m_movedSources << source;
    return true;
}

void COpBildChange::ChangeKeywords(int pictureNr, CSqliteStatement& retype, CSqliteStatement& insert,
                                   CSqliteStatement& remove) const {
    for (int keywordNr : m_values.Keywords()) {
        if (m_values.KeywordOperation() == CBildChangeValues::EKeywordOperation::Remove) {
            remove.Reset();
            remove.BindInt(1, pictureNr);
            remove.BindInt(2, keywordNr);
            remove.Execute();
            continue;
        }
        // A derived link to the keyword becomes the picture's own, so that a rebuild of the derived links
        // does not take the keyword away again.
        retype.Reset();
        retype.BindInt(1, pictureNr);
        retype.BindInt(2, keywordNr);
        retype.Execute();
        if (m_db.Changes() > 0) continue;
        insert.Reset();
        insert.BindInt(1, pictureNr);
        insert.BindInt(2, keywordNr);
        insert.Execute();
    }
}

bool COpBildChange::ChangeTreeNodes(int pictureNr, CSqliteStatement& add, CSqliteStatement& remove) const {
    const bool adding = m_values.TreeOperation() == CBildChangeValues::ETreeOperation::Add;
    CSqliteStatement& statement = adding ? add : remove;
    bool changed = false;
    for (int node : m_values.TreeNodes()) {
        statement.Reset();
        statement.BindInt(1, pictureNr);
        statement.BindInt(2, node);
        statement.Execute();
        changed = changed || m_db.Changes() > 0;
    }
    return changed;
}

int COpBildChange::Run() {
    m_changed = 0;
    m_skipped = 0;
    m_leavingMedium.clear();
    m_copied.clear();
    m_movedSources.clear();
    m_mediumPaths.clear();

    const bool fileOperation =
        m_values.HasMedium() && m_values.FileOperation() != CBildChangeValues::EFileOperation::None;
    const bool readRow = m_values.HasPathPrefix() || fileOperation;
    const int total = static_cast<int>(m_pictureNrs.size());

    try {
        CSqliteTransaction transaction(m_db);
        // Made before the statements: it changes the schema, which would make them prepare again.
        std::optional<CSearchIndexDeferral> searchIndex;
        if (std::any_of(m_values.Columns().begin(), m_values.Columns().end(),
                        [](const auto& column) { return CPictureSearchIndex::IndexesColumn(column.first); }))
            searchIndex.emplace(m_db);
        CSqliteStatement select =
            m_db.Prepare(QStringLiteral("SELECT BI_DigiFilePict, BI_DigiMedium FROM Tbl_Bild WHERE BI_Nr=?"));
        CSqliteStatement update = m_db.Prepare(BuildUpdateSql());
        CSqliteStatement retype = m_db.Prepare(QStringLiteral(
            "UPDATE Tbl_LnkBildStichwort SET LBS_Typ=0 WHERE LBS_BildNr=? AND LBS_StichwortNr=?"));
        CSqliteStatement insert = m_db.Prepare(
            QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
        CSqliteStatement remove = m_db.Prepare(
            QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr=? AND LBS_StichwortNr=?"));
        // A node that is gone or already linked gets no link.
        CSqliteStatement addNode = m_db.Prepare(QStringLiteral(
            "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) SELECT ?1, "
            "KT_Nr, 0 "
            "FROM Tbl_KeywordTree WHERE KT_Nr = ?2 AND NOT EXISTS (SELECT 1 FROM Tbl_LnkBildStichwortTree "
            "WHERE LBST_NrBild = ?1 AND LBST_NrContent = ?2)"));
        CSqliteStatement removeNode = m_db.Prepare(QStringLiteral(
            "DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = ? AND LBST_NrContent = ?"));
        bool nodesChanged = false;

        int index = 1;
        for (const auto& column : m_values.Columns()) update.Bind(index++, column.second);
        const int pathIndex = m_values.HasPathPrefix() ? index++ : 0;
        const int mediumIndex = m_values.HasMedium() ? index++ : 0;
        update.BindInt(index++, m_today);
        const int nrIndex = index;
        if (mediumIndex > 0 && !fileOperation) update.BindInt(mediumIndex, m_values.MediumNr());

        QList<int> order = m_pictureNrs;
        if (!fileOperation) SortRecordNumbers(order);
        int done = 0;
        for (int pictureNr : order) {
            CPictureRow row;
            const bool exists = !readRow || ReadPicture(select, pictureNr, &row);
            if (exists) {
                update.Reset();
                if (pathIndex > 0)
                    row.file = ReplacePathPrefix(row.file, m_values.PathSearch(), m_values.PathReplacement());
                // A file that would lie outside its medium's folder is neither written nor copied.
                const bool checkPath = fileOperation || (pathIndex > 0 && row.medium != 0);
                if (checkPath && !StaysInsideMediumFolder(row.file)) {
                    m_leavingMedium << row.file;
                    ++m_skipped;
                    ++done;
                    if (m_progress) m_progress(done, total);
                    continue;
                }
                if (pathIndex > 0) update.BindText(pathIndex, row.file);
                if (fileOperation) {
                    if (CopyToMedium(row)) {
                        update.BindInt(mediumIndex, m_values.MediumNr());
                    } else {
                        update.BindNull(mediumIndex);
                    }
                }
                update.BindInt(nrIndex, pictureNr);
                update.Execute();
                if (m_db.Changes() > 0) {
                    ++m_changed;
                    if (searchIndex) searchIndex->Note(pictureNr);
                    ChangeKeywords(pictureNr, retype, insert, remove);
                    if (ChangeTreeNodes(pictureNr, addNode, removeNode)) nodesChanged = true;
                } else {
                    ++m_skipped;
                }
            } else {
                ++m_skipped;
            }
            ++done;
            if (m_progress) m_progress(done, total);
        }
        // Once for the whole run: the derived keyword links of every changed picture.
        if (nodesChanged) CDataKeywordTree::DeriveKeywordLinks(m_db, nullptr);
        // The index of a whole archive is filled anew, and the commit writes what the run spilled to the log
        // (hundreds of megabytes): both on a thread of its own, the progress window painting meanwhile.
        if (searchIndex) m_db.RunElsewhere([&searchIndex] { searchIndex->Finish(); }, m_whileCommitting);
        transaction.Commit(m_whileCommitting);
    } catch (...) {
        for (const QString& copy : m_copied) QFile::remove(copy);
        m_copied.clear();
        m_movedSources.clear();
        throw;
    }

    for (const QString& source : m_movedSources) QFile::remove(source);
    return 0;
}

}  // namespace zv
