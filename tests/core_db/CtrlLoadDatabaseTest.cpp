/*
 * Fills Qt trees, lists and combo boxes from an archive database through CCtrlLoad and compares
 * the entries with the rows inserted before. The fixture creates the archive and makes it the
 * current database, which most fill calls read without being told a path; the alias calls take an
 * open connection and AppendMediumCombo takes a path. EntriesOf and Outline turn a widget into
 * plain values, so that text, number and order are compared at once. One test goes the other way
 * and moves a tree entry, which must write the new parent to the database.
 */
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "CArchiveSchema.h"
#include "CCtrlLoad.h"
#include "CDbConnection.h"
#include "CMyTreeCtrl.h"
#include "CSqliteDatabase.h"
#include "ContentTreeStore.h"
#include "OptionPageFixture.h"
#include "TestFiles.h"

namespace zv {
namespace {

using Entries = std::vector<std::pair<QString, int>>;

// An archive database with a few catalog rows, made the current database.
class CtrlLoadDatabase : public test::OptionPageTest {
  protected:
    // The file must exist with its tables before a test runs, since the fill calls take the path
    // from appData. Each test gets a folder of its own, so rows do not carry over.
    CtrlLoadDatabase() {
        path = test::MakeTempFolder(QStringLiteral("archive")) + QStringLiteral("/Zelvoria011.db");
        CArchiveSchema::CreateDatabase(path);
        appData.SetDatabasePath(path);
    }

    void Sql(const QString& sql) { CSqliteDatabase(path).Exec(sql); }

    // Pairs the shown text with the number kept under Qt::UserRole, by which an entry refers to
    // its row. The order of the entries is part of the comparison.
    static Entries EntriesOf(const QListWidget& list) {
        Entries entries;
        for (int i = 0; i < list.count(); ++i) {
            entries.emplace_back(list.item(i)->text(), list.item(i)->data(Qt::UserRole).toInt());
        }
        return entries;
    }

    // itemData reads Qt::UserRole by default. An entry added without data comes out as 0, as
    // "vorher" does in the archive test.
    static Entries EntriesOf(const QComboBox& combo) {
        Entries entries;
        for (int i = 0; i < combo.count(); ++i)
            entries.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
        return entries;
    }

    // The tree as indented lines "text=data", children two blanks deeper.
    static QStringList Outline(const QTreeWidget& tree) {
        QStringList lines;
        // The lambda calls itself for the children, which needs a std::function with a name it can
        // capture.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char('=') +
                         QString::number(item->data(0, Qt::UserRole).toInt());
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
        return lines;
    }

    QString path;
};

TEST_F(CtrlLoadDatabase, KeywordTreeHasItsRootLevelsAndSortedSiblings) {
    // Rows with an empty name take their text from the keyword in the last column: row 12 points
    // to keyword 2 and shows "Alpen", while row 15 points to 99, which does not exist, and shows
    // "Unbekannt". Rows 16 and 17 have levels that do not fit their place and are left out.
    // Siblings are ordered by text, so "Alpen" with sort 3 comes before "Zürich" with sort 2.
    Sql(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Zürich'), (2, 'Alpen');"
                       // KT_Nr, parent, level, sort, name, keyword: saved depth first; siblings in another
                       // order than their texts
                       "INSERT INTO Tbl_KeywordTree VALUES (10, 0, 1, 1, 'Schweiz', -1);"
                       "INSERT INTO Tbl_KeywordTree VALUES (11, 10, 2, 2, '', 1);"
                       "INSERT INTO Tbl_KeywordTree VALUES (12, 10, 2, 3, '', 2);"
                       "INSERT INTO Tbl_KeywordTree VALUES (13, 12, 3, 4, 'Eiger', -1);"
                       "INSERT INTO Tbl_KeywordTree VALUES (14, 0, 1, 5, 'Berge', -1);"
                       "INSERT INTO Tbl_KeywordTree VALUES (15, 14, 2, 6, '', 99);"
                       "INSERT INTO Tbl_KeywordTree VALUES (16, 0, 0, 7, 'ohne Ebene', -1);"
                       "INSERT INTO Tbl_KeywordTree VALUES (17, 0, 9, 8, 'ohne Eltern', -1);"));
    QTreeWidget tree;
    CCtrlLoad::FillKeywordTree(&tree);
    EXPECT_EQ(Outline(tree), (QStringList{
                                 QStringLiteral("Inhalt=0"),
                                 QStringLiteral("  Berge=14"),
                                 QStringLiteral("    Unbekannt=15"),
                                 QStringLiteral("  Schweiz=10"),
                                 QStringLiteral("    Alpen=12"),
                                 QStringLiteral("      Eiger=13"),
                                 QStringLiteral("    Zürich=11"),
                             }));
    EXPECT_TRUE(tree.topLevelItem(0)->isExpanded());

    // A second fill adds another root beside the first: this call does not clear the tree, unlike
    // FillContentTree.
    CCtrlLoad::FillKeywordTree(&tree);
    EXPECT_EQ(tree.topLevelItemCount(), 2);
}

TEST_F(CtrlLoadDatabase, TreesFollowAnyDepth) {
    QString sql;
    // Builds a chain in which each row is the parent of the next. For level 2 the values are (2,
    // 1, 2, 2, 'Ebene 2', -1): %1 stands for number, level, sort and name, %2 for the parent.
    for (int level = 1; level <= 30; ++level) {
        sql += QStringLiteral("INSERT INTO Tbl_KeywordTree VALUES (%1, %2, %1, %1, 'Ebene %1', -1);")
                   .arg(level)
                   .arg(level - 1);
    }
    Sql(sql);
    QTreeWidget tree;
    CCtrlLoad::FillKeywordTree(&tree);
    const QTreeWidgetItem* item = tree.topLevelItem(0);
    int depth = 0;
    // Descends only while there is exactly one child. A gap or a branch would end the loop early,
    // so a depth of 30, counted from the root, proves an unbroken chain.
    while (item->childCount() == 1) {
        item = item->child(0);
        ++depth;
    }
    EXPECT_EQ(depth, 30);
    EXPECT_EQ(item->text(0), QStringLiteral("Ebene 30"));
}

TEST_F(CtrlLoadDatabase, ContentTreeShowsOneFolderAndReplacesTheOldTree) {
    // The sixth value is the folder. Rows 4 and 5 belong to folders 1 and 3 and must not appear
    // when folder 2 is shown; row 2 has no name of its own and shows keyword 3, "Meer".
    Sql(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (3, 'Meer');"
                       // CO_Nr, level, parent, sort, name, folder, keyword
                       "INSERT INTO Tbl_Content VALUES (1, 1, 0, 1, 'Reisen', 2, -1);"
                       "INSERT INTO Tbl_Content VALUES (2, 2, 1, 2, '', 2, 3);"
                       "INSERT INTO Tbl_Content VALUES (3, 2, 1, 3, 'Berge', 2, -1);"
                       "INSERT INTO Tbl_Content VALUES (4, 1, 0, 1, 'Andere Mappe', 1, -1);"
                       "INSERT INTO Tbl_Content VALUES (5, 1, 0, 1, 'Noch eine', 3, -1);"));
    QTreeWidget tree;
    // An entry left from earlier use, which the fill has to remove.
    tree.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("alt")}));
    CCtrlLoad::FillContentTree(&tree, 2);
    EXPECT_EQ(Outline(tree), (QStringList{QStringLiteral("Inhalt=0"), QStringLiteral("  Reisen=1"),
                                          QStringLiteral("    Berge=3"), QStringLiteral("    Meer=2")}));
    // No row has folder 7, so the old entries go and the bare root remains.
    CCtrlLoad::FillContentTree(&tree, 7);
    EXPECT_EQ(Outline(tree), QStringList{QStringLiteral("Inhalt=0")});
}

TEST_F(CtrlLoadDatabase, ListsAndCombosOfTheCatalogTables) {
    // The objects differ in type and parent, so that each filter below has rows to leave out:
    // "Kodak" has another type than the cameras of type 4, and "Chur" has parent 8 instead of 4.
    Sql(QStringLiteral(
        "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (5, 'Wald'), (2, 'Haus');"
        "INSERT INTO Tbl_User (US_Nr, US_Account) VALUES (1, 'anna'), (2, 'ben');"
        "INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (4, 'Ferien');"
        "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (3, 'Platte', '/daten/bilder');"
        "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ, OB_Parent) VALUES "
        "(1, 'Nikon', 4, 0), (2, 'Canon', 4, 0), (3, 'Kodak', 2, 0), (4, 'Bern', 18, 0), (5, 'Thun', 19, 4),"
        "(6, 'Biel', 19, 4), (7, 'Chur', 19, 8);"));
    QListWidget list;
    CCtrlLoad::FillKeywordList(&list);
    EXPECT_EQ(EntriesOf(list), (Entries{{QStringLiteral("Haus"), 2}, {QStringLiteral("Wald"), 5}}));
    // The same list is filled again without clearing it first; the exact comparison shows that the
    // keywords from before are gone.
    CCtrlLoad::FillUserList(&list);
    EXPECT_EQ(EntriesOf(list), (Entries{{QStringLiteral("anna"), 1}, {QStringLiteral("ben"), 2}}));
    // An entry for no medium, with number 0, comes before the rows and is selected. A medium shows
    // its path in brackets after the name.
    CCtrlLoad::FillMediumList(&list);
    EXPECT_EQ(EntriesOf(list), (Entries{{QStringLiteral(" Kein Bildmedium"), 0},
                                        {QStringLiteral("Platte (/daten/bilder)"), 3}}));
    EXPECT_EQ(list.currentRow(), 0);

    QComboBox combo;
    CCtrlLoad::FillFolderCombo(&combo);
    EXPECT_EQ(EntriesOf(combo), (Entries{{QStringLiteral("Main"), 0}, {QStringLiteral("Ferien"), 4}}));
    // The last argument true puts an empty entry with number 0 in front. The objects are not
    // sorted by text: "Nikon" stays before "Canon".
    CCtrlLoad::FillObjectCombo(&combo, 4, true);
    EXPECT_EQ(EntriesOf(combo),
              (Entries{{QString(), 0}, {QStringLiteral("Nikon"), 1}, {QStringLiteral("Canon"), 2}}));
    EXPECT_EQ(combo.currentIndex(), 0);
    // With no object of type 7 the empty entry still appears.
    CCtrlLoad::FillObjectCombo(&combo, 7, true);
    EXPECT_EQ(EntriesOf(combo), (Entries{{QString(), 0}}));
    // Selects by parent, here object 4, "Bern". With false there is no empty entry in front.
    CCtrlLoad::FillSubObjectCombo(&combo, 4, false);
    EXPECT_EQ(EntriesOf(combo), (Entries{{QStringLiteral("Thun"), 5}, {QStringLiteral("Biel"), 6}}));
    CCtrlLoad::FillMediumCombo(&combo, true);
    EXPECT_EQ(EntriesOf(combo), (Entries{{QStringLiteral(" Kein Bildmedium"), 0},
                                         {QStringLiteral("Platte (/daten/bilder)"), 3}}));
}

TEST_F(CtrlLoadDatabase, MediumComboOnAnEmptyTable) {
    QComboBox combo;
    // With no rows and no extra entry the box stays empty, and the current index is -1 rather than
    // 0.
    CCtrlLoad::FillMediumCombo(&combo, false);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    CCtrlLoad::FillMediumCombo(&combo, true);
    EXPECT_EQ(EntriesOf(combo), (Entries{{QStringLiteral(" Kein Bildmedium"), 0}}));
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(CtrlLoadDatabase, MediumComboOfAnArchiveAppendsAndSelectsTheGivenMediumElseTheFirst) {
    // The media of the named archive, not of the current database.
    Sql(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (5, 'Aktuell', '/a');"));
    // A second archive beside the current one. Medium 5, "Aktuell", exists only in the current
    // archive, so it would show up if the call read the wrong database.
    const QString other = test::MakeTempFolder(QStringLiteral("other")) + QStringLiteral("/Zelvoria011.db");
    CArchiveSchema::CreateDatabase(other);
    QComboBox box;
    box.addItem(QStringLiteral("vorher"));
    CCtrlLoad::AppendMediumCombo(&box, other, 3);
    EXPECT_EQ(box.count(), 1) << "no media: nothing added";
    // Adding the first item to an empty QComboBox selects it. Undoing that shows whether the call
    // touches the selection when it finds no media.
    box.setCurrentIndex(-1);
    CCtrlLoad::AppendMediumCombo(&box, other, 3);
    EXPECT_EQ(box.currentIndex(), -1) << "no media: nothing selected";

    CSqliteDatabase(other).Exec(QStringLiteral(
        "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (10, 'Disk 10', '/media/d10'),"
        " (11, 'Disk 11', '/media/d11');"));
    CCtrlLoad::AppendMediumCombo(&box, other, 11);
    EXPECT_EQ(EntriesOf(box), (Entries{{QStringLiteral("vorher"), 0},
                                       {QStringLiteral("Disk 10 (/media/d10)"), 10},
                                       {QStringLiteral("Disk 11 (/media/d11)"), 11}}));
    // Medium 11 is at index 2, after "vorher" and "Disk 10"; the argument is a medium number, not
    // a position.
    EXPECT_EQ(box.currentIndex(), 2);
    box.clear();
    // No medium has number 99, so the selection falls back to the first entry.
    CCtrlLoad::AppendMediumCombo(&box, other, 99);
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(CtrlLoadDatabase, DropInAContentTreeStoresTheNewParentFirst) {
    Sql(
        QStringLiteral("INSERT INTO Tbl_Content VALUES (1, 1, 0, 1, 'Reisen', 2, -1);"
                       "INSERT INTO Tbl_Content VALUES (2, 2, 1, 2, 'Meer', 2, -1);"
                       "INSERT INTO Tbl_Content VALUES (3, 1, 0, 3, 'Berge', 2, -1);"));
    CMyTreeCtrl tree;
    CCtrlLoad::FillContentTree(&tree, 2);
    // Gives the tree the function that stores a new parent, so a move reaches Tbl_Content and not
    // only the widget.
    tree.SetStoreParent(ContentTreeStore());
    // Recursive matching is needed because the entries lie below the root. value(0) gives a null
    // pointer if nothing matches, and searching anew each time keeps no item pointer across a
    // move.
    const auto find = [&](const char* text) {
        return tree.findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    // "Meer" moves from "Reisen" (1) to "Berge" (3). Both the row and the tree must show it, so
    // CO_NrParent is read back as 3 before the tree is checked.
    ASSERT_NE(tree.MoveItem(find("Meer"), find("Berge")), nullptr);
    EXPECT_EQ(CSqliteDatabase(path)
                  .QueryValue(QStringLiteral("SELECT CO_NrParent FROM Tbl_Content WHERE CO_Nr = 2"))
                  .toInt(),
              3);
    EXPECT_EQ(find("Meer")->parent(), find("Berge"));

    // An entry whose row is gone stays where it is.
    Sql(QStringLiteral("DELETE FROM Tbl_Content WHERE CO_Nr = 1"));
    // There is no row left to update, so the move returns null and the tree stays as it was, with
    // "Reisen" still below the root.
    EXPECT_EQ(tree.MoveItem(find("Reisen"), find("Berge")), nullptr);
    EXPECT_EQ(find("Reisen")->parent(), tree.topLevelItem(0));
}

TEST_F(CtrlLoadDatabase, AliasListsThroughTheConnection) {
    // The link to alias 9 has no alias row behind it and must not produce an entry for keyword 1.
    Sql(QStringLiteral(
        "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Hund'), (2, 'Katze');"
        "INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1, 'Wauwau'), (2, 'Bello'), (3, 'Mieze');"
        "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (1, 1), (9, 1), (2, 1), (3, "
        "2);"));
    CDbConnection connection(appData.GetConnectionString());
    // The alias calls work on this connection, so the test ends here if it cannot be opened.
    ASSERT_TRUE(connection.Open());
    QListWidget list;
    CCtrlLoad::FillAliasList(&list, connection);
    EXPECT_EQ(
        EntriesOf(list),
        (Entries{{QStringLiteral("Bello"), 2}, {QStringLiteral("Mieze"), 3}, {QStringLiteral("Wauwau"), 1}}));
    // The full list is sorted by name, but the aliases of one keyword are not: "Wauwau" comes
    // before "Bello".
    CCtrlLoad::FillKeywordAliasList(&list, 1, connection);
    EXPECT_EQ(EntriesOf(list), (Entries{{QStringLiteral("Wauwau"), 1}, {QStringLiteral("Bello"), 2}}));
    // Keyword 5 has no aliases; the call still clears what the list held.
    CCtrlLoad::FillKeywordAliasList(&list, 5, connection);
    EXPECT_EQ(list.count(), 0);
    connection.Close();
}

}  // namespace
}  // namespace zv
