/*
 * Feeds the keyword list to the print engine through two cursors: m_field walks the two columns,
 * m_current the keywords. FirstRecord loads the keywords into memory and must run before
 * NextRecord or GetFieldText can give anything. Aliases are looked up only when the second
 * column's text is asked for. Keywords and links come from the shared database, alias records from
 * a separate connection held open for the object's lifetime.
 */
#include "CLstStichwortData.h"

#include <algorithm>

#include "CConnectionRegistry.h"
#include "CDataAliasBase.h"
#include "CDbConnection.h"
#include "COpDbDataAliasBase.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

CLstStichwortData::CLstStichwortData(const QString& databasePath, const QString& connectionText)
    : m_database(CConnectionRegistry::ForPath(databasePath)),
      m_connection(std::make_unique<CDbConnection>(connectionText)) {
    m_connection->Open();
}

CLstStichwortData::~CLstStichwortData() {
    m_connection->Close();
}

int CLstStichwortData::GetFieldStart() {
    // The first column ends at 59 mm, so 60 leaves a gap of 1 mm.
    return m_field == 1 ? 60 : 0;
}

int CLstStichwortData::GetFieldWidth() {
    return m_field == 0 ? 59 : m_field == 1 ? 130 : 0;
}

QString CLstStichwortData::GetFieldTitle() {
    if (m_field == 0) return LoadString(Str::PrintKeywordColumn);
    if (m_field == 1) return LoadString(Str::PrintAliasColumn);
    return {};
}

QString CLstStichwortData::GetTitle() {
    return LoadString(Str::PrintKeywordTitle);
}

QString CLstStichwortData::GetFooterLeft() {
    return LoadString(Str::PrintKeywordFooterLeft);
}

QString CLstStichwortData::GetFooterRight() {
    return LoadString(Str::PrintKeywordFooterRight);
}

bool CLstStichwortData::FirstField() {
    m_field = 0;
    return true;
}

bool CLstStichwortData::NextField() {
    ++m_field;
    return m_field < 2;
}

bool CLstStichwortData::FirstRecord() {
    // In the order of the name index (the archive's collation).
    m_keywords.clear();
    // The number as second sort key gives keywords of the same name a fixed order.
    CSqliteStatement statement = m_database->Prepare(
        QStringLiteral("SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort ORDER BY ST_Name, ST_Nummer"));
    while (statement.Step()) m_keywords.push_back({statement.ColumnInt(0), statement.ColumnText(1)});
    m_current = 0;
    return !m_keywords.empty();
}

bool CLstStichwortData::NextRecord() {
    // The first test stops m_current at the size, so further calls after the end keep returning
    // false.
    return m_current < m_keywords.size() && ++m_current < m_keywords.size();
}

QString CLstStichwortData::GetFieldText(int fieldType) {
    if (m_current >= m_keywords.size()) return {};
    if (fieldType == 0) return m_keywords[m_current].name;
    if (fieldType == 1) return AliasesText(m_keywords[m_current].number);
    return {};
}

QString CLstStichwortData::AliasesText(qint32 keyword) const {
    CSqliteStatement links = m_database->Prepare(
        QStringLiteral("SELECT LSA_NrAlias FROM Tbl_LnkStichwortAlias WHERE LSA_NrStichwort = ?"));
    links.BindInt(1, keyword);
    QStringList names;
    COpDbDataAliasBase aliases;
    while (links.Step()) {
        CDataAliasBase alias;
        alias.SetNr(links.ColumnInt(0));
        // A link whose alias cannot be read is left out of the text.
        if (aliases.SelectByNr(*m_connection, alias)) names << alias.GetName();
    }
    std::sort(names.begin(), names.end());
    // std::unique drops only neighbouring duplicates, so the names must be sorted first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names.join(QStringLiteral(", "));
}

}  // namespace zv
