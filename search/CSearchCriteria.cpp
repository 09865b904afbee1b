/*
 * Converts search criteria between three forms: the struct, a tab-separated line in the user's
 * language, and SQL. The field type's kind decides in each direction whether a value lives in the
 * number or in the typed text. FormatCriterion and ParseCriterion mirror each other and depend on
 * the same string table and country/state setting. BuildSql asks Condition for one bracketed term
 * per criterion and joins the terms by their relations, stopping at the first one that is refused.
 */
#include "CSearchCriteria.h"

#include <QStringList>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "CaseFolding.h"
#include "SearchFieldTypes.h"
#include "SearchValues.h"
#include "SqlText.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"

namespace zv {

namespace {

constexpr int kOperationCount = 7;
constexpr int kComparisonCount = 6;  // "=" to "<>": the operations that have an SQL form
constexpr int kQualityCount = 5;
constexpr int kFormatIds[] = {Str::FormatPortrait, Str::FormatSquare, Str::FormatLandscape,
                              Str::FormatPanorama};

// The string ids of the operations are consecutive, so the operation number is the offset. The
// texts of 0 to 5 also go into the SQL as operators through Compare, so they must stay valid SQL
// in the string table.
QString OperationText(int operation) {
    if (operation < 0 || operation >= kOperationCount) return {};
    return LoadString(Str::SearchOpEqual + operation);
}

QString RelationText(int relation) {
    if (relation < kRelationNone || relation > kRelationAnd) return {};
    return LoadString(Str::SearchRelationNone + relation);
}

QString Column(const CSearchFieldType& field) {
    return QStringLiteral("(Tbl_Bild.%1)").arg(QLatin1String(field.column));
}

// All three parts are filled in by one arg call, so a typed value that contains "%1" is not
// replaced again. The outer brackets let the caller join the result with AND or OR.
QString Compare(const QString& left, int operation, const QString& right) {
    return QStringLiteral("(%1 %2 %3)").arg(left, OperationText(operation), right);
}

}  // namespace

CSearchCriteria::CSearchCriteria(const QString& databasePath, std::optional<int> showCountryState)
    : m_databasePath(databasePath), m_showCountryState(showCountryState) {}

// The SQL must select the name as its first column and have one placeholder for the number. A
// number without a row gives an empty text.
QString CSearchCriteria::LookupName(const QString& sql, int number) const {
    CSqliteStatement lookup = CConnectionRegistry::ForPath(m_databasePath)->Prepare(sql);
    lookup.BindInt(1, number);
    return lookup.Step() ? lookup.ColumnText(0) : QString();
}

QString CSearchCriteria::ValueText(const CSearchCriterion& criterion) const {
    const CSearchFieldType* field = SearchFieldType(criterion.type);
    if (!field) return criterion.text;
    const int number = criterion.number;
    switch (field->kind) {
        case ESearchKind::Object:
            if (number == 0) return LoadString(Str::SearchNoAssignment);
            return LookupName(QStringLiteral("SELECT OB_Name FROM Tbl_Objekt WHERE OB_Nummer = ?"), number);
        case ESearchKind::Format:
            return number >= 0 && number < static_cast<int>(std::size(kFormatIds))
                       ? LoadString(kFormatIds[number])
                       : QString();
        case ESearchKind::Quality:
            return number >= 0 && number < kQualityCount ? LoadString(Str::QualityExcellent + number)
                                                         : QString();
        case ESearchKind::Keyword:
            return LookupName(QStringLiteral("SELECT ST_Name FROM Tbl_Stichwort WHERE ST_Nummer = ?"),
                              number);
        // The number is a list index, not a truth value: 0 is yes, anything else is no.
        case ESearchKind::YesNo:
            return LoadString(number == 0 ? Str::TextYes : Str::TextNo);
        case ESearchKind::Medium:
            if (number <= 0) return LoadString(Str::TextNoMedium);
            return LookupName(QStringLiteral("SELECT ME_Name FROM Tbl_Medium WHERE ME_Nr = ?"), number);
        case ESearchKind::PriceClass:
            // Price classes show at least two digits: 7 becomes "07", 12 stays "12".
            return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        default:
            return criterion.text;
    }
}

// The order of the four parts is the one ParseCriterion takes apart by index; change both
// together.
QString CSearchCriteria::FormatCriterion(const CSearchCriterion& criterion) const {
    return QStringList{SearchFieldTypeName(criterion.type, m_showCountryState),
                       OperationText(criterion.operation), ValueText(criterion),
                       RelationText(criterion.relation)}
        .join(QLatin1Char('\t'));
}

// Returns -1 when nothing matches; of several objects with the same name and type, the one with
// the lowest rowid wins.
int CSearchCriteria::FindObject(const QString& name, int objectType) const {
    // Exact and within the kind's object type: the same name may stand for objects of other types.
    CSqliteStatement find =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(QStringLiteral("SELECT OB_Nummer FROM Tbl_Objekt WHERE OB_Name = ? "
                                     "COLLATE BINARY AND OB_Typ = ? ORDER BY rowid LIMIT 1"));
    find.BindText(1, name);
    find.BindInt(2, objectType);
    return find.Step() ? find.ColumnInt(0) : -1;
}

int CSearchCriteria::FindKeyword(const QString& name) const {
    CSqliteStatement find =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(QStringLiteral("SELECT ST_Nummer FROM Tbl_Stichwort WHERE ST_Name = ? "
                                     "ORDER BY rowid LIMIT 1"));
    find.BindText(1, name);
    return find.Step() ? find.ColumnInt(0) : -1;
}

// Tells two misses apart: -1 when the archive has no media at all, 0 when there are some but none
// of that name. ValueText shows both as "no medium".
int CSearchCriteria::FindMedium(const QString& name) const {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement any = db->Prepare(QStringLiteral("SELECT 1 FROM Tbl_Medium LIMIT 1"));
    if (!any.Step()) return -1;
    CSqliteStatement find =
        db->Prepare(QStringLiteral("SELECT ME_Nr FROM Tbl_Medium WHERE ME_Name = ? ORDER BY rowid LIMIT 1"));
    find.BindText(1, name);
    return find.Step() ? find.ColumnInt(0) : 0;
}

// Works by comparing texts: each part is matched against the texts that FormatCriterion would
// write now, so a line made in another language or with another country/state setting may not be
// recognised. Parts without a match keep the defaults of the struct.
CSearchCriterion CSearchCriteria::ParseCriterion(const QString& line) const {
    CSearchCriterion criterion;
    const QString name = line.section(QLatin1Char('\t'), 0, 0);
    const QString operation = line.section(QLatin1Char('\t'), 1, 1);
    const QString value = line.section(QLatin1Char('\t'), 2, 2);
    // Takes everything from the fourth part on, so the value itself must not contain a tab.
    const QString relation = line.section(QLatin1Char('\t'), 3);
    // The loop does not stop at a match: if two types share a name, the higher number wins.
    for (int t = 0; t < kSearchFieldTypeCount; ++t)
        if (SearchFieldTypeName(t, m_showCountryState) == name) criterion.type = t;
    for (int n = 0; n < kOperationCount; ++n)
        if (OperationText(n) == operation) criterion.operation = n;
    for (int r = kRelationNone; r <= kRelationAnd; ++r)
        if (RelationText(r) == relation) criterion.relation = r;

    const CSearchFieldType* field = SearchFieldType(criterion.type);
    if (!field) {
        criterion.text = value;
        return criterion;
    }
    switch (field->kind) {
        case ESearchKind::Object:
            // The text for "no assignment" is tested before the archive is asked, so it means 0
            // even if an object bears that name.
            criterion.number =
                value == LoadString(Str::SearchNoAssignment) ? 0 : FindObject(value, field->objectType);
            break;
        case ESearchKind::Format:
            for (int n = 0; n < static_cast<int>(std::size(kFormatIds)); ++n)
                if (LoadString(kFormatIds[n]) == value) criterion.number = n;
            break;
        case ESearchKind::Quality:
            for (int n = 0; n < kQualityCount; ++n)
                if (LoadString(Str::QualityExcellent + n) == value) criterion.number = n;
            break;
        case ESearchKind::Keyword:
            criterion.number = FindKeyword(value);
            break;
        case ESearchKind::YesNo:
            // Any text other than the one for yes counts as no, an empty one included.
            criterion.number = value == LoadString(Str::TextYes) ? 0 : 1;
            break;
        case ESearchKind::Medium:
            criterion.number = FindMedium(value);
            break;
        case ESearchKind::PriceClass:
            criterion.text = value;
            // Text that is not an integer becomes -1. ValueText and Condition work from this
            // number, not from the text kept beside it.
            criterion.number = static_cast<int>(ParseSearchInteger(value).value_or(-1));
            break;
        default:
            // Typed values are stored unread; whether they are a number, date or time is decided
            // in Condition.
            criterion.text = value;
            break;
    }
    return criterion;
}

// The operation matters only for kinds that check comparison below. Objects, formats, qualities,
// media, keywords, yes/no and text search ignore it and have a fixed form of condition.
std::optional<QString> CSearchCriteria::Condition(const CSearchCriterion& c) const {
    const CSearchFieldType* field = SearchFieldType(c.type);
    if (!field) return std::nullopt;
    // False for operation 6 (full text) and for numbers out of range, which makes the comparing
    // kinds refuse the criterion.
    const bool comparison = c.operation >= 0 && c.operation < kComparisonCount;
    // SQLite ends a statement's text at a NUL character: no literal can hold one.
    if (c.text.contains(QChar(0))) return std::nullopt;
    switch (field->kind) {
        case ESearchKind::Object:
        case ESearchKind::Format:
        case ESearchKind::Quality:
        case ESearchKind::Medium:
            // The archive holds 0 (or less) for "none"; NULL only in data from elsewhere.
            if (c.number == 0) return QStringLiteral("((%1 <= 0) OR (%1 IS NULL))").arg(Column(*field));
            return QStringLiteral("(%1 = %2)").arg(Column(*field), SqlFromInt(c.number));
        case ESearchKind::Keyword:
            // A list made once per statement, not a look-up per picture; no join drops pictures without
            // links.
            return QStringLiteral(
                       "(Tbl_Bild.BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE "
                       "LBS_StichwortNr = %1))")
                .arg(SqlFromInt(c.number));
        case ESearchKind::YesNo:
            // Index 0 (yes) asks for a column value other than 0, index 1 (no) for 0. A NULL in
            // the column meets neither.
            return QStringLiteral("(%1 %2 0)")
                .arg(Column(*field), c.number == 0 ? QStringLiteral("<>") : QStringLiteral("="));
        case ESearchKind::PriceClass:
            if (!comparison) return std::nullopt;
            return Compare(Column(*field), c.operation, SqlFromInt(c.number));
        case ESearchKind::QuotedText:
            if (!comparison) return std::nullopt;
            // The collation in the literal governs the whole comparison, so "<" and "=" follow the
            // same case rule. The connection that runs the statement must know this collation.
            return Compare(Column(*field), c.operation,
                           QStringLiteral("'%1' COLLATE %2")
                               .arg(SqlEscapeQuotes(c.text), QLatin1String(kCaseFoldCollation)));
        case ESearchKind::Integer: {
            const std::optional<qint64> value = ParseSearchInteger(c.text);
            if (!comparison || !value) return std::nullopt;
            return Compare(Column(*field), c.operation, QString::number(*value));
        }
        case ESearchKind::Decimal:
        case ESearchKind::Area: {
            const std::optional<double> value = ParseSearchDecimal(c.text);
            if (!comparison || !value) return std::nullopt;
            // The area is computed in megapixels: 2400 x 1600 gives 3.84. The divisor must stay a
            // decimal number, as integer division would cut this to 3.
            const QString left =
                field->kind == ESearchKind::Area
                    ? QStringLiteral("(Tbl_Bild.BI_DigiPixBreite * Tbl_Bild.BI_DigiPixHoehe / 1000000.0)")
                    : Column(*field);
            return Compare(left, c.operation, SqlFromDouble(*value));
        }
        case ESearchKind::Date: {
            T_ODate date;
            // Parse reports success as 0. The column is compared with a day number, so earlier and
            // later work as plain integer order.
            if (!comparison || date.Parse(c.text, 0) != 0) return std::nullopt;
            return Compare(Column(*field), c.operation, SqlFromInt(date.GetDayNumber()));
        }
        case ESearchKind::Time: {
            T_OTime time;
            if (!comparison || time.Parse(c.text, 0) != 0) return std::nullopt;
            return Compare(Column(*field), c.operation, SqlFromInt(time.GetSecondsOfDay()));
        }
        case ESearchKind::Text:
            // An empty text looks for pictures whose field is empty; as a LIKE pattern it would
            // match each value that is not NULL.
            if (c.text.isEmpty()) return QStringLiteral("((%1 = '') OR (%1 IS NULL))").arg(Column(*field));
            // "abc" becomes LIKE '%abc%' with the backslash as escape character. The LIKE escaping
            // runs first and the quote escaping last, because the literal's quotes are the outer
            // layer.
            return QStringLiteral("(%1 LIKE '%%2%' ESCAPE '\\')")
                .arg(Column(*field), SqlEscapeQuotes(EscapeLikeText(c.text)));
    }
    return std::nullopt;
}

// Criteria A (and), B (or), C give "(A AND B) OR C" inside the WHERE brackets. The conditions are
// added by concatenation, since arg would take a "%1" in a typed value for a placeholder.
CSearchSql CSearchCriteria::BuildSql(const std::vector<CSearchCriterion>& criteria) const {
    CSearchSql result;
    QString where;
    bool groupOpen = false;
    for (size_t i = 0; i < criteria.size(); ++i) {
        const std::optional<QString> condition = Condition(criteria[i]);
        // A refusal leaves sql empty and reports the position in the list, so callers have to
        // check IsRefused before they use the statement.
        if (!condition) {
            result.refusedIndex = static_cast<int>(i);
            return result;
        }
        QString part = *condition;
        // The relation of the last criterion is ignored, as nothing follows it.
        if (i + 1 < criteria.size()) {
            if (criteria[i].relation == kRelationAnd) {
                // Only the first criterion of an AND run opens the bracket; groupOpen carries this
                // over to the next passes.
                if (!groupOpen) part.prepend(QLatin1Char('('));
                groupOpen = true;
                part += QStringLiteral(" AND ");
            } else {
                if (groupOpen) part += QLatin1Char(')');
                groupOpen = false;
                part += QStringLiteral(" OR ");
            }
        }
        where += part;
    }
    // Closes a run that reaches the end of the list: A (or), B (and), C gives "A OR (B AND C)".
    if (groupOpen) where += QLatin1Char(')');
    // One condition over Tbl_Bild itself: a reading of a part of the list (a range of record numbers, one
    // picture) joins it and reads only that part. The picture list of a long archive meets it apart from
    // the order it shows.
    result.sql =
        QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild \r\nWHERE (") + where + QStringLiteral(") ");
    return result;
}

}  // namespace zv
