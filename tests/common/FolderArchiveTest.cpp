/*
 * Gives each test a new archive file and the connection the registry holds for its path, and
 * writes and reads rows by plain SQL. The helpers need the connection that SetUp opens, so they
 * work only between SetUp and TearDown.
 */
#include "FolderArchiveTest.h"

#include <QStringList>
#include <algorithm>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"

namespace zv::test {

void FolderArchiveTest::SetUp() {
    m_path = NewArchive(QStringLiteral("folders.db"));
    m_db = CConnectionRegistry::ForPath(m_path);
}

void FolderArchiveTest::TearDown() {
    // The fixture gives up its own reference before the registry is told to close the path.
    m_db.reset();
    CConnectionRegistry::Close(m_path);
}

void FolderArchiveTest::Exec(const QString& sql, const QVariantList& values) {
    ExecSql(*m_db, sql, values);
}

int FolderArchiveTest::Value(const QString& sql) {
    return m_db->QueryValue(sql).toInt();
}

void FolderArchiveTest::AddPictures(int count, std::initializer_list<int> newPictures) {
    // With count 3 and newPictures {2}, rows B1, B2 and B3 are written and only B2 gets
    // BI_ImportNew 1.
    for (int nr = 1; nr <= count; ++nr) {
        const bool isNew = std::find(newPictures.begin(), newPictures.end(), nr) != newPictures.end();
        Exec(QStringLiteral(
                 "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title, BI_ImportNew) VALUES (?,?,?,?)"),
             {nr, QStringLiteral("B%1").arg(nr), QStringLiteral("Titel %1").arg(nr), isNew ? 1 : 0});
    }
}

void FolderArchiveTest::AddLink(int folder, int picture, int sort) {
    Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild, LBF_NrSort) VALUES (?,?,?)"),
        {folder, picture, sort});
}

QString FolderArchiveTest::Stored(int folder) {
    // Links with the same LBF_NrSort are ordered by LBF_Nr, which keeps the result stable; the
    // join leaves out links whose picture does not exist.
    CSqliteStatement query = m_db->Prepare(QStringLiteral(
        "SELECT b.BI_Nummer FROM Tbl_LnkBildFolder l JOIN Tbl_Bild b ON b.BI_Nr = l.LBF_NrBild "
        "WHERE l.LBF_NrFolder = ? ORDER BY l.LBF_NrSort, l.LBF_Nr"));
    query.BindInt(1, folder);
    QStringList numbers;
    while (query.Step()) numbers << query.ColumnText(0);
    return numbers.join(QLatin1Char(' '));
}

}  // namespace zv::test
