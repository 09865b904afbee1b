/*
 * Dissolves a medium into its pictures: Run reads the medium's folder, turns each picture's file
 * into a full path and then deletes the medium's row. The folder must be read before the row goes.
 * One transaction covers all steps, so a failure cannot leave some pictures converted and others
 * not.
 */
#include "COpMediumDelete.h"

#include <utility>
#include <vector>

#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureFilePath.h"

namespace zv {

COpMediumDelete::COpMediumDelete(CSqliteDatabase& db) : m_db(db) {}

int COpMediumDelete::Run(qint16 mediumNr) {
    CSqliteTransaction transaction(m_db);
    CSqliteStatement medium = m_db.Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
    medium.BindInt(1, mediumNr);
    const QString mediumPath = medium.Step() ? medium.ColumnText(0) : QString();
    medium.Reset();

    // Collected completely before updating, because the update sets BI_DigiMedium, the very column
    // this selection filters on.
    std::vector<std::pair<qint64, QString>> pictures;
    CSqliteStatement select =
        m_db.Prepare(QStringLiteral("SELECT BI_Nr, BI_DigiFilePict FROM Tbl_Bild WHERE BI_DigiMedium = ?"));
    select.BindInt(1, mediumNr);
    while (select.Step()) pictures.emplace_back(select.ColumnInt64(0), select.ColumnText(1));
    select.Reset();

    CSqliteStatement update = m_db.Prepare(
        QStringLiteral("UPDATE Tbl_Bild SET BI_DigiFilePict = ?, BI_DigiMedium = 0 WHERE BI_Nr = ?"));
    for (const auto& [nr, file] : pictures) {
        update.Reset();
        update.BindText(1, PictureFilePath(mediumPath, file));
        update.BindInt(2, nr);
        update.Execute();
    }
    CSqliteStatement remove = m_db.Prepare(QStringLiteral("DELETE FROM Tbl_Medium WHERE ME_Nr = ?"));
    remove.BindInt(1, mediumNr);
    remove.Execute();
    transaction.Commit();
    return static_cast<int>(pictures.size());
}

}  // namespace zv
