/*
 * Checks how search criteria become text lines and SQL, against a small SQLite archive that
 * MakeArchive fills for each test. One path formats a criterion as a tab-separated line and parses
 * it back to the same values. The other turns criteria into conditions and a whole statement,
 * which FoundPictures runs so that the picture numbers can be compared with the expected set.
 * Input that does not fit its field type must be refused before any statement exists.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <set>
#include <vector>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CSearchCriteria.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "SearchFieldTypes.h"
#include "T_ODate.h"

namespace zv {
namespace {

constexpr int kKeywordA = 1;
// Too large for a signed 16-bit number, where it would turn into -25536, so a narrowing anywhere
// on the way from line to statement would show up as a wrong or missing keyword.
constexpr int kKeywordB = 40000;
constexpr int kMedium = 5;
constexpr int kCameraX = 10;
constexpr int kLensX = 11;
constexpr int kCameraNikon = 12;

// Lets T_ODate work out the stored day number, so the test data follows that class's day count and
// needs no number written by hand.
int DayNumber(int year, int month, int day) {
    T_ODate date;
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date.GetDayNumber();
}

// An archive with one object named "Gemeinsam" per object type (number 100 + type), a camera and a lens
// both named "X", keywords "A" and "B" (number above 32767), a medium and five pictures:
//   1: keywords A and B, Ort "Zürich", camera Nikon, model released, 1.2.2003 10:30, 4000 x 3000,
//      remark "it's", description "100% sicher", number "A3"
//   2: keyword A, Ort "Bern", camera 0, description "1000 sicher"
//   3: no keywords, Ort "zürich-nord", camera -1
//   4: keyword B, Ort "ÄRGERNIS", camera X
//   5: no keywords, camera Nikon
QString MakeArchive() {
    const QString path = test::NewArchive(QStringLiteral("criteria.db"));
    const auto db = CConnectionRegistry::ForPath(path);
    // The shared name makes the name alone ambiguous: "Gemeinsam" can be number 101 to 121, and
    // only the object type decides which. A lookup that ignored the type would read back a wrong
    // number.
    for (int type = 1; type <= 21; ++type)
        db->Exec(
            QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) VALUES (%1, 'Gemeinsam', %2)")
                .arg(100 + type)
                .arg(type));
    db->Exec(QStringLiteral(
        "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) VALUES (10, 'X', 4), (11, 'X', 5), "
        "(12, 'Nikon', 4)"));
    db->Exec(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'A'), (40000, 'B')"));
    db->Exec(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name) VALUES (5, 'Disk 1')"));
    // The time is in seconds since midnight: 10 * 3600 + 30 * 60 = 37800. The size gives 4000 *
    // 3000 / 1000000.0 = 12.0 for the area field. Only %1 is replaced by arg(); the percent sign
    // in "100% sicher" is followed by a space and stays as it is.
    db->Exec(QStringLiteral(
                 "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Kamera, BI_Model, BI_Date, BI_Time, "
                 "BI_DigiPixBreite, BI_DigiPixHoehe, BI_Bemerkungen, BI_Beschreibung) VALUES "
                 "(1, 'A3', 'Zürich', 12, 1, %1, 37800, 4000, 3000, 'it''s', '100% sicher'), "
                 "(2, 'B1', 'Bern', 0, 0, -1, -1, 0, 0, '', '1000 sicher'), "
                 "(3, 'C1', 'zürich-nord', -1, 0, -1, -1, 0, 0, '', ''), "
                 "(4, 'D1', 'ÄRGERNIS', 10, 0, -1, -1, 0, 0, '', ''), "
                 "(5, 'E1', '', 12, 0, -1, -1, 0, 0, '', '')")
                 .arg(DayNumber(2003, 2, 1)));
    // Picture 1 carries both keywords, 2 only A and 4 only B, so AND and OR of the two give
    // different sets. Pictures 3 and 5 have no link row, which would expose a plain join that
    // drops them.
    db->Exec(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES "
                       "(1, 1), (1, 40000), (2, 1), (4, 40000)"));
    return path;
}

std::set<int> FoundPictures(const QString& path, const QString& sql) {
    QString statement = sql;
    // Only the first %s is replaced, the one in the column list. A global replace would also hit a
    // LIKE pattern whose text begins with "s", since '%sicher%' contains the same two characters.
    statement.replace(statement.indexOf(QStringLiteral("%s")), 2, QStringLiteral("Tbl_Bild.BI_Nr"));
    CSqliteStatement select = CConnectionRegistry::ForPath(path)->Prepare(statement);
    // A set makes the comparison independent of the order in which the rows arrive.
    std::set<int> found;
    while (select.Step()) found.insert(select.ColumnInt(0));
    return found;
}

// A value of the right kind for each field type, so that every line reads back as it was made.
CSearchCriterion SampleCriterion(int type, int relation) {
    CSearchCriterion c;
    c.type = type;
    // Operation 4 stands for >=, so types that offer all operations are tested with something
    // other than the default. The others keep 0, which is "=".
    c.operation = OffersAllOperations(type) ? 4 : 0;
    c.relation = relation;
    const CSearchFieldType& field = *SearchFieldType(type);
    switch (field.kind) {
        case ESearchKind::Object:
            // Matches the numbering in MakeArchive: object type 4 gives 104, which is the
            // "Gemeinsam" of that type and of no other.
            c.number = 100 + field.objectType;
            break;
        case ESearchKind::Format:
            c.number = 3;
            break;
        case ESearchKind::Quality:
            c.number = 4;
            break;
        case ESearchKind::Keyword:
            c.number = kKeywordB;
            break;
        case ESearchKind::Medium:
            c.number = kMedium;
            break;
        case ESearchKind::YesNo:
            c.number = 1;
            break;
        // A price class carries its value twice, as a number and as two-digit text, and both must
        // agree for the line to read back equal.
        case ESearchKind::PriceClass:
            c.number = 7;
            c.text = QStringLiteral("07");
            break;
        case ESearchKind::Date:
            c.text = QStringLiteral("1.2.03");
            break;
        case ESearchKind::Time:
            c.text = QStringLiteral("10:30");
            break;
        // A negative whole number is valid input for all three numeric kinds, so one sample covers
        // them and the minus sign as well.
        case ESearchKind::Integer:
        case ESearchKind::Decimal:
        case ESearchKind::Area:
            c.text = QStringLiteral("-12");
            break;
        default:
            // The apostrophes would end the SQL string early if the text were not escaped, and the
            // statement would then fail to run.
            c.text = QStringLiteral("Wert mit 'Apostroph'");
            break;
    }
    return c;
}

// Every one of the 57 types: the line reads back to the same values (objects found within the type's own
// object type although every type has an object of that name), and the values make a condition that the
// archive runs.
TEST(SearchCriteria, EveryFieldTypeRoundTripsAndRuns) {
    const QString path = MakeArchive();
    const CSearchCriteria criteria(path, 1);
    for (int type = 0; type < kSearchFieldTypeCount; ++type) {
        SCOPED_TRACE(type);
        // Taking the type modulo 3 spreads the relations 0, 1 and 2 over the types: type 7, for
        // instance, gets 1, which is "ODER".
        const CSearchCriterion made = SampleCriterion(type, type % 3);
        const QString line = criteria.FormatCriterion(made);
        // Three tabs separate four parts: field name, operation, value and relation.
        EXPECT_EQ(line.count(QLatin1Char('\t')), 3) << line.toStdString();
        EXPECT_EQ(criteria.ParseCriterion(line), made) << line.toStdString();
        const CSearchSql sql = criteria.BuildSql({made});
        // ASSERT leaves the test at the first refused type, because an empty statement could not
        // be run below.
        ASSERT_FALSE(sql.IsRefused());
        // The rows found do not matter here; the check is that SQLite accepts and runs the
        // statement.
        EXPECT_NO_THROW(FoundPictures(path, sql.sql));
    }
}

TEST(SearchCriteria, LinesShowCurrentNamesAndReadBackByKind) {
    const QString path = MakeArchive();
    const CSearchCriteria criteria(path, 0);
    // The criterion's values are type, operation, number, text and relation, in that order.
    // Relation 0 is written as a single space, 1 as "ODER" and 2 as "UND". The name "X" reads back
    // as 10 under "Kamera" but as 11 under "Objektiv", so the field name at the start of the line
    // selects the object type. Yes/no counts from the list position, so 0 is "Ja".
    const struct {
        CSearchCriterion criterion;
        const char* line;
    } cases[] = {
        {{4, 0, kCameraX, {}, 1}, "Kamera\t=\tX\tODER"},
        {{5, 0, kLensX, {}, 2}, "Objektiv\t=\tX\tUND"},
        {{4, 0, 0, {}, 0}, "Kamera\t=\t Ohne Zuordnung\t "},
        {{46, 0, 119, {}, 1}, "Gemeinde\t=\tGemeinsam\tODER"},
        {{3, 0, 1, {}, 1}, "Format\t=\tQuadrat\tODER"},
        {{6, 0, 2, {}, 1}, "Qualität\t=\tgut\tODER"},
        {{7, 0, kKeywordB, {}, 1}, "Stichwort\t=\tB\tODER"},
        {{26, 0, kMedium, {}, 1}, "Medium\t=\tDisk 1\tODER"},
        {{26, 0, 0, {}, 1}, "Medium\t=\t Kein Bildmedium\tODER"},
        {{18, 0, 0, {}, 1}, "Model Released\t=\tJa\tODER"},
        {{52, 0, 3, QStringLiteral("03"), 1}, "Preisklasse\t=\t03\tODER"},
        {{8, 1, -1, QStringLiteral("A'1"), 2}, "Nummer\t<\tA'1\tUND"},
        {{56, 5, -1, QStringLiteral("1.5"), 2}, "Fläche\t<>\t1.5\tUND"},
    };
    // Each case runs in both directions, so a value that is displayed correctly but parsed
    // differently still fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(criteria.FormatCriterion(c.criterion), QString::fromUtf8(c.line));
        EXPECT_EQ(criteria.ParseCriterion(QString::fromUtf8(c.line)), c.criterion);
    }

    // A renamed keyword shows its new name and reads back to its number; a gone one reads as -1.
    const CSearchCriterion keyword{7, 0, kKeywordA, {}, 1};
    // The rename happens after criteria was constructed and has already formatted lines, so names
    // remembered from earlier calls would show up here as the old "A".
    CConnectionRegistry::ForPath(path)->Exec(
        QStringLiteral("UPDATE Tbl_Stichwort SET ST_Name = 'Neu' WHERE ST_Nummer = 1"));
    EXPECT_EQ(criteria.FormatCriterion(keyword), QStringLiteral("Stichwort\t=\tNeu\tODER"));
    EXPECT_EQ(criteria.ParseCriterion(QStringLiteral("Stichwort\t=\tNeu\tODER")).number, kKeywordA);
    EXPECT_EQ(criteria.ParseCriterion(QStringLiteral("Stichwort\t=\tA\tODER")).number, -1);
    // A medium name that no medium has reads as "no medium".
    EXPECT_EQ(criteria.ParseCriterion(QStringLiteral("Medium\t=\tWeg\tODER")).number, 0);

    // A line that matches nothing still sets every value.
    EXPECT_EQ(criteria.ParseCriterion(QStringLiteral("Unsinn")),
              (CSearchCriterion{-1, 0, -1, QStringLiteral(""), 0}));
}

TEST(SearchCriteria, ConditionsPerKind) {
    const QString path = MakeArchive();
    const CSearchCriteria criteria(path, 1);
    // The operations 0 to 5 are =, <, <=, >, >= and <>; 6 is refused. Object, keyword and text
    // fields ignore them: camera X with operation 3 still compares with "=", and "Ort" with 3
    // still uses LIKE. Values are normalized on the way: " 35 " loses its blanks, "5,6" becomes
    // 5.6, "8" becomes 8.0, 1:02:03 becomes 3600 + 120 + 3 = 3723, and 1.1.1900 is day 0. In a
    // LIKE pattern, %, _ and the backslash are escaped and an apostrophe is doubled.
    const struct {
        CSearchCriterion criterion;
        const char* condition;  // null: refused
    } cases[] = {
        {{4, 0, 0, {}, 1}, "(((Tbl_Bild.BI_Kamera) <= 0) OR ((Tbl_Bild.BI_Kamera) IS NULL))"},
        {{4, 3, kCameraX, {}, 1}, "((Tbl_Bild.BI_Kamera) = 10)"},
        {{7, 0, kKeywordB, {}, 1},
         "(Tbl_Bild.BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = 40000))"},
        {{18, 0, 0, {}, 1}, "((Tbl_Bild.BI_Model) <> 0)"},
        {{18, 0, 1, {}, 1}, "((Tbl_Bild.BI_Model) = 0)"},
        {{8, 1, -1, QStringLiteral("A'1"), 1}, "((Tbl_Bild.BI_Nummer) < 'A''1' COLLATE ZVNOCASE)"},
        {{10, 4, -1, QStringLiteral(" 35 "), 1}, "((Tbl_Bild.BI_Brennweite) >= 35)"},
        {{11, 0, -1, QStringLiteral("5.6"), 1}, "((Tbl_Bild.BI_Blende) = 5.6)"},
        // The user's decimal comma.
        {{11, 0, -1, QStringLiteral("5,6"), 1}, "((Tbl_Bild.BI_Blende) = 5.6)"},
        {{56, 3, -1, QStringLiteral("-0,25"), 1},
         "((Tbl_Bild.BI_DigiPixBreite * Tbl_Bild.BI_DigiPixHoehe / 1000000.0) > -0.25)"},
        {{11, 0, -1, QStringLiteral("8"), 1}, "((Tbl_Bild.BI_Blende) = 8.0)"},
        {{52, 2, 3, QStringLiteral("03"), 1}, "((Tbl_Bild.BI_Preisklasse) <= 3)"},
        {{56, 3, -1, QStringLiteral("1.5"), 1},
         "((Tbl_Bild.BI_DigiPixBreite * Tbl_Bild.BI_DigiPixHoehe / 1000000.0) > 1.5)"},
        {{40, 0, -1, QStringLiteral("1.1.1900"), 1}, "((Tbl_Bild.BI_Date) = 0)"},
        {{41, 5, -1, QStringLiteral("1:02:03"), 1}, "((Tbl_Bild.BI_Time) <> 3723)"},
        {{14, 0, -1, QStringLiteral(""), 1}, "(((Tbl_Bild.BI_Ort2) = '') OR ((Tbl_Bild.BI_Ort2) IS NULL))"},
        {{14, 3, -1, QStringLiteral("it's 5%_\\"), 1},
         "((Tbl_Bild.BI_Ort2) LIKE '%it''s 5\\%\\_\\\\%' ESCAPE '\\')"},
        // Values that are not numbers, dates or times never reach the statement.
        {{10, 0, -1, QStringLiteral("1); DELETE FROM Tbl_Bild; --"), 1}, nullptr},
        {{11, 0, -1, QStringLiteral("-"), 1}, nullptr},
        {{11, 0, -1, QStringLiteral("1-2"), 1}, nullptr},
        {{11, 0, -1, QStringLiteral("-."), 1}, nullptr},
        {{11, 0, -1, QStringLiteral("5,6.1"), 1}, nullptr},
        {{11, 0, -1, QStringLiteral("5,,6"), 1}, nullptr},
        {{35, 0, -1, QStringLiteral("31.2.2003"), 1}, nullptr},
        {{41, 0, -1, QStringLiteral("24:00"), 1}, nullptr},
        {{10, 6, -1, QStringLiteral("1"), 1}, nullptr},
        {{14, 0, -1, QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 1}, nullptr},
        {{-1, 0, -1, QStringLiteral("1"), 1}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion.type);
        const std::optional<QString> condition = criteria.Condition(c.criterion);
        if (!c.condition) {
            // If a condition was built after all, its text is printed with the failure.
            EXPECT_FALSE(condition.has_value()) << condition.value_or(QString()).toStdString();
            continue;
        }
        // Ends the test before the dereference below could read an empty optional.
        ASSERT_TRUE(condition.has_value());
        EXPECT_EQ(*condition, QString::fromUtf8(c.condition));
    }
}

TEST(SearchCriteria, StatementsFindTheRightPictures) {
    const QString path = MakeArchive();
    const CSearchCriteria criteria(path, 1);
    // The relation given here joins the criterion to the one after it, so the value on the last
    // entry of a list has no effect.
    const auto keyword = [](int nr, int relation) { return CSearchCriterion{7, 0, nr, {}, relation}; };
    const auto text = [](int type, const char* value, int relation) {
        return CSearchCriterion{type, 0, -1, QString::fromUtf8(value), relation};
    };
    // UND binds tighter than ODER. In the example with four criteria, A and Bern give picture 2, B
    // and ÄRGER give picture 4, and the result is both. Place texts match as substrings in either
    // case, so "zürich" finds pictures 1 and 3, and keyword B adds 4. "100%" must not find the
    // "1000 sicher" of picture 2. The area 12 with >= is met exactly by picture 1, whose 4000 x
    // 3000 pixels make 12.0.
    const struct {
        const char* what;
        std::vector<CSearchCriterion> list;
        std::set<int> pictures;
    } cases[] = {
        {"keyword UND keyword", {keyword(kKeywordA, 2), keyword(kKeywordB, 1)}, {1}},
        {"keyword ODER place finds a picture without keywords",
         {keyword(kKeywordB, 1), text(14, "zürich", 1)},
         {1, 3, 4}},
        {"Ohne Zuordnung finds values of 0 and less", {{4, 0, 0, {}, 1}}, {2, 3}},
        {"object by number", {{4, 0, kCameraNikon, {}, 1}}, {1, 5}},
        {"yes", {{18, 0, 0, {}, 1}}, {1}},
        {"no", {{18, 0, 1, {}, 1}}, {2, 3, 4, 5}},
        {"empty text finds ''", {text(15, "", 1)}, {2, 3, 4, 5}},
        {"umlaut in other case", {text(14, "ärger", 1)}, {4}},
        {"apostrophe", {text(15, "it's", 1)}, {1}},
        {"% is literal", {text(16, "100%", 1)}, {1}},
        {"quoted text ignores case", {text(8, "a3", 1)}, {1}},
        {"area", {{56, 4, -1, QStringLiteral("12"), 1}}, {1}},
        {"two-digit year", {text(40, "1.2.03", 1)}, {1}},
        {"time", {{41, 4, -1, QStringLiteral("10:00"), 1}}, {1}},
        {"worked example: A UND B ODER Ort",
         {keyword(kKeywordA, 2), keyword(kKeywordB, 1), text(14, "Bern", 2)},
         {1, 2}},
        {"relation 0 before the last counts as ODER",
         {keyword(kKeywordB, 0), text(14, "Bern", 0)},
         {1, 2, 4}},
        {"UND groups joined by ODER",
         {keyword(kKeywordA, 2), text(14, "Bern", 1), keyword(kKeywordB, 2), text(14, "ÄRGER", 2)},
         {2, 4}},
        {"gone keyword finds nothing", {keyword(-1, 1)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CSearchSql sql = criteria.BuildSql(c.list);
        ASSERT_FALSE(sql.IsRefused());
        // The column list stays a %s for the caller to fill, here by FoundPictures.
        EXPECT_TRUE(sql.sql.startsWith(QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild \r\nWHERE ")));
        EXPECT_EQ(FoundPictures(path, sql.sql), c.pictures) << sql.sql.toStdString();
    }
}

TEST(SearchCriteria, StatementGroupsAndRefusal) {
    const QString path = MakeArchive();
    const CSearchCriteria criteria(path, 1);
    // The statements in this test are only compared as text and never run, so keyword 2 need not
    // exist in the archive.
    const CSearchCriterion a{7, 0, 1, {}, 2};
    const CSearchCriterion b{7, 0, 2, {}, 1};
    const CSearchCriterion place{14, 0, -1, QStringLiteral("x"), 2};
    // The %1 takes the keyword number, so the same condition serves for both keywords.
    const QString linked = QStringLiteral(
        "(Tbl_Bild.BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = %1))");
    // The worked example; the last line's relation changes nothing.
    EXPECT_EQ(criteria.BuildSql({a, b, place}).sql,
              QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild \r\nWHERE ((") + linked.arg(1) +
                  QStringLiteral(" AND ") + linked.arg(2) +
                  QStringLiteral(") OR ((Tbl_Bild.BI_Ort2) LIKE '%x%' ESCAPE '\\')) "));
    // The two lists differ only in the relation of their last entry, 1 against 2, and must give
    // the same statement.
    EXPECT_EQ(criteria.BuildSql({a, b}).sql, criteria.BuildSql({a, CSearchCriterion{7, 0, 2, {}, 2}}).sql);

    // The refused criterion is named by its place; nothing of its text reaches a statement.
    const CSearchCriterion injected{10, 0, -1, QStringLiteral("1); DELETE FROM Tbl_Bild; --"), 1};
    const CSearchSql refused = criteria.BuildSql({a, injected});
    // The index counts from 0, so 1 is the second criterion. The valid first one does not rescue
    // the statement: one refusal leaves the whole SQL empty.
    EXPECT_EQ(refused.refusedIndex, 1);
    EXPECT_TRUE(refused.sql.isEmpty());
}

}  // namespace
}  // namespace zv
