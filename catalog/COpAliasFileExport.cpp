/*
 * Exports the aliases with their keywords as a UTF-8 text file: a header line, then one line per
 * alias with its keywords separated by tabs. Run collects the whole text in memory while it reads
 * the database and writes it after the connection is closed. Names that do not fit the format are
 * left out and noted in m_problems, while file errors go to m_writeError.
 */
#include "COpAliasFileExport.h"

#include "CDataAliasBase.h"
#include "CDbConnection.h"
#include "CDbException.h"
#include "COpDbDataAlias.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "StringIds.h"

namespace zv {

namespace {

// SQLite's code for a database that cannot be opened.
constexpr int kCannotOpenCode = 14;

// A tab separates the fields and a line break ends the record, so a name containing either would
// be read back as several.
bool Writable(const QString& name) {
    return !name.contains(QLatin1Char('\t')) && !name.contains(QLatin1Char('\n')) &&
           !name.contains(QLatin1Char('\r'));
}

}  // namespace

COpAliasFileExport::COpAliasFileExport(const QString& connectionText) : m_connectionText(connectionText) {}

COpAliasFileExport::EResult COpAliasFileExport::Run(const QString& filePath) {
    m_problems.clear();
    m_writeError.clear();
    CWholeFile file(filePath, CWholeFile::Access::OwnerOnly);
    // Opened before the database, so a target that cannot be created ends the run before any table
    // is touched.
    if (!file.Open()) {
        m_writeError = file.ErrorString();
        return kCannotCreate;
    }
    QString text = QStringLiteral("ZvAlias\t1\r\n");

    CDbConnection connection(m_connectionText);
    if (!connection.Open()) throw CDbException(kCannotOpenCode, LoadString(Str::MsgAliasExportFailed));
    CSqliteDatabase& db = connection.GetDatabase()->Connection();
    const bool anyLink =
        db.QueryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_LnkStichwortAlias)")).toBool();
    const bool anyKeyword =
        db.QueryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Tbl_Stichwort)")).toBool();
    // Without links or without keywords the file consists of the header line alone.
    if (anyLink && anyKeyword) {
        // The export also tidies the stored table. Of several links for the same pair the lowest
        // number stays: with 4 and 9, link 9 is deleted, and the keyword is not listed twice.
        db.Exec(
            QStringLiteral("DELETE FROM Tbl_LnkStichwortAlias WHERE LSA_Nr NOT IN (SELECT MIN(LSA_Nr) FROM "
                           "Tbl_LnkStichwortAlias GROUP BY LSA_NrAlias, LSA_NrStichwort)"));
        CDataAliasLstBase aliases;
        COpDbDataAlias store;
        store.SelectAll(connection, aliases, QStringLiteral("AL_Name"));
        CSqliteStatement keywords = db.Prepare(QStringLiteral(
            "SELECT ST_Name FROM Tbl_LnkStichwortAlias JOIN Tbl_Stichwort ON ST_Nummer = LSA_NrStichwort "
            "WHERE LSA_NrAlias = ? ORDER BY LSA_NrStichwort"));
        for (T_ONode* node = aliases.GetHead(); node; node = node->GetNext()) {
            if (m_step) m_step();
            const auto* alias = static_cast<const CDataAliasBase*>(node);
            if (!Writable(alias->GetName())) {
                m_problems << LoadString(Str::MsgNameNotWritable).arg(alias->GetName());
                // An unwritable alias loses its whole line, whereas an unwritable keyword below
                // loses only its own field.
                continue;
            }
            QString line = alias->GetName();
            // The statement is reused for each alias, and SQLite accepts new bindings only after a
            // reset.
            keywords.Reset();
            keywords.BindInt(1, alias->GetNr());
            while (keywords.Step()) {
                const QString keyword = keywords.ColumnText(0);
                if (Writable(keyword))
                    line += QLatin1Char('\t') + keyword;
                else
                    m_problems << LoadString(Str::MsgNameNotWritable).arg(keyword);
            }
            // An alias without keywords still gets a line with just its name.
            text += line + QStringLiteral("\r\n");
        }
    }
    connection.Close();
    file.write(text.toUtf8());
    if (!file.Commit()) {
        m_writeError = file.ErrorString();
        return kCannotCreate;
    }
    return kDone;
}

}  // namespace zv
