/*
 * Runs whole imports on a temporary archive and checks what they leave in the tables, the folders,
 * the report and the messages. A test typically writes camera files, shapes an input, runs it and
 * looks the rows up by picture number. Unless running numbers are chosen, that number is the file
 * name up to its first dot, so the names of the files decide which rows can be found and which
 * files clash. Report entries are mostly compared as whole lines, so their wording, order and line
 * end all count.
 */
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <iterator>

#include "ArchiveFixture.h"
#include "COptionExif.h"
#include "CRecObject.h"
#include "CopyNewFile.h"
#include "FullDisk.h"
#include "ImageImportFixture.h"
#include "PictureFilePath.h"
#include "SystemReason.h"
#include "T_ODate.h"
#include "TestFiles.h"
#include "UserMessages.h"

namespace zv::test {
namespace {

using ImageImportRun = ImageImportFixture;

// Report entries end in CR LF. The text is read as UTF-8 because the expected messages hold
// umlauts and a multiplication sign.
QString Line(const char* text) {
    return QString::fromUtf8(text) + QStringLiteral("\r\n");
}

// The number is the name up to its first dot, cut to 20 characters: the 25 letters a to y end at
// t. A leading dot leaves it empty, which a run refuses as invalid.
TEST(ImageImportNumber, FromTheFileName) {
    const struct {
        const char* name;
        const char* number;
    } cases[] = {{"IMG_0001.JPG", "IMG_0001"},
                 {"a.b.jpg", "a"},
                 {".x.jpg", ""},
                 {"abcdefghijklmnopqrstuvwxy.jpg", "abcdefghijklmnopqrst"},
                 {"noextension", "noextension"}};
    for (const auto& c : cases) {
        EXPECT_EQ(COpImageImport::NumberFromFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.number))
            << c.name;
    }
}

TEST_F(ImageImportRun, CameraFilesBecomePicturesWithTheirMetadata) {
    CameraMeta second;
    // Assigning the list leaves just these three entries, whereas push_back on the other file adds
    // to those a CameraMeta starts with. Both files share the long keyword and See, so the counts
    // below also show that a keyword is stored once for the run.
    second.iptc = {{25, QByteArray(60, 'k')}, {25, "See"}, {25, "  "}};
    // Maker and model both begin with NIKON; the object is looked up below as "NIKON D70", without
    // the maker in front.
    second.make = "NIKON CORPORATION";
    second.model = "NIKON D70";
    CameraMeta first;
    first.iptc.push_back({25, QByteArray(60, 'k')});
    WriteCamera(QStringLiteral("IMG_0001.JPG"), first, QSize(48, 32));
    WriteCamera(QStringLiteral("IMG_0002.jpg"), second, QSize(40, 40));
    // Keyword 5 exists before the run, so it is linked to both pictures but not announced as
    // added.
    AddKeyword(5, QStringLiteral("Urlaub"));
    CImageImportInput input = Input({QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.jpg")});
    input.defaultKeywords = {5};
    input.title = QStringLiteral("Ferien");
    // The line break at the end matters: the file's own description follows this text directly,
    // with no other separator.
    input.description = QStringLiteral("Text\r\n");
    input.dateNote = QStringLiteral("Herbst");
    input.online = true;

    const COpImageImport::CResult result = Run(input);

    EXPECT_EQ(result.imported, 2);
    EXPECT_TRUE(result.report.isEmpty()) << result.report.join(QString()).toStdString();
    EXPECT_EQ(result.importedFiles,
              QStringList({QStringLiteral("IMG_0001.JPG"), QStringLiteral("IMG_0002.jpg")}));
    const auto picture = Picture(QStringLiteral("IMG_0001"));
    T_ODate taken;
    taken.Set(2017, 10, 27);
    EXPECT_EQ(picture->BI_Date, taken.GetDayNumber());
    // Seconds since midnight: 10 × 3600 + 19 × 60 + 54 = 37194.
    EXPECT_EQ(picture->BI_Time, 37194);  // 10:19:54 with its seconds
    // Without a medium the row holds the full path of the source file and medium 0.
    EXPECT_EQ(picture->BI_DigiFilePict, m_folder + QStringLiteral("/IMG_0001.JPG"));
    EXPECT_EQ(picture->BI_DigiMedium, 0);
    EXPECT_EQ(picture->BI_DigiPixBreite, 48);
    EXPECT_EQ(picture->BI_DigiPixHoehe, 32);
    // The format follows the sides: 2 for wider than high as here, 1 for the square 40 × 40 file,
    // 0 for higher than wide.
    EXPECT_EQ(picture->BI_Format, 2);
    EXPECT_EQ(picture->BI_ISO, 200);
    EXPECT_EQ(picture->BI_Brennweite, 51);
    EXPECT_DOUBLE_EQ(picture->BI_Blende, 5.6);
    EXPECT_DOUBLE_EQ(picture->BI_Verschlusszeit, 250);
    // The title of the input comes first, then a blank and the title from the file.
    EXPECT_EQ(picture->BI_Title, QStringLiteral("Ferien Seeblick"));
    EXPECT_EQ(picture->BI_Beschreibung, QStringLiteral("Text\r\nAbend am See"));
    EXPECT_EQ(picture->BI_Ort2, QStringLiteral("Zürich"));
    EXPECT_EQ(picture->BI_Creator, QStringLiteral("Anna Muster"));
    EXPECT_EQ(picture->BI_CopyrightInfo, QStringLiteral("(c) Anna"));
    EXPECT_EQ(picture->BI_Datum, QStringLiteral("Herbst"));
    EXPECT_TRUE(picture->BI_DigiOnlineDB);
    EXPECT_TRUE(picture->BI_ImportNew);

    CRecObject objects(m_db);
    objects.Open();
    ASSERT_TRUE(objects.FindNameType(QStringLiteral("Acme Z7"), 4));
    EXPECT_EQ(picture->BI_Kamera, objects.OB_Nummer);
    ASSERT_TRUE(objects.FindNameType(QStringLiteral("Schweiz"), 18));
    // The next search moves the same record on to another row, so the country's number is copied
    // first. It is needed again as the parent of the state.
    const int country = objects.OB_Nummer;
    EXPECT_EQ(picture->BI_Country, country);
    ASSERT_TRUE(objects.FindNameType(QStringLiteral("Zürich"), 19));
    EXPECT_EQ(objects.OB_Parent, country);
    EXPECT_EQ(picture->BI_State, objects.OB_Nummer);
    EXPECT_TRUE(objects.FindNameType(QStringLiteral("NIKON D70"), 4));
    EXPECT_EQ(Picture(QStringLiteral("IMG_0002"))->BI_Format, 1);

    // The long keyword is stored once, cut to 50; a blank one is skipped.
    EXPECT_EQ(
        CountOf(
            QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Name = '%1'").arg(QString(50, u'k'))),
        1);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort")), 4);  // Urlaub, Berge, See, k…
    // Four links: the default keyword 5, then Berge, See and the shortened one from the file. The
    // second picture has three, as its list lacks Berge and its blank entry is skipped.
    EXPECT_EQ(LinksOf(picture->BI_Nr).size(), 4);
    EXPECT_TRUE(LinksOf(picture->BI_Nr).contains(QStringLiteral("5:0")));
    EXPECT_EQ(LinksOf(Picture(QStringLiteral("IMG_0002"))->BI_Nr).size(), 3);

    EXPECT_TRUE(QFileInfo(ThumbnailFilePath(m_thumbFolder, picture->BI_Nr)).isFile());
    // Berge, See and the shortened keyword are announced once each, although two of them occur in
    // both files.
    EXPECT_EQ(m_hub.CountOf(UM_KEYWORD_ADDED_ALL), 3);
    // Camera, program, country and state of the first file, the second camera.
    EXPECT_EQ(m_hub.CountOf(UM_RELOAD_PICTURE_PAGES), 5);
    // The run posts a single message for its two pictures, not one for each.
    ASSERT_EQ(m_hub.posted.size(), 1U);
    EXPECT_EQ(m_hub.posted[0].message, UM_SHOW_NEW_PICTURES);
}

// The three files take 7, 8 and 9 in input order. The missing file uses up 8 without getting a
// row, so the result hands back 10 as the next number.
TEST_F(ImageImportRun, RunningNumbersArePaddedAndUsedUpByFailingFiles) {
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("c.jpg"));
    CImageImportInput input =
        Input({QStringLiteral("a.jpg"), QStringLiteral("gone.jpg"), QStringLiteral("c.jpg")});
    input.numbering = CImageImportInput::kRunningNumber;
    input.nextNumber = QStringLiteral("7");
    input.prefix = QStringLiteral("X");

    const COpImageImport::CResult result = Run(input);

    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.runningNumber, 10);
    EXPECT_EQ(result.report, QStringList({Line("gone.jpg: Datei konnte nicht kopiert werden.")}));
    // The returned record is dropped on purpose: the lookup itself fails the test when the number
    // does not exist.
    Picture(QStringLiteral("X000007"));
    Picture(QStringLiteral("X000009"));
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 2);
}

// Numbers clash whatever their letter case and extension, and also within one run: a.TIF is
// refused because A.JPG has just taken A. The message shows the number in capitals.
TEST_F(ImageImportRun, BadNumbersAreReportedAndGetNoRow) {
    WriteCamera(QStringLiteral("A.JPG"));
    WriteCamera(QStringLiteral("a.TIF"));
    WriteCamera(QStringLiteral(".x.jpg"));
    WriteCamera(QStringLiteral("B.jpg"));
    const COpImageImport::CResult result = Run(Input({QStringLiteral("A.JPG"), QStringLiteral("a.TIF"),
                                                      QStringLiteral(".x.jpg"), QStringLiteral("B.jpg")}));
    EXPECT_EQ(result.imported, 2);
    // Both refusals appear in input order, and B.jpg behind them is still imported.
    EXPECT_EQ(result.report, QStringList({Line("a.TIF: Bildnummer A existiert bereits."),
                                          Line(".x.jpg: Ungültige Bildnummer.")}));
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 2);
    // A refused file keeps the camera object its metadata made.
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt WHERE OB_Typ = 4")), 1);
}

// A second run over the same card refuses the files whose numbers the archive holds before it reads them:
// what they hold now makes no object, and only the new file is read.
TEST_F(ImageImportRun, ASecondRunRefusesKnownNumbersBeforeReadingTheFiles) {
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("b.jpg"));
    // An ASSERT, since the rest of the test means nothing unless both numbers are already in the
    // archive.
    ASSERT_EQ(Run(Input({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")})).imported, 2);
    CameraMeta other;
    other.make = "Zweite";
    other.model = "Kamera Z2";
    // The same name now holds another camera. If the run read the file before refusing it, an
    // object for this camera would appear.
    WriteCamera(QStringLiteral("a.jpg"), other);
    CameraMeta third;
    third.make = "Dritte";
    third.model = "Kamera Z3";
    WriteCamera(QStringLiteral("c.jpg"), third);

    const COpImageImport::CResult result =
        Run(Input({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")}));

    EXPECT_EQ(result.imported, 1);
    EXPECT_EQ(result.report, QStringList({Line("a.jpg: Bildnummer A existiert bereits."),
                                          Line("b.jpg: Bildnummer B existiert bereits.")}));
    // The Dritte count of 1 shows that such an object name does begin with the maker, so the 0
    // here is not just a pattern that can never match.
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt WHERE OB_Name LIKE 'Zweite%'")), 0);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Objekt WHERE OB_Name LIKE 'Dritte%'")), 1);
    // Three thumbnails: two from the first run and one from the second. A temporary file left in
    // the folder would raise the count.
    EXPECT_EQ(QDir(m_thumbFolder).entryList(QDir::Files).size(), 3);
}

// Covers the three states of the target: no file of that name, one with the same bytes, and one
// with other bytes. The first two are imported; the last is reported and gets no row.
TEST_F(ImageImportRun, CopiesIntoTheMediumAndRefusesAClashingFile) {
    AddMedium(1, m_mediumFolder);
    WriteCamera(QStringLiteral("new.jpg"));
    const QString same = WriteCamera(QStringLiteral("same.jpg"));
    // The medium already holds an identical copy, so this file counts as copied and its picture is
    // imported.
    WriteFile(m_mediumFolder + QStringLiteral("/same.jpg"), ReadFile(same));
    WriteCamera(QStringLiteral("clash.jpg"));
    WriteFile(m_mediumFolder + QStringLiteral("/clash.jpg"), "another picture");
    CImageImportInput input =
        Input({QStringLiteral("new.jpg"), QStringLiteral("same.jpg"), QStringLiteral("clash.jpg")});
    input.medium = 1;

    const COpImageImport::CResult result = Run(input);

    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(result.report, QStringList({Line("clash.jpg: Datei konnte nicht kopiert werden.")}));
    const auto copied = Picture(QStringLiteral("new"));
    // With a medium the row stores the path relative to the medium's folder, here just the file
    // name.
    EXPECT_EQ(copied->BI_DigiFilePict, QStringLiteral("new.jpg"));
    EXPECT_EQ(copied->BI_DigiMedium, 1);
    EXPECT_EQ(ReadFile(m_mediumFolder + QStringLiteral("/new.jpg")),
              ReadFile(m_folder + QStringLiteral("/new.jpg")));
    EXPECT_EQ(Picture(QStringLiteral("same"))->BI_DigiFilePict, QStringLiteral("same.jpg"));
    // The file that was there first must survive the refused copy unchanged.
    EXPECT_EQ(ReadFile(m_mediumFolder + QStringLiteral("/clash.jpg")), QByteArray("another picture"));
}

// A copy that fails (here: the disk is full) names the file and the system's reason.
TEST_F(ImageImportRun, AFailedCopyNamesItsReason) {
    AddMedium(1, m_mediumFolder);
    WriteCamera(QStringLiteral("new.jpg"));
    CImageImportInput input = Input({QStringLiteral("new.jpg")});
    input.medium = 1;

    COpImageImport::CResult result;
    int failure = 0;
    {
        // The disk counts as full as long as this object lives. The inner block ends that state
        // before the results are examined.
        const CFullDisk full;
        result = Run(input);
        // The same write of the same file, for the system's reason.
        EXPECT_NE(CopyNewFile(m_folder + QStringLiteral("/new.jpg"),
                              m_mediumFolder + QStringLiteral("/probe.jpg"), &failure),
                  ECopyResult::kDone);
    }
    // Without an error number from the probe there would be no reason to compare the report with.
    ASSERT_NE(failure, 0);
    const QString reason = SystemReason(failure);
    // The report must not carry the system's English text for a full disk, so the comparison below
    // cannot pass with an untranslated reason.
    EXPECT_FALSE(reason.contains(QStringLiteral("No space")));
    EXPECT_EQ(result.imported, 0);
    EXPECT_EQ(result.report, QStringList({QStringLiteral("new.jpg: Datei konnte nicht kopiert werden: ") +
                                          reason + QStringLiteral("\r\n")}));
    // The failed copy must not leave a partial file under the final name.
    EXPECT_FALSE(QFileInfo::exists(m_mediumFolder + QStringLiteral("/new.jpg")));
}

// The next import removes the thumbnails a killed run left (those of a process that no longer lives) and
// keeps those of a living one.
TEST_F(ImageImportRun, LeftoversOfAKilledRunGo) {
    WriteCamera(QStringLiteral("new.jpg"));
    QProcess killed;
    killed.start(QStringLiteral("true"), {});
    ASSERT_TRUE(killed.waitForStarted());
    // The id must be read while the process is held as running, because QProcess returns 0 once it
    // has finished.
    const qint64 dead = killed.processId();
    // Waiting also collects the ended child; until then its id would still be taken in the
    // system's process table.
    ASSERT_TRUE(killed.waitForFinished());
    // The names carry the id of the process that wrote them. The second one has a further suffix
    // after .jpg and must be recognised as well.
    const QStringList deadFiles = {QStringLiteral("~import-%1-0.jpg").arg(dead),
                                   QStringLiteral("~import-%1-1.jpg.tmp5e2a").arg(dead)};
    // The parent process is certain to be another one than the process running this import, and it
    // is alive, so its file has to stay.
    const QString living = QStringLiteral("~import-%1-0.jpg").arg(getppid());
    for (const QString& file : deadFiles + QStringList{living}) WriteFile(m_thumbFolder + u'/' + file, "x");

    EXPECT_EQ(Run(Input({QStringLiteral("new.jpg")})).imported, 1);

    for (const QString& file : deadFiles)
        EXPECT_FALSE(QFileInfo::exists(m_thumbFolder + u'/' + file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(m_thumbFolder + u'/' + living));
}

TEST_F(ImageImportRun, FilesKeptInPlaceStoreTheirPathBelowTheMedium) {
    // Cuts the last part off the source folder, so the medium is the folder above: with
    // /tmp/t/card it becomes /tmp/t, and the stored path starts with card/.
    AddMedium(1, m_folder.section(u'/', 0, -2));
    WriteCamera(QStringLiteral("IMG_7.jpg"));
    CImageImportInput input = Input({QStringLiteral("IMG_7.jpg")});
    input.medium = 1;
    input.fileOperation = CImageImportInput::kKeepInPlace;
    ASSERT_EQ(Run(input).imported, 1);
    EXPECT_EQ(Picture(QStringLiteral("IMG_7"))->BI_DigiFilePict, QStringLiteral("card/IMG_7.jpg"));
}

TEST_F(ImageImportRun, AnUnreadableFileGetsItsRowWithoutMetadata) {
    WriteCamera(QStringLiteral("good.jpg"), CameraMeta(), QSize(64, 16));
    WriteBytes(QStringLiteral("bad.jpg"), "no picture at all");
    WriteBytes(QStringLiteral("empty.jpg"), QByteArray());
    CImageImportInput input =
        Input({QStringLiteral("good.jpg"), QStringLiteral("bad.jpg"), QStringLiteral("empty.jpg")});
    input.files[0].rotation = 5;  // +90° then +180° twice: one quarter turn

    const COpImageImport::CResult result = Run(input);
    ASSERT_EQ(result.imported, 3);
    // The user learns which files hold no picture the program can read.
    EXPECT_EQ(
        result.report,
        QStringList({Line("bad.jpg: kein lesbares Bild; das Bild wurde ohne Angaben aus der Datei und ohne "
                          "Vorschaubild aufgenommen."),
                     Line("empty.jpg: kein lesbares Bild; das Bild wurde ohne Angaben aus der Datei und ohne "
                          "Vorschaubild aufgenommen.")}));

    const auto good = Picture(QStringLiteral("good"));
    // Five quarter turns modulo 4 leave one, so the 64 × 16 picture is stored as 16 × 64 and its
    // format becomes 0, higher than wide.
    EXPECT_EQ(good->BI_DigiRotate, 1);
    EXPECT_EQ(good->BI_DigiPixBreite, 16);
    EXPECT_EQ(good->BI_DigiPixHoehe, 64);
    EXPECT_EQ(good->BI_Format, 0);
    const auto bad = Picture(QStringLiteral("bad"));
    // Size, camera and date are -1 when the file yields nothing, while the format still gets the
    // value 2.
    EXPECT_EQ(bad->BI_DigiPixBreite, -1);
    EXPECT_EQ(bad->BI_DigiPixHoehe, -1);
    EXPECT_EQ(bad->BI_Format, 2);
    EXPECT_EQ(bad->BI_Kamera, -1);
    EXPECT_EQ(bad->BI_Date, -1);
    // An empty file is treated like one with unreadable content: its row exists too.
    Picture(QStringLiteral("empty"));
}

// Texts a camera writes into every picture are not descriptions; a real one in the other block still counts.
TEST_F(ImageImportRun, CameraFillerTextsLeaveTheDescriptionEmpty) {
    const struct {
        const char* name;
        QByteArray exif;
        QByteArray caption;  // empty: no IPTC caption
        const char* description;
    } cases[] = {
        {"olympus", "OLYMPUS DIGITAL CAMERA", "", ""},
        {"konica", "KONICA MINOLTA DIGITAL CAMERA         ", "", ""},
        {"blanks", "                               ", "", ""},
        {"both", "SONY DSC", "   ", ""},
        {"exifcounts", "Abend am See", "OLYMPUS DIGITAL CAMERA", "Abend am See"},
        {"captioncounts", "OLYMPUS DIGITAL CAMERA", "Hafen", "Hafen"},
    };
    QStringList names;
    for (const auto& c : cases) {
        CameraMeta meta;
        meta.description = c.exif;
        // Replaces the entries a CameraMeta starts with, so a caption is present only where the
        // case supplies one.
        meta.iptc = {{5, "Seeblick"}};
        // Tests for no bytes at all, not for blanks: the three spaces of the case "both" are
        // written as a caption, and the run has to pass over them.
        if (!c.caption.isEmpty()) meta.iptc.push_back({120, c.caption});
        names << QString::fromUtf8(c.name) + QStringLiteral(".jpg");
        WriteCamera(names.back(), meta);
    }
    ASSERT_EQ(Run(Input(names)).imported, static_cast<int>(std::size(cases)));
    for (const auto& c : cases)
        EXPECT_EQ(Picture(QString::fromUtf8(c.name))->BI_Beschreibung, QString::fromUtf8(c.description))
            << c.name;
}

// A scan past Qt's own default memory limit gets its thumbnail; a file whose header claims more than
// the program reads becomes a picture without one, and the report says why.
TEST_F(ImageImportRun, ALargeScanGetsItsThumbnailAndAPictureTooLargeIsReported) {
    // Four bytes for each of 36 million pixels.
    QImage scan(6000, 6000, QImage::Format_RGB32);  // 144 MB decoded
    scan.fill(QColor(30, 90, 160));
    ASSERT_TRUE(scan.save(m_folder + QStringLiteral("/scan.png"), "PNG", 0));
    // Frees the pixels before the import decodes the same picture again, so the two do not occupy
    // memory together.
    scan = QImage();
    // The header claims 20000 × 20000 pixels but only 64 bytes follow. At 4 bytes a pixel that is
    // 1,600,000,000 bytes, or 1526 MB of 1,048,576 bytes each, which is the figure in the report.
    WriteBytes(QStringLiteral("forged.ppm"), QByteArray("P6\n20000 20000\n255\n") + QByteArray(64, 'x'));

    const COpImageImport::CResult result =
        Run(Input({QStringLiteral("scan.png"), QStringLiteral("forged.ppm")}));
    ASSERT_EQ(result.imported, 2);
    EXPECT_TRUE(QFileInfo(ThumbnailFilePath(m_thumbFolder, Picture(QStringLiteral("scan"))->BI_Nr)).isFile());
    EXPECT_FALSE(
        QFileInfo(ThumbnailFilePath(m_thumbFolder, Picture(QStringLiteral("forged"))->BI_Nr)).exists());
    EXPECT_EQ(result.report,
              QStringList({Line("forged.ppm: Kein Vorschaubild: Bild zu gross: 20000 × 20000 Bildpunkte "
                                "brauchen 1526 MB Speicher, gelesen werden Bilder bis 1024 MB.")}));
}

TEST_F(ImageImportRun, ADatabaseErrorRollsBackOnlyThatFile) {
    AddMedium(1, m_mediumFolder);
    CameraMeta own;
    // Only c.jpg brings this keyword, so finding it later would mean that the rollback had missed
    // it. It also replaces the file's other entries.
    own.iptc = {{25, "Nur hier"}};
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("b.jpg"));
    WriteCamera(QStringLiteral("c.jpg"), own);
    WriteCamera(QStringLiteral("d.jpg"));
    // The trigger makes the database itself refuse the row of c. By then the run may have added
    // keywords and copied the file, and both must be undone.
    ExecSql(*m_connection,
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_Bild WHEN NEW.BI_Nummer = 'c' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    CImageImportInput input = Input(
        {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg"), QStringLiteral("d.jpg")});
    input.medium = 1;

    const COpImageImport::CResult result = Run(input);

    EXPECT_EQ(result.imported, 3);
    ASSERT_EQ(result.report.size(), 1);
    // Only the start and end are compared, because the text between them comes from the database.
    EXPECT_TRUE(result.report[0].startsWith(QStringLiteral("c.jpg / DAO: ")))
        << result.report[0].toStdString();
    EXPECT_TRUE(result.report[0].endsWith(QStringLiteral(".\r\n")));
    // The copy on the medium goes along with the row; d.jpg below shows that the run carries on
    // after the error.
    EXPECT_FALSE(QFileInfo::exists(m_mediumFolder + QStringLiteral("/c.jpg")));
    EXPECT_TRUE(QFileInfo::exists(m_mediumFolder + QStringLiteral("/d.jpg")));
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Stichwort WHERE ST_Name = 'Nur hier'")), 0);
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 3);
    EXPECT_EQ(m_hub.CountOf(UM_KEYWORD_ADDED_ALL), 2);  // Berge and See, not the rolled-back one
}

TEST_F(ImageImportRun, CancelKeepsTheFilesDoneAndReportsIt) {
    QStringList names;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"}) {
        names << QString::fromUtf8(name);
        WriteCamera(names.last());
    }
    int steps = 0;
    // The step is called after a file is done, and returning true cancels. The third call does so,
    // hence three pictures stay and the last two files get no row.
    const COpImageImport::CResult result = Run(Input(names), [&] { return ++steps == 3; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(result.report,
              QStringList(
                  {Line("Der Import wurde vom Benutzer abgebrochen. Bereits importierte Bilder verbleiben in "
                        "der Datenbank.")}));
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 3);
}

// The stored rotation counts quarter turns clockwise, and an odd count swaps width and height:
// orientation 6 turns 48 × 32 into 32 × 48 and so the format from 2 into 0. The flip is kept apart
// from the rotation and leaves the size alone.
TEST_F(ImageImportRun, CameraFilesStandUprightUnlessTheUserTurnedThem) {
    const struct {
        int orientation;
        // Quarter turns made by the user. 0 leaves the choice to the file's orientation; any other
        // value in the table overrules it, even 4, which ends at rotation 0.
        int counter;
        int rotate;
        int flip;
        int width;
        int height;
        int format;
    } cases[] = {
        {1, 0, 0, 0, 48, 32, 2},  // upright
        {6, 0, 1, 0, 32, 48, 0},  // turned a quarter clockwise
        {8, 0, 3, 0, 32, 48, 0},  // a quarter anticlockwise
        {3, 0, 2, 0, 48, 32, 2},  // upside down
        {2, 0, 0, 1, 48, 32, 2},  // mirrored
        {5, 0, 1, 1, 32, 48, 0},  // transposed
        {6, 2, 2, 0, 48, 32, 2},  // the user's turn wins
        {6, 4, 0, 0, 48, 32, 2},  // turned round by the user: as it stands
    };
    QStringList names;
    for (size_t i = 0; i < std::size(cases); ++i) {
        CameraMeta meta;
        meta.orientation = cases[i].orientation;
        // The index becomes part of the picture number, so the row of case 3 is found later as o3.
        names << QStringLiteral("o%1.jpg").arg(i);
        WriteCamera(names.last(), meta, QSize(48, 32));
    }
    CImageImportInput input = Input(names);
    // Works because Input lists the files in the order of the names, which is the order of the
    // cases.
    for (size_t i = 0; i < std::size(cases); ++i) input.files[i].rotation = cases[i].counter;

    ASSERT_EQ(Run(input).imported, static_cast<int>(std::size(cases)));

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", counter " << c.counter);
        const auto picture = Picture(QStringLiteral("o%1").arg(i));
        EXPECT_EQ(picture->BI_DigiRotate, c.rotate);
        EXPECT_EQ(picture->BI_DigiFlip, c.flip);
        EXPECT_EQ(picture->BI_DigiPixBreite, c.width);
        EXPECT_EQ(picture->BI_DigiPixHoehe, c.height);
        EXPECT_EQ(picture->BI_Format, c.format);
    }
    // Without the automatic format the code stays "Quer" whatever the orientation.
    m_digital.SetAutoFormat(0);
    CameraMeta sideways;
    sideways.orientation = 6;
    WriteCamera(QStringLiteral("plain.jpg"), sideways, QSize(48, 32));
    ASSERT_EQ(Run(Input({QStringLiteral("plain.jpg")})).imported, 1);
    EXPECT_EQ(Picture(QStringLiteral("plain"))->BI_Format, 2);
    // The switch affects the format alone: the quarter turn is still taken from the file and
    // stored.
    EXPECT_EQ(Picture(QStringLiteral("plain"))->BI_DigiRotate, 1);
}

// With kXmpKeywords off the files' own keywords stay out, so the links compared below come only
// from the tree entry and the defaults.
TEST_F(ImageImportRun, KeywordTreeEntriesLinkTheirKeywordsAndLeaveDefaultsDirect) {
    // Keywords 1 Tiere, 2 Vögel, 3 Reise; the tree Tiere > Vögel and Reise at the top.
    m_exif.Set(COptionExif::kXmpKeywords, 0);
    AddKeyword(1, QStringLiteral("Tiere"));
    AddKeyword(2, QStringLiteral("Vögel"));
    AddKeyword(3, QStringLiteral("Reise"));
    const QString node = QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort, KT_Name) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    ExecSql(*m_connection, node, {1, 0, 1, 1, 1, QStringLiteral("Tiere")});
    // The second value is the parent: entry 2 hangs below entry 1, which is how choosing Vögel
    // brings in Tiere.
    ExecSql(*m_connection, node, {2, 1, 2, 2, 2, QStringLiteral("Vögel")});
    ExecSql(*m_connection, node, {3, 0, 1, 3, 3, QStringLiteral("Reise")});
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("b.jpg"));
    CImageImportInput input = Input({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    // Keyword 2 is reached twice, through this entry and as a default. It must end up as one link,
    // and the direct kind wins.
    input.treeNodes = {2};
    input.defaultKeywords = {2, 3};

    ASSERT_EQ(Run(input).imported, 2);

    for (const char* number : {"a", "b"}) {
        const int nr = Picture(QString::fromLatin1(number))->BI_Nr;
        SCOPED_TRACE(number);
        // Vögel and Reise chosen by the user stay direct links; Tiere comes from the entry's branch.
        EXPECT_EQ(LinksOf(nr),
                  QStringList({QStringLiteral("1:1"), QStringLiteral("2:0"), QStringLiteral("3:0")}));
        // One tree link for each picture. The total of 2 at the end rules out further rows, such
        // as one for the parent entry.
        EXPECT_EQ(
            CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = %1 "
                                   "AND LBST_NrContent = 2")
                        .arg(nr)),
            1);
    }
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildStichwortTree")), 2);
}

// Calls Run again on the same object from inside its own step callback. The inner calls must come
// back at once as refused, without disturbing the outer run.
TEST_F(ImageImportRun, ASecondRunIsRefusedWhileOneGoes) {
    WriteCamera(QStringLiteral("a.jpg"));
    WriteCamera(QStringLiteral("b.jpg"));
    WriteCamera(QStringLiteral("c.jpg"));
    COpImageImport run(m_db, Options());
    std::vector<COpImageImport::CResult> inner;
    // The step pumps messages: a second press of the button comes in there.
    run.SetStepCallback([&] {
        // The step comes once per file, so two inner results are gathered, both for a file that
        // the outer run does not contain.
        inner.push_back(run.Run(Input({QStringLiteral("c.jpg")})));
        return false;
    });
    const COpImageImport::CResult outer = run.Run(Input({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));

    EXPECT_FALSE(outer.refused);
    EXPECT_EQ(outer.imported, 2);
    ASSERT_EQ(inner.size(), 2U);
    for (const COpImageImport::CResult& refused : inner) {
        // A refusal shows in its flag alone: the report stays empty, so a caller has to look at
        // the flag.
        EXPECT_TRUE(refused.refused);
        EXPECT_EQ(refused.imported, 0);
        EXPECT_TRUE(refused.report.isEmpty());
    }
    EXPECT_EQ(CountOf(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 2);
    // Once ended, the operation runs again.
    run.SetStepCallback({});
    // The callback is cleared first, since it would call Run again from within this run. That c is
    // imported now also shows that the refused calls did not take its number.
    EXPECT_EQ(run.Run(Input({QStringLiteral("c.jpg")})).imported, 1);
}

// The counterpart to the post checked after a successful import: a run whose only file is missing
// must not announce new pictures.
TEST_F(ImageImportRun, NothingImportedPostsNothing) {
    const COpImageImport::CResult result = Run(Input({QStringLiteral("gone.jpg")}));
    EXPECT_EQ(result.imported, 0);
    EXPECT_TRUE(m_hub.posted.empty());
}

}  // namespace
}  // namespace zv::test
