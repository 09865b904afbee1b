/*
 * Runs the medium operations against the fixture's database and compares the rows they leave in
 * Tbl_Medium and Tbl_Bild. A picture holds a medium number and a file: with medium 0 the file is a
 * full path, otherwise it is taken relative to the medium's path. The tests insert rows, configure
 * an operation through its setters, run it and read the tables back as text, so the setters have
 * to come before Check and Run.
 */
#include <gtest/gtest.h>

#include "CDataMediumBildLst.h"
#include "CNodeBild.h"
#include "COpMediumConvert.h"
#include "COpMediumDelete.h"
#include "COpMediumSave.h"
#include "CatalogFixture.h"
#include "PictureFilePath.h"
#include "T_OList.h"

namespace zv {
namespace {

using MediaOperationsTest = test::CatalogTest;

// The pairs of the list as "medium:picture" joined by blanks.
QString Pairs(const CDataMediumBildLst& list) {
    QStringList pairs;
    for (T_ONode* node = list.GetHead(); node; node = node->GetNext()) {
        // The cast is unchecked, so the list may hold nothing but CDataMediumBild nodes.
        const auto* pair = static_cast<const CDataMediumBild*>(node);
        pairs << QStringLiteral("%1:%2").arg(pair->GetMediumNr()).arg(pair->GetBildNr());
    }
    return pairs.join(QLatin1Char(' '));
}

TEST_F(MediaOperationsTest, BuildSortsByMediumThenPictureWithoutDuplicatesOrMissingPictures) {
    AddPicture(1, "A", 0);
    AddPicture(2, "B", 5);
    AddPicture(3, "C", 2);
    AddPicture(4, "D", 5);
    AddPicture(5, "E", 0);
    T_OList input;
    // Number 9 has no picture row and 2 comes twice, so 9 must vanish and 2 appear once. Pictures
    // 1 and 5 without a medium sort first, and within medium 5 picture 2 precedes 4 although 4 was
    // put in first.
    for (int nr : {4, 2, 9, 1, 2, 3, 5}) {
        auto* node = new CNodeBild;
        node->SetNr(nr);
        input.AddTail(node);
    }
    CDataMediumBildLst list(m_path);
    list.Build();
    EXPECT_TRUE(list.IsEmpty()) << "no input list, nothing built";
    list.SetBildList(&input);
    list.Build();
    EXPECT_EQ(Pairs(list), QStringLiteral("0:1 0:5 2:3 5:2 5:4"));
    // The windows hand out their pictures as number nodes; a second build starts afresh.
    T_OList numbers;
    auto* number = new T_OIntNode;
    number->SetKey(3);
    numbers.AddTail(number);
    list.SetBildList(&numbers);
    list.Build();
    EXPECT_EQ(Pairs(list), QStringLiteral("2:3"));
}

TEST_F(MediaOperationsTest, NewMediaAreNumberedAfterTheHighest) {
    struct Case {
        COpMediumSave::EKind kind;
        std::vector<int> existing;
        int expected;
    };
    // An empty table starts at 10 for the edit dialog and at 1 for the setup; otherwise both take
    // the highest number plus one. Since 12 is inserted before 3, going by the last inserted row
    // would give 4 instead of 13.
    const Case cases[] = {
        {COpMediumSave::kEdit, {}, 10},
        {COpMediumSave::kSetup, {}, 1},
        {COpMediumSave::kEdit, {12, 3}, 13},
        {COpMediumSave::kSetup, {12, 3}, 13},
    };
    for (const Case& c : cases) {
        // The cases share one database: without this the second case would find medium 10 and get
        // 11 instead of 1.
        Exec(QStringLiteral("DELETE FROM Tbl_Medium"));
        for (int nr : c.existing)
            AddMedium(nr, QStringLiteral("M%1").arg(nr), QStringLiteral("/m%1").arg(nr));
        COpMediumSave op(*m_db, c.kind);
        op.SetName(QStringLiteral("Neu"));
        op.SetPath(QStringLiteral("/media/neu"));
        ASSERT_EQ(op.Check(), 0);
        EXPECT_EQ(op.Run(), c.expected) << "kind " << c.kind << ", " << c.existing.size() << " media";
        EXPECT_EQ(Text(QStringLiteral("SELECT ME_Name FROM Tbl_Medium WHERE ME_Nr = ?"), {c.expected}),
                  QStringLiteral("Neu"));
    }
}

TEST_F(MediaOperationsTest, TheEditDialogDropsOneClosingSeparatorTheSetupKeepsIt) {
    struct Case {
        COpMediumSave::EKind kind;
        QString entered;
        QString stored;
    };
    const Case cases[] = {
        {COpMediumSave::kEdit, "/media/disk/", "/media/disk"},
        {COpMediumSave::kEdit, "D:\\Bilder\\", "D:\\Bilder"},
        {COpMediumSave::kEdit, "/media/disk", "/media/disk"},
        {COpMediumSave::kSetup, "/media/disk/", "/media/disk/"},
        {COpMediumSave::kSetup, "D:\\Bilder\\", "D:\\Bilder\\"},
    };
    for (const Case& c : cases) {
        COpMediumSave op(*m_db, c.kind);
        op.SetName(c.entered);
        op.SetPath(c.entered);
        // Run is called without Check, so the shortening can't depend on it. The path is read from
        // the operation and from the row, and both must agree.
        const int nr = op.Run();
        EXPECT_EQ(op.GetPath(), c.stored);
        EXPECT_EQ(Text(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"), {nr}), c.stored);
    }
}

TEST_F(MediaOperationsTest, ChecksNameAndPath) {
    AddMedium(10, "Disk A", "/a");
    AddMedium(11, "Disk B", "/b");
    struct Case {
        COpMediumSave::EKind kind;
        int nr;
        QString name;
        QString path;
        int refusal;
    };
    // Check returns 0 for acceptance, otherwise the number of the refusal. A taken name gives 497
    // in the edit dialog, whatever its letter case, but the medium's own row doesn't count: medium
    // 10 may become DISK A, medium 11 may not become Disk A. The setup accepts a taken name. An
    // empty path gives 522 or 779 depending on the kind.
    const Case cases[] = {
        {COpMediumSave::kEdit, -1, "", "/c", 496},       {COpMediumSave::kSetup, -1, "", "/c", 496},
        {COpMediumSave::kEdit, -1, "Disk A", "/c", 497}, {COpMediumSave::kEdit, -1, "disk a", "/c", 497},
        {COpMediumSave::kEdit, 11, "Disk A", "/b", 497}, {COpMediumSave::kEdit, 10, "Disk A", "/a", 0},
        {COpMediumSave::kEdit, 10, "DISK A", "/a", 0},   {COpMediumSave::kSetup, -1, "Disk A", "/c", 0},
        {COpMediumSave::kEdit, -1, "Disk C", "", 522},   {COpMediumSave::kSetup, -1, "Disk C", "", 779},
    };
    for (const Case& c : cases) {
        COpMediumSave op(*m_db, c.kind);
        op.SetMediumNr(static_cast<qint16>(c.nr));
        op.SetName(c.name);
        op.SetPath(c.path);
        EXPECT_EQ(op.Check(), c.refusal) << c.nr << " " << c.name.toStdString();
    }
}

TEST_F(MediaOperationsTest, DeletingAMediumKeepsEveryPictureOnItsFile) {
    AddMedium(5, "Disk", "/media/disk");
    AddMedium(6, "Other", "/media/other");
    AddPicture(1, "A", 5, "2009/a.jpg");
    AddPicture(2, "B", 5, "\\2010\\b.jpg");
    AddPicture(3, "C", 6, "c.jpg");
    AddPicture(4, "D", 0, "/home/d.jpg");
    // LEFT JOIN keeps pictures without a matching medium, and IFNULL turns their missing path into
    // empty text, so every row still splits into four columns.
    const auto resolved = [this] {
        return Rows(
            QStringLiteral("SELECT BI_Nr, BI_DigiMedium, BI_DigiFilePict, IFNULL(ME_Path, '') FROM Tbl_Bild "
                           "LEFT JOIN Tbl_Medium ON ME_Nr = BI_DigiMedium ORDER BY BI_Nr"));
    };
    const auto files = [&] {
        QStringList paths;
        for (const QString& row : resolved().split(QLatin1Char(';'))) {
            const QStringList c = row.split(QLatin1Char('|'));
            paths << PictureFilePath(c[1] == QLatin1String("0") ? QString() : c[3], c[2]);
        }
        return paths;
    };
    // Pictures 1 and 2 lose their medium but must resolve to the same files, so the deletion has
    // to move the medium's path into their file column. Picture 2 covers a file that begins with a
    // separator.
    const QStringList before = files();
    EXPECT_EQ(COpMediumDelete(*m_db).Run(5), 2);
    EXPECT_EQ(files(), before);
    // Pins one resolved path by hand, since two equally wrong lists would also compare equal.
    EXPECT_EQ(before.first(), QStringLiteral("/media/disk/2009/a.jpg"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_DigiMedium = 5")), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT ME_Nr FROM Tbl_Medium")), QStringLiteral("6"));
}

TEST_F(MediaOperationsTest, ConvertsBetweenMediaAndPaths) {
    AddMedium(5, "Disk", "/media/disk");
    struct Case {
        COpMediumConvert::EMode mode;
        QString prefix;
        int medium;
        QString file;
        QString expected;  // "medium|file"
    };
    const Case cases[] = {
        {COpMediumConvert::kMediumToPath, {}, 5, "2009/a.jpg", "0|/media/disk/2009/a.jpg"},
        {COpMediumConvert::kMediumToPath, {}, 9, "2009/a.jpg", "9|2009/a.jpg"},
        {COpMediumConvert::kMediumToPath, {}, 0, "/x/a.jpg", "0|/x/a.jpg"},
        {COpMediumConvert::kPathToMedium, "/media/disk/", 0, "/media/disk/2009/a.jpg", "5|2009/a.jpg"},
        {COpMediumConvert::kPathToMedium, "/media/disk", 0, "/media/disk/2009/a.jpg", "5|/2009/a.jpg"},
        {COpMediumConvert::kPathToMedium, "D:\\Bilder\\", 0, "D:/Bilder/2009\\a.jpg", "5|2009\\a.jpg"},
        // Paths are compared exactly: another letter case is another folder here.
        {COpMediumConvert::kPathToMedium, "/media/disk/", 0, "/Media/Disk/a.jpg", "0|/Media/Disk/a.jpg"},
        {COpMediumConvert::kPathToMedium, "/media/disk/", 0, "/other/a.jpg", "0|/other/a.jpg"},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM Tbl_Bild"));
        AddPicture(1, "A", c.medium, c.file);
        COpMediumConvert op(*m_db);
        op.SetMode(c.mode);
        op.SetPrefix(c.prefix);
        op.SetMedium(5);
        int total = -1;
        int steps = 0;
        op.SetProgress([&](int n) { total = n; }, [&] { ++steps; });
        op.Run();
        EXPECT_EQ(Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild")), c.expected)
            << c.file.toStdString() << " with " << c.prefix.toStdString();
        // Progress counts the pictures looked at, so it is 1 of 1 even where the picture is left
        // unchanged.
        EXPECT_EQ(total, 1);
        EXPECT_EQ(steps, 1);
    }
}

TEST_F(MediaOperationsTest, MediumToPathAndBackRestoresEveryPicture) {
    AddMedium(5, "Disk", "/media/disk");
    AddPicture(1, "A", 5, "2009/a.jpg");
    AddPicture(2, "B", 5, "b.jpg");
    AddPicture(3, "C", 0, "/home/c.jpg");
    const QString before =
        Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild ORDER BY BI_Nr"));
    COpMediumConvert toPath(*m_db);
    toPath.SetMode(COpMediumConvert::kMediumToPath);
    EXPECT_EQ(toPath.Run(), 2);
    COpMediumConvert back(*m_db);
    back.SetMode(COpMediumConvert::kPathToMedium);
    // The closing separator matters: with /media/disk the first file would come back as
    // /2009/a.jpg instead of 2009/a.jpg.
    back.SetPrefix(QStringLiteral("/media/disk/"));
    back.SetMedium(5);
    // Picture 3 counts in neither direction: it has no medium, and its path does not start with
    // the prefix.
    EXPECT_EQ(back.Run(), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild ORDER BY BI_Nr")),
              before);
}

}  // namespace
}  // namespace zv
