/*
 * Exports pictures from a small archive into the viewer's data file bildcd.dat and reads that file
 * back with ReadViewerData to compare its lists with the archive's rows. Export runs the steps in
 * their order: picture list and folder, keywords, aliases, then the file. The helpers below the
 * fixture turn the lists of the parsed data into strings, so a test states the expected records
 * and their order in one comparison. Further tests cover failures: a full disk or a database error
 * must leave an earlier file as it was, and a missing folder must give its own result code.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "ArchiveTest.h"
#include "CDbConnection.h"
#include "COpExportCdRom.h"
#include "CViewerData.h"
#include "FullDisk.h"
#include "SystemReason.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ViewerBytes.h"
#include "ViewerDataFormat.h"

namespace zv {
namespace {

const QByteArray& kEmptyExport = test::kEmptyViewerData;

class ViewerDataFileWriterTest : public test::ArchiveTest {
  protected:
    ViewerDataFileWriterTest() : ArchiveTest(QStringLiteral("viewerexport.db")) {}

    void SetUp() override {
        ArchiveTest::SetUp();
        // Runs after the base has made the archive. Each medium goes into the file, so a row left
        // here would change the empty export's bytes.
        Exec("DELETE FROM Tbl_Medium; DELETE FROM Tbl_KeywordTree; DELETE FROM Tbl_Content;");
        m_target = test::MakeTempFolder(QStringLiteral("cd"));
    }

    void AddPicture(int nr, const QString& file, int medium, int rotate, int flip) {
        Exec(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DigiFilePict, "
            "BI_DigiRotate, BI_DigiFlip, BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium, BI_Title, "
            "BI_Date, "
            "BI_Time) VALUES (?, ?, '3.5.2003', 'Köln', 'Am Rhein', ?, ?, ?, 4000, 3000, ?, 'Dom', 37700, "
            "600)",
            {nr, QString("N-%1").arg(nr), file, rotate, flip, medium});
    }

    // The archive the tests export from: three media, three pictures (two with one file name in different
    // folders), keywords 3, 7 and 40000 with aliases (alias 8 linked but gone), a keyword tree and two
    // content folders.
    void FillArchive() {
        Exec(
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Path, ME_Name) VALUES (2, '/MNT/Archiv/MNT', 'zwei'), "
            "(1, '/home/Anna/Bilder', 'eins'), (3, '/home/anna/klein', 'drei')");
        // Pictures 10 and 11 share a file name only once the folders are cut off, and one path
        // uses backslashes, the other a slash, so both must count as separators.
        AddPicture(10, "2003\\Urlaub\\IMG_0001.jpg", 1, 1, 1);
        AddPicture(11, "2004/IMG_0001.jpg", 2, 0, 0);
        AddPicture(12, "Scans/karte.png", 2, 0, 0);
        Exec(
            "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (3, 'Dom'), (7, 'Fähre'), (40000, "
            "'Fluss'), "
            "(8, 'Unbenutzt')");
        // Picture 99 has links but no row, and keyword 8 has no link at all; the first still
        // brings keyword 7 into the export, the second stays out.
        Exec(
            "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (10, 40000, 1), "
            "(10, 3, 0), (11, 3, 2), (99, 7, 0)");
        Exec("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (5, 'Strom'), (6, 'Kirche'), (9, 'Unbenutzt')");
        Exec(
            "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrStichwort, LSA_NrAlias) VALUES (40000, 8), (40000, 5), "
            "(3, 6), (8, 9)");
        Exec(
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
            "VALUES (1, 0, 0, 20, 'Orte', -1), (2, 1, 1, 10, 'Dom', 3)");
        Exec(
            "INSERT INTO Tbl_Content (CO_Nr, CO_Level, CO_NrParent, CO_SortID, CO_Name, CO_NrFolder, "
            "CO_NrStichwort) VALUES (1, 0, 0, 2, 'Zweiter', 4, -1), (2, 0, 0, 1, 'Erster', 4, 3), "
            "(3, 0, 0, -1, 'Versteckt', 4, -1), (4, 0, 0, 0, 'Anderer Ordner', 5, -1)");
    }

    // Answers WriteDataFile's result; op stays with the caller, who can ask it for the error text
    // and names afterwards. The list must be set before the collecting steps, and keywords come
    // before aliases, since the aliases expected are those of collected keywords: 5, 6 and 8, not
    // 9 of the unlinked keyword 8.
    int Export(COpExportCdRom& op, std::vector<std::int32_t> pictures) {
        op.SetPictureList(std::move(pictures));
        op.SetFolder(m_target);
        CDbConnection connection(appData.GetConnectionString());
        EXPECT_TRUE(connection.Open());
        op.CollectKeywords(connection);
        op.CollectAliases(connection);
        return op.WriteDataFile(connection);
    }

    int ReadBack(CViewerData& data) const { return ReadViewerData(DataFile(), data); }
    QString DataFile() const { return QDir(m_target).filePath("bildcd.dat"); }

    QString m_target;
};

// Record cannot be deduced from a lambda, so callers name it. The cast is unchecked: the type
// named must be the one the list's nodes have.
template <typename Record>
QStringList Rows(const T_OList& list, const std::function<QString(const Record&)>& row) {
    QStringList rows;
    for (T_ONode* node = list.GetHead(); node; node = node->GetNext())
        rows << row(*static_cast<Record*>(node));
    return rows;
}

QStringList PictureRows(const CViewerData& data) {
    return Rows<CDataBild>(data.pictures, [](const CDataBild& p) {
        return QString("%1 %2 %3 r%4 f%5 m%6")
            .arg(p.GetNr())
            .arg(p.GetNummer(), p.GetPictureFile())
            .arg(p.GetRotate())
            .arg(p.GetFlip())
            .arg(p.GetMedium());
    });
}

QStringList PictureLinks(const CViewerData& data) {
    return Rows<CDataLnkBildStichwort>(data.pictureKeywordLinks, [](const CDataLnkBildStichwort& l) {
        return QString("%1,%2").arg(l.GetBildNr()).arg(l.GetStichwortNr());
    });
}

QStringList AliasLinks(const CViewerData& data) {
    return Rows<CDataLnkStichwortAlias>(data.keywordAliasLinks, [](const CDataLnkStichwortAlias& l) {
        return QString("%1,%2").arg(l.GetStichwortNr()).arg(l.GetAliasNr());
    });
}

QStringList Named(const T_OList& list) {
    return Rows<CDataNamedNumber>(
        list, [](const CDataNamedNumber& r) { return QString("%1 %2").arg(r.GetNr()).arg(r.GetName()); });
}

// k, l, p and s mark keyword number, level, parent and sort number; k-1 is an entry without a
// keyword. Content folders and the keyword tree both arrive in this one list.
QStringList Tree(const CViewerData& data) {
    return Rows<CDataContent>(data.topicTree, [](const CDataContent& c) {
        return QString("%1 %2 k%3 l%4 p%5 s%6")
            .arg(c.GetNr())
            .arg(c.GetName())
            .arg(c.GetStichwortNr())
            .arg(c.GetLevel())
            .arg(c.GetParentNr())
            .arg(c.GetSortId());
    });
}

QStringList Media(const CViewerData& data) {
    return Rows<CDataMedium>(
        data.media, [](const CDataMedium& m) { return QString("%1 %2").arg(m.GetNr()).arg(m.GetPath()); });
}

TEST_F(ViewerDataFileWriterTest, AnEmptyExportIsTheGoldenBytes) {
    COpExportCdRom op;
    ASSERT_EQ(Export(op, {}), COpExportCdRom::kDone);
    EXPECT_EQ(test::ReadFile(DataFile()), kEmptyExport);
    // Readable as the rest of the export: what the user's umask allows.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(DataFile()).constData(), &info), 0);
    // The umask can be read only by setting it, hence the zero that is put back at once; a umask
    // of 022 gives 0666 & ~022 = 0644 here.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(ViewerDataFileWriterTest, ACdRomExportNamesThePicturesInPicsUpright) {
    FillArchive();
    COpExportCdRom op;
    op.SetInfoText("Sommer 2003");
    op.SetContentFolder(4);
    ASSERT_EQ(Export(op, {10, 99, 11, 10, 12}), COpExportCdRom::kDone);
    CViewerData data;
    ASSERT_EQ(ReadBack(data), kZvOk);
    EXPECT_EQ(data.misc.GetMode(), kModeCdRom);
    EXPECT_EQ(data.misc.GetFolder(), "");
    EXPECT_EQ(data.infoText.GetText(), "Sommer 2003");
    // 99 has no row; 10 comes twice; the two IMG_0001.jpg get their numbers; turned ones are upright.
    EXPECT_EQ(PictureRows(data),
              QStringList({"10 N-10 IMG_0001_10.jpg r0 f0 m1", "11 N-11 IMG_0001_11.jpg r0 f0 m2",
                           "10 N-10 IMG_0001_10.jpg r0 f0 m1", "12 N-12 karte.png r0 f0 m2"}));
    const CDataBild* picture = data.pictures.FindById(10);
    EXPECT_EQ(picture->GetPlace(), "Köln");
    EXPECT_EQ(picture->GetDescription(), "Am Rhein");
    EXPECT_EQ(picture->GetDatum(), "3.5.2003");
    EXPECT_EQ(picture->GetTitle(), "Dom");
    EXPECT_EQ(picture->GetWidth(), 4000);
    EXPECT_EQ(picture->GetHeight(), 3000);
    EXPECT_EQ(picture->GetDate(), 37700);
    EXPECT_EQ(picture->GetTime(), 600);
    // Keyword 7 comes only from the link of picture 99, so the collecting follows the listed
    // numbers, not the picture rows found. Names are written in upper case, umlauts included.
    EXPECT_EQ(Named(data.keywords), QStringList({"3 DOM", "7 FÄHRE", "40000 FLUSS"}));
    // Per listed picture, its links by keyword; those of the missing picture too, 10's twice.
    EXPECT_EQ(PictureLinks(data), QStringList({"10,3", "10,40000", "99,7", "11,3", "10,3", "10,40000"}));
    // Alias 8 has a link but no row: it is missing among the names, yet its link and its number
    // are kept.
    EXPECT_EQ(Named(data.aliases), QStringList({"5 STROM", "6 KIRCHE"}));
    EXPECT_EQ(AliasLinks(data), QStringList({"3,6", "40000,5", "40000,8"}));
    // Entry 3 has sort number -1 and entry 4 lies in folder 5, so both are left out of content
    // folder 4.
    EXPECT_EQ(Tree(data), QStringList({"2 Erster k3 l0 p0 s1", "1 Zweiter k-1 l0 p0 s2"}));
    // Every medium in table order, paths as stored.
    EXPECT_EQ(Media(data), QStringList({"1 /home/Anna/Bilder", "2 /MNT/Archiv/MNT", "3 /home/anna/klein"}));
    EXPECT_EQ(op.GetPicsNames().at(11), "IMG_0001_11.jpg");
    EXPECT_EQ(op.GetKeywordNrs(), (std::set<std::int32_t>{3, 7, 40000}));
    EXPECT_EQ(op.GetAliasNrs(), (std::set<std::int32_t>{5, 6, 8}));
}

TEST_F(ViewerDataFileWriterTest, ALanExportRewritesPathsKeepingTheirCase) {
    FillArchive();
    Exec("UPDATE Tbl_Bild SET BI_DigiFilePict = '/MNT/x/MNT/y.jpg' WHERE BI_Nr = 11");
    Exec("UPDATE Tbl_Bild SET BI_DigiFilePict = 'a/MNT/b.jpg' WHERE BI_Nr = 12");
    COpExportCdRom op;
    op.SetMode(kModeLan);
    op.SetThumbFolder("T:\\thumbs");
    op.SetUseKeywordTree(true);
    // Blanks around both halves are dropped. The pairs run in index order, each on the result so
    // far: /home/Anna/Bilder becomes /net/anna/Bilder by pair 0 and //server/anna/Bilder by pair
    // 2.
    op.SetPathReplace(0, "  /home/Anna ", "/net/anna ");
    op.SetPathReplace(1, "/MNT", "/srv");
    op.SetPathReplace(2, "/net", "//server");
    // Picture 10's path begins with 2003 and is still expected unchanged, so an index of 3 has no
    // effect; pairs 0 to 2 count.
    op.SetPathReplace(3, "2003", "ignored");
    ASSERT_EQ(Export(op, {12, 11, 10}), COpExportCdRom::kDone);
    CViewerData data;
    ASSERT_EQ(ReadBack(data), kZvOk);
    EXPECT_EQ(data.misc.GetMode(), kModeLan);
    EXPECT_EQ(data.misc.GetFolder(), "T:\\thumbs");
    // Stored rotation; a path that holds a from-prefix only further inside stays; one that begins with it
    // has every occurrence replaced; paths without a matching prefix stay as stored.
    EXPECT_EQ(PictureRows(data),
              QStringList({"12 N-12 a/MNT/b.jpg r0 f0 m2", "11 N-11 /srv/x/srv/y.jpg r0 f0 m2",
                           "10 N-10 2003\\Urlaub\\IMG_0001.jpg r1 f1 m1"}));
    // Pair 0 then pair 2 on the result; the lower-case "/home/anna" is not "/home/Anna".
    EXPECT_EQ(Media(data),
              QStringList({"1 //server/anna/Bilder", "2 /srv/Archiv/srv", "3 /home/anna/klein"}));
    EXPECT_EQ(Tree(data), QStringList({"2 Dom k3 l1 p1 s10", "1 Orte k-1 l0 p0 s20"}));
    EXPECT_EQ(data.infoText.GetText(), "");
}

TEST_F(ViewerDataFileWriterTest, PrefixPairsApplyOnlyWhereThePathBeginsWithThem) {
    COpExportCdRom op;
    op.SetPathReplace(0, "C:\\Bilder", "/srv/bilder");
    // An empty prefix must be passed over, since each path begins with it.
    op.SetPathReplace(1, "", "/nothing");
    // Works on what pair 0 leaves: C:\Bilder\a.jpg becomes /srv/bilder\a.jpg and then
    // /srv/bilder/a.jpg.
    op.SetPathReplace(2, "/srv/bilder\\", "/srv/bilder/");
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\Bilder\\a.jpg", "/srv/bilder/a.jpg"},
        {"c:\\bilder\\a.jpg", "c:\\bilder\\a.jpg"},
        {"D:\\C:\\Bilder\\a.jpg", "D:\\C:\\Bilder\\a.jpg"},
        {"C:\\BilderC:\\Bilder", "/srv/bilder/srv/bilder"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(op.ReplacePrefixes(path), expected) << path.toStdString();
}

TEST_F(ViewerDataFileWriterTest, ReplacesAnOldFileOnlyWhenTheWholeFileIsWritten) {
    FillArchive();
    test::WriteFile(DataFile(), "alt");
    {
        COpExportCdRom op;
        ASSERT_EQ(Export(op, {10}), COpExportCdRom::kDone);
    }
    CViewerData data;
    ASSERT_EQ(ReadBack(data), kZvOk);
    EXPECT_EQ(data.pictures.GetCount(), 1);

    const QByteArray written = test::ReadFile(DataFile());
    COpExportCdRom full;
    int result = COpExportCdRom::kDone;
    {
        // The limit ends with the block, before the checks read files again. The failure it brings
        // is EFBIG, a file grown past the size allowed.
        const test::CFullDisk disk;
        result = Export(full, {10, 11, 12});
    }
    EXPECT_EQ(result, COpExportCdRom::kNotWritten);
    EXPECT_EQ(full.GetErrorText(), SystemReason(EFBIG));
    EXPECT_EQ(test::ReadFile(DataFile()), written);
    // Hidden files are listed too, so a temporary file left behind would show.
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files | QDir::Hidden), QStringList({"bildcd.dat"}));
}

TEST_F(ViewerDataFileWriterTest, TheDataFileIsReadableByOthersAsTheRestOfTheExport) {
    FillArchive();
    // An earlier export's owner-only file takes the rights of a new one.
    test::WriteFile(DataFile(), "alt");
    ASSERT_TRUE(QFile::setPermissions(DataFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A fixed umask makes the expected rights exact: 0666 & ~022 = 0644. It belongs to the whole
    // process, so it is put back before the assertion, which could leave the test early.
    const mode_t saved = ::umask(022);
    COpExportCdRom op;
    const int result = Export(op, {10});
    ::umask(saved);
    ASSERT_EQ(result, COpExportCdRom::kDone);
    // Qt reports the rights of the current user beside those of the owner; the user flags are
    // masked out so that the comparison is about the file's mode alone.
    EXPECT_EQ(
        QFileInfo(DataFile()).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

TEST_F(ViewerDataFileWriterTest, AnswersOneWhenTheFileCannotBeCreated) {
    FillArchive();
    for (const QString& folder : {QDir(m_target).filePath("fehlt"), QString()}) {
        COpExportCdRom op;
        op.SetPictureList({10});
        op.SetFolder(folder);
        CDbConnection connection(appData.GetConnectionString());
        ASSERT_TRUE(connection.Open());
        EXPECT_EQ(op.WriteDataFile(connection), COpExportCdRom::kNotCreated) << folder.toStdString();
    }
    EXPECT_FALSE(QFile::exists(DataFile()));
}

TEST_F(ViewerDataFileWriterTest, ADatabaseErrorLeavesNoFile) {
    FillArchive();
    test::WriteFile(DataFile(), "alt");
    // Without the media table the export fails on the database side; the old file must survive and
    // no half-written one may stay beside it.
    Exec("DROP TABLE Tbl_Medium");
    COpExportCdRom op;
    EXPECT_EQ(Export(op, {10}), COpExportCdRom::kDatabaseError);
    EXPECT_FALSE(op.GetErrorText().isEmpty());
    EXPECT_EQ(test::ReadFile(DataFile()), QByteArray("alt"));
    EXPECT_EQ(QDir(m_target).entryList(QDir::Files | QDir::Hidden), QStringList({"bildcd.dat"}));
}

TEST_F(ViewerDataFileWriterTest, CutsOverlongTextsAtACharacter) {
    AddPicture(1, "a.jpg", 0, 0, 0);
    // The x's fill 29998 bytes and the ä needs two in UTF-8, so a cut at 29999 bytes would fall
    // inside it. The whole letter goes, and b with it, rather than leaving half a character.
    Exec("UPDATE Tbl_Bild SET BI_Beschreibung = ? WHERE BI_Nr = 1", {QString(29998, 'x') + "äb"});
    Exec("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, ?)", {QString(300, u'ö')});
    // Needed because a keyword that no listed picture links to is not exported.
    Exec("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (1, 1)");
    COpExportCdRom op;
    op.SetInfoText(QString(120, 'i'));
    ASSERT_EQ(Export(op, {1}), COpExportCdRom::kDone);
    CViewerData data;
    ASSERT_EQ(ReadBack(data), kZvOk);
    EXPECT_EQ(data.pictures.FindById(1)->GetDescription(), QString(29998, 'x'));
    EXPECT_EQ(data.keywords.FindById(1)->GetName(), QString(99, u'Ö'));
    EXPECT_EQ(data.infoText.GetText(), QString(99, 'i'));
}

}  // namespace
}  // namespace zv
