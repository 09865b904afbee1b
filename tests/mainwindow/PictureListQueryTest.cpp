#include <gtest/gtest.h>

#include "PictureListQuery.h"

namespace zv {
namespace {

const QString kSelect = QStringLiteral("Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer ");
const QString kOrder = QStringLiteral("Tbl_Bild.BI_Nummer");

TEST(PictureListQuery, CompletesTheBaseQuery) {
    struct Case {
        QString base;
        QString expected;
    };
    const Case cases[] = {
        {EffectiveBaseQuery(QString()),
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;"},
        {QString::fromLatin1(kNewPicturesQuery),
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE (((Tbl_Bild.BI_ImportNew)=TRUE)) "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        // The column list ends in a blank. Only the placeholder is replaced: a percent sign in a literal
        // stays.
        {"SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Title LIKE '%s%' ",
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE Tbl_Bild.BI_Title LIKE '%s%' "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        {"SELECT %s FROM Tbl_Bild WHERE BI_Ort2 = '100%d' ",
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE BI_Ort2 = '100%d' "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        // Without the placeholder the text runs as it stands.
        {"SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ",
         "SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildListSql(c.base, kSelect, kOrder).toStdString(), c.expected.toStdString());
    }
}

TEST(PictureListQuery, CountAndTieBreakForTheLastRows) {
    EXPECT_EQ(BuildCountSql(QString::fromLatin1(kNewPicturesQuery), QStringLiteral("Tbl_Bild.BI_Nr ")),
              QStringLiteral("SELECT COUNT(*) FROM (SELECT Tbl_Bild.BI_Nr  FROM Tbl_Bild WHERE "
                             "(((Tbl_Bild.BI_ImportNew)=TRUE)) );"));
    struct Case {
        QString orderBy;
        QString expected;
    };
    const Case cases[] = {
        {"Tbl_Bild.BI_Ort2", "Tbl_Bild.BI_Ort2, Tbl_Bild.BI_Nr"},
        {"Tbl_Bild.BI_Ort2 DESC", "Tbl_Bild.BI_Ort2 DESC, Tbl_Bild.BI_Nr DESC"},
        // The last term decides the direction.
        {"Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC",
         "Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC, Tbl_Bild.BI_Nr DESC"},
        {"Tbl_Bild.BI_Descender", "Tbl_Bild.BI_Descender, Tbl_Bild.BI_Nr"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithTieBreak(c.orderBy), c.expected) << c.orderBy.toStdString();
}

TEST(PictureListQuery, EmptyBaseMeansAllPictures) {
    EXPECT_EQ(EffectiveBaseQuery(QString()), QStringLiteral("SELECT %s FROM Tbl_Bild "));
    EXPECT_EQ(EffectiveBaseQuery(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE x ")),
              QStringLiteral("SELECT %s FROM Tbl_Bild WHERE x "));
}

}  // namespace
}  // namespace zv
