/*
 * Turns one typed text into a SELECT over Tbl_Bild. BuildSql cleans the text, collects the
 * matching keywords, checks whether the search index exists and passes all three to Statement,
 * which only puts the SQL together and runs nothing. The "%s" in the result stays for the caller
 * to replace with the columns. The object keeps just the database path and gets the connection
 * from the registry when it needs one.
 */
#include "COpSearchBase.h"

#include <QStringList>
#include <algorithm>

#include "CConnectionRegistry.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "CaseFolding.h"
#include "SqlText.h"

namespace zv {

namespace {

// Counted in UTF-16 units after NULs are removed: "ab" finds no keywords, "abc" can.
constexpr int kMinKeywordText = 3;

// The linear search keeps the numbers in the order they were found, which a sorted set would lose.
void AddOnce(std::vector<qint32>& numbers, qint32 number) {
    if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
}

}  // namespace

COpSearchBase::COpSearchBase(const QString& databasePath) : m_databasePath(databasePath) {}

QString COpSearchBase::SearchText(const QString& typed) {
    QString text = typed;
    // NULs go before the trimming, so a blank that stood in front of a trailing NUL is trimmed
    // too.
    text.remove(QChar(0));
    return text.trimmed();
}

std::vector<qint32> COpSearchBase::CollectKeywords(const QString& typed) const {
    std::vector<qint32> keywords;
    // A NUL would end the bound pattern early, leaving "%" that every name matches.
    QString text = typed;
    text.remove(QChar(0));
    if (text.size() < kMinKeywordText) return keywords;
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(m_databasePath);
    // The user's own wildcards are escaped and only the outer two act as such: "50%" becomes
    // "%50\%%".
    const QString pattern = QLatin1Char('%') + EscapeLikeText(text) + QLatin1Char('%');
    // The program's LIKE folds case for every letter, so "ärger" finds "ÄRGER".
    CSqliteStatement byName = db.Prepare(QStringLiteral(
        "SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name LIKE ? ESCAPE '\\' ORDER BY ST_Nummer"));
    byName.BindText(1, pattern);
    while (byName.Step()) keywords.push_back(static_cast<qint32>(byName.ColumnInt64(0)));
    CSqliteStatement byAlias =
        db.Prepare(QStringLiteral("SELECT l.LSA_NrStichwort FROM Tbl_Alias a JOIN Tbl_LnkStichwortAlias l "
                                  "ON l.LSA_NrAlias = a.AL_Nr WHERE a.AL_Name LIKE ? ESCAPE '\\' "
                                  "ORDER BY a.AL_Nr, l.LSA_NrStichwort"));
    // A keyword may be found by name and again through several aliases, hence AddOnce; those found
    // by name stay in front.
    byAlias.BindText(1, pattern);
    while (byAlias.Step()) AddOnce(keywords, static_cast<qint32>(byAlias.ColumnInt64(0)));
    return keywords;
}

QString COpSearchBase::Statement(const QString& typed, const std::vector<qint32>& keywords, bool withIndex) {
    // A NUL (pasted) would end the statement's text early; no stored text holds one.
    QString text = typed;
    text.remove(QChar(0));
    // An empty pattern would list every picture.
    if (text.isEmpty()) return QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild WHERE (0) ");
    // Every character the user typed means itself: "%", "_" and "\" are escaped, quotes doubled.
    const QString like = QStringLiteral(" LIKE '%") + SqlEscapeQuotes(EscapeLikeText(text)) +
                         QStringLiteral("%' ESCAPE '\\')");
    // Each like ends with the parenthesis that closes its own condition, and the last one closes
    // the group of four. The AND and OR added below therefore apply to the group as a whole.
    QString texts = QStringLiteral("(((Tbl_Bild.BI_Ort2)") + like +
                    QStringLiteral(" OR ((Tbl_Bild.BI_Nummer)") + like +
                    QStringLiteral(" OR ((Tbl_Bild.BI_Title)") + like +
                    QStringLiteral(" OR ((Tbl_Bild.BI_Beschreibung)") + like + QLatin1Char(')');
    const QString match = withIndex ? CPictureSearchIndex::MatchText(text) : QString();
    // With an empty match the LIKE conditions search alone. Both values go in through a single arg
    // call, so a "%1" in the typed text is not taken for a placeholder.
    if (!match.isEmpty()) {
        // The index only narrows the candidates; the LIKE conditions decide.
        texts = QStringLiteral("(Tbl_Bild.BI_Nr IN (SELECT rowid FROM %1 WHERE %1 MATCH '%2') AND ")
                    .arg(QLatin1String(CPictureSearchIndex::kTable), SqlEscapeQuotes(match)) +
                texts + QLatin1Char(')');
    }
    QString sql = QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild WHERE (") + texts;
    // This stands outside the index condition, so a picture linked to a keyword is found even when
    // none of its own texts match.
    if (!keywords.empty()) {
        QStringList numbers;
        numbers.reserve(static_cast<qsizetype>(keywords.size()));
        for (qint32 number : keywords) numbers << QString::number(number);
        sql += QStringLiteral(
                   " OR Tbl_Bild.BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort "
                   "WHERE LBS_StichwortNr IN (") +
               numbers.join(QLatin1Char(',')) + QStringLiteral("))");
    }
    return sql + QStringLiteral(") ");
}

void COpSearchBase::BuildSql(const QString& typed, QString& sql) const {
    const QString text = SearchText(typed);
    const std::vector<qint32> keywords = CollectKeywords(text);
    const bool withIndex = CPictureSearchIndex::Exists(*CConnectionRegistry::ForPath(m_databasePath));
    sql = Statement(text, keywords, withIndex);
}

}  // namespace zv
