#include "COpAliasFileImport.h"

#include "CDataAliasBase.h"
#include "CDbConnection.h"
#include "CDbException.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

// SQLite's code for a database that cannot be opened.
constexpr int kCannotOpenCode = 14;
const QString kHeader = QStringLiteral("ZvAlias\t1");

}  // namespace

COpAliasFileImport::COpAliasFileImport(const QString& connectionText) : m_connectionText(connectionText) {}

COpAliasFileImport::EResult COpAliasFileImport::Run(const QString& filePath) {
    m_problems.clear();
    QString text;
    if (!ReadTextFile(filePath, &text)) return kCannotOpen;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line end after the last line starts no further line.
    if (lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (lines.isEmpty()) return kSuccess;
    if (!lines.first().startsWith(kHeader)) return kWrongFormat;

    CDbConnection connection(m_connectionText);
    if (!connection.Open()) throw CDbException(kCannotOpenCode, LoadString(Str::MsgAliasImportFailed));
    CSqliteDatabase& db = connection.GetDatabase()->Connection();
    CSqliteTransaction transaction(db);
    // Every lookup goes through an index (names by their collation), so a line costs the same whatever
    // the archive holds.
    CSqliteStatement findAlias =
        db.Prepare(QStringLiteral("SELECT AL_Nr FROM Tbl_Alias WHERE AL_Name = ? ORDER BY AL_Nr LIMIT 1"));
    CSqliteStatement addAlias = db.Prepare(QStringLiteral("INSERT INTO Tbl_Alias (AL_Name) VALUES (?)"));
    CSqliteStatement keyword = db.Prepare(QStringLiteral(
        "SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = ? ORDER BY ST_Name, ST_Nummer LIMIT 1"));
    CSqliteStatement findLink = db.Prepare(
        QStringLiteral("SELECT 1 FROM Tbl_LnkStichwortAlias WHERE LSA_NrAlias = ? AND LSA_NrStichwort = ?"));
    CSqliteStatement addLink = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (?, ?)"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (m_step) m_step();
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        if (fields.size() < 2) continue;
        CDataAliasBase alias;
        alias.SetName(fields.first());
        const QString& name = alias.GetName();
        // The engine would end the name at the NUL: another alias would get the links.
        if (name.contains(QChar(0))) {
            m_problems << LoadString(Str::MsgAliasNameHasNul).arg(i + 1);
            continue;
        }
        if (name.size() > kMaxNameLength) {
            m_problems << LoadString(Str::MsgAliasNameTooLong).arg(name);
            continue;
        }
        findAlias.Reset();
        findAlias.BindText(1, name);
        qint64 aliasNr = findAlias.Step() ? findAlias.ColumnInt64(0) : 0;
        findAlias.Reset();
        for (qsizetype f = 1; f < fields.size(); ++f) {
            if (fields[f].isEmpty()) continue;
            keyword.Reset();
            keyword.BindText(1, fields[f]);
            if (!keyword.Step()) continue;
            const qint64 keywordNr = keyword.ColumnInt64(0);
            keyword.Reset();
            // A new alias is made with its first link: a line that links nothing leaves none behind.
            if (aliasNr == 0) {
                addAlias.Reset();
                addAlias.BindText(1, name);
                addAlias.Execute();
                aliasNr = db.LastInsertRowId();
            }
            findLink.Reset();
            findLink.BindInt(1, aliasNr);
            findLink.BindInt(2, keywordNr);
            const bool exists = findLink.Step();
            findLink.Reset();
            if (exists) continue;
            addLink.Reset();
            addLink.BindInt(1, aliasNr);
            addLink.BindInt(2, keywordNr);
            addLink.Execute();
        }
    }
    transaction.Commit();
    return kSuccess;
}

}  // namespace zv
