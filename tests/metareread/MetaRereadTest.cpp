// The re-read run on a fixture archive: each item's column and log line, the objects and keywords it
// finds or adds, the decisions on descriptions, countries and states, cancel and errors.
#include <QImage>

#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "COpMetaReread.h"
#include "CSqliteDatabase.h"
#include "MetaRereadFixture.h"
#include "PictureFileOrientation.h"
#include "T_ODate.h"
#include "UserMessages.h"

namespace zv::test {
namespace {

// Item numbers as the dialog stores them. Tests below use 2 for the camera, 3 for the focal
// length, 6 for size and format and 7 for ISO; among the IPTC items 2 is the description, 3 the
// keywords, 6 the country and 7 the state.
const QList<int> kAllExif{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
const QList<int> kAllIptc{0, 1, 2, 3, 4, 5, 6, 7};

class MetaRereadTest : public MetaRereadFixture {};

TEST_F(MetaRereadTest, EveryExifItemWritesItsColumn) {
    AddPicture(1, WriteCamera("camera.jpg", CameraMeta()));
    EXPECT_EQ(Run({1}, kAllExif, {}), QStringList());
    const auto picture = Picture(1);
    T_ODate day;
    day.Set(2017, 10, 27);
    EXPECT_EQ(picture->BI_Date, day.GetDayNumber());
    // 10 * 3600 + 19 * 60 = 37140.
    EXPECT_EQ(picture->BI_Time, 37140);  // 10:19, seconds of the day
    EXPECT_EQ(picture->BI_Kamera, FindObject(4, "Acme Z7").nr);
    // FindObject gives 0 for a missing object, so the comparison above would also hold for a
    // column of 0. This line rules that out.
    EXPECT_GT(picture->BI_Kamera, 0);
    EXPECT_EQ(picture->BI_Brennweite, 51);  // 50.5 mm
    EXPECT_DOUBLE_EQ(picture->BI_Verschlusszeit, 250);
    EXPECT_DOUBLE_EQ(picture->BI_Blende, 5.6);
    EXPECT_EQ(picture->BI_DigiPixBreite, 64);
    EXPECT_EQ(picture->BI_DigiPixHoehe, 48);
    // 64 / 48 is about 1.33, a landscape picture not wider than 1.6 to 1, which is format 2.
    EXPECT_EQ(picture->BI_Format, 2);
    EXPECT_EQ(picture->BI_ISO, 200);
    EXPECT_NEAR(picture->BI_Korrektur, -0.7, 1e-12);
    EXPECT_EQ(picture->BI_PrgBelichtung, FindObject(11, "Aperture priority").nr);
    EXPECT_NEAR(picture->BI_PlaceCoordY, 48.141666666666666, 1e-12);
    EXPECT_NEAR(picture->BI_PlaceCoordX, 11.57, 1e-12);
    // The height keeps its sign.
    EXPECT_DOUBLE_EQ(picture->BI_PlaceHeight, -123.4);
    // Two objects were added: the picture pages reload their lists.
    EXPECT_EQ(m_hub.CountOf(UM_RELOAD_PICTURE_PAGES), 2);
    // A second run finds the objects it added.
    Run({1}, kAllExif, {});
    // The count is unchanged, because the camera and the exposure program are found by name and
    // type and not added again.
    EXPECT_EQ(m_hub.CountOf(UM_RELOAD_PICTURE_PAGES), 2);
}

TEST_F(MetaRereadTest, MissingValuesAreLoggedAndLeaveTheirColumns) {
    // A valid JPEG without metadata segments: the file can be read, but each metadata item has
    // nothing to take.
    AddPicture(1, WriteBytes("plain.jpg", JpegWithSegments(TestPixels(30, 20), {})));
    {
        // Gives the columns values a user could have typed, so the test can tell a kept value from
        // one that was cleared. The block closes this record before the run opens its own.
        CRecBild picture(m_db);
        picture.Open();
        ASSERT_TRUE(picture.SeekNr(1));
        picture.Edit();
        picture.BI_Time = 600;
        picture.BI_ISO = 64;
        picture.BI_Country = 5;
        picture.BI_State = 6;
        picture.BI_Ort2 = "Bern";
        picture.BI_Beschreibung = "Alt";
        picture.Update();
    }
    const QStringList log = Run({1}, kAllExif, kAllIptc);
    // Date and time are separate items with the same message, so it appears twice. Size (EXIF item
    // 6) and keywords (IPTC item 3) log nothing. That makes 12 lines from 13 EXIF items and 7 from
    // 8 IPTC items, in item order.
    EXPECT_EQ(log,
              (QStringList{
                  "P-1: EXIF-Datum/Zeit nicht vorhanden.", "P-1: EXIF-Datum/Zeit nicht vorhanden.",
                  "P-1: EXIF-Kamera nicht vorhanden.", "P-1: EXIF-Brennweite nicht vorhanden.",
                  "P-1: EXIF-Verschlusszeit nicht vorhanden.", "P-1: EXIF-Blende nicht vorhanden.",
                  "P-1: EXIF-ISO nicht vorhanden.", "P-1: Belichtungskorrektur nicht vorhanden.",
                  "P-1: Belichtungsprogramm nicht vorhanden.", "P-1: GPS-Breitengrad nicht vorhanden.",
                  "P-1: GPS-Längengrad nicht vorhanden.", "P-1: GPS-Höhe nicht vorhanden.",
                  "P-1: XMP-/IPTC-Ort nicht vorhanden.", "P-1: XMP-/IPTC-Titel nicht vorhanden.",
                  "P-1: XMP-/IPTC-Beschreibung nicht vorhanden.", "P-1: XMP-/IPTC-Fotograf nicht vorhanden.",
                  "P-1: XMP-/IPTC-Copyright nicht vorhanden.", "P-1: XMP-/IPTC-Land nicht vorhanden.",
                  "P-1: XMP-/IPTC-Kanton, Bundesland nicht vorhanden."}));
    const auto picture = Picture(1);
    EXPECT_EQ(picture->BI_Time, 600);
    EXPECT_EQ(picture->BI_ISO, 64);
    EXPECT_EQ(picture->BI_Country, 5);  // typed by hand, kept
    EXPECT_EQ(picture->BI_State, 6);
    EXPECT_EQ(picture->BI_Ort2, "Bern");
    EXPECT_EQ(picture->BI_Beschreibung, "Alt");
    // The date was not filled above, so it keeps the unset value -1.
    EXPECT_EQ(picture->BI_Date, -1);
    // Size and format come from the file whatever it holds.
    EXPECT_EQ(picture->BI_DigiPixBreite, 30);
    // 30 / 20 = 1.5 is landscape within the 1.6 limit.
    EXPECT_EQ(picture->BI_Format, 2);
}

TEST_F(MetaRereadTest, IptcItemsWriteTheirColumnsAndKeywords) {
    AddPicture(1, WriteCamera("camera.jpg", CameraMeta()));
    EXPECT_EQ(Run({1}, {}, kAllIptc), QStringList());
    const auto picture = Picture(1);
    EXPECT_EQ(picture->BI_Ort2, QString::fromUtf8("Zürich"));
    EXPECT_EQ(picture->BI_Title, "Seeblick");
    EXPECT_EQ(picture->BI_Beschreibung, "Abend am See");
    EXPECT_EQ(picture->BI_Creator, "Anna Muster");
    EXPECT_EQ(picture->BI_CopyrightInfo, "(c) Anna");
    const Object country = FindObject(18, "Schweiz");
    EXPECT_EQ(picture->BI_Country, country.nr);
    const Object state = FindObject(19, QString::fromUtf8("Zürich"));
    EXPECT_EQ(picture->BI_State, state.nr);
    // The state is attached to the country from the same file, so the country must be settled
    // before the state is stored.
    EXPECT_EQ(state.parent, country.nr);
    EXPECT_GT(FindKeyword("Berge"), 0);
    EXPECT_GT(FindKeyword("See"), 0);
    EXPECT_EQ(LinksOfPicture(1), 2);
    // One message for each new keyword, "Berge" and "See". A keyword that already exists would
    // send none.
    EXPECT_EQ(m_hub.CountOf(UM_KEYWORD_ADDED_ALL), 2);
}

// If the model starts with the first word of the make, the model alone is the name; otherwise make
// and model are joined with a blank. "ACME OPTICAL CORP" with "ACME Z7" gives "ACME Z7", but
// "Acme" with "Pro Z7" gives "Acme Pro Z7". The comparison respects case, so "acme" is put before
// "Acme Z7". An empty make still leaves its blank, and a tab is not treated as a blank.
TEST(MetaRereadNames, CameraNames) {
    const struct {
        const char* make;
        const char* model;
        const char* name;
    } cases[] = {{"Acme", "Acme Z7", "Acme Z7"},
                 {"ACME OPTICAL CORP", "ACME Z7", "ACME Z7"},
                 {"Acme", "Z7II", "Acme Z7II"},
                 {"Acme", "Pro Z7", "Acme Pro Z7"},
                 {"acme", "Acme Z7", "acme Acme Z7"},
                 {"", "Z7II", " Z7II"},
                 // Padding and inner runs of blanks are not part of the name.
                 {"RICOH       ", "RDC-5300", "RICOH RDC-5300"},
                 {"RICOH", "RDC   5300  ", "RICOH RDC 5300"},
                 {"  Acme  Optical ", "  Acme   Z7", "Acme Z7"},
                 {"Acme", "Z7\tII", "Acme Z7\tII"}};
    for (const auto& c : cases) {
        EXPECT_EQ(COpMetaReread::CameraName(c.make, c.model), c.name) << c.make << "/" << c.model;
    }
}

TEST_F(MetaRereadTest, CameraObjectsByName) {
    const struct {
        const char* make;  // null: absent
        const char* model;
        const char* object;
    } cases[] = {{"ACME OPTICAL CORP", "ACME Z7", "ACME Z7"},
                 {nullptr, "Z7II", "Z7II"},
                 {"acme", "Acme Z7", "acme Acme Z7"},
                 {"RICOH       ", "RDC-5300", "RICOH RDC-5300"}};
    int nr = 1;
    for (const auto& c : cases) {
        CameraMeta meta;
        // A file without a make gives "Z7II" with no leading blank, unlike CameraName with an
        // empty make. The run must therefore handle an absent make before it joins the names.
        meta.make = c.make ? QByteArray(c.make) : QByteArray();
        meta.model = c.model;
        AddPicture(nr, WriteCamera(QStringLiteral("c%1.jpg").arg(nr), meta));
        Run({nr}, {2}, {});
        EXPECT_EQ(Picture(nr)->BI_Kamera, FindObject(4, c.object).nr) << c.object;
        // Guards the line above against 0 on both sides when no object was added.
        EXPECT_GT(FindObject(4, c.object).nr, 0) << c.object;
        ++nr;
    }
}

TEST(MetaRereadNames, Formats) {
    // Height greater than width gives 0 however narrow the picture is, and equal sides give 1.
    // Landscape gives 2 up to a ratio of 1.6 and 3 beyond it, so 1600 x 1000 is still 2 and 1601 x
    // 1000 is 3.
    const struct {
        int width;
        int height;
        qint16 format;
    } cases[] = {{1600, 1000, 2}, {1601, 1000, 3}, {1000, 1000, 1}, {3000, 4000, 0}, {1000, 1601, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(COpMetaReread::PictureFormat(c.width, c.height), c.format) << c.width << "x" << c.height;
    }
}

TEST_F(MetaRereadTest, SizeFollowsTheStoredTurn) {
    // The stored turn counts quarter turns. An odd one swaps the sides, so 4000 x 3000 with turn 1
    // is stored as 3000 x 4000 in format 0. Turn 2 leaves the sides as they are. The format is
    // taken from the sides after the turn.
    const struct {
        QSize file;
        int rotate;
        int width;
        int height;
        int format;
    } cases[] = {{{4000, 3000}, 1, 3000, 4000, 0},
                 {{1600, 1000}, 0, 1600, 1000, 2},
                 {{1601, 1000}, 2, 1601, 1000, 3},
                 {{1000, 1000}, 3, 1000, 1000, 1}};
    int nr = 1;
    for (const auto& c : cases) {
        QImage image(c.file, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        AddPicture(nr, WriteBytes(QStringLiteral("s%1.jpg").arg(nr), JpegWithSegments(image, {})), 0,
                   c.rotate);
        // Only item 6 runs, and these files have no EXIF orientation, so the turn given to
        // AddPicture is the one that counts.
        Run({nr}, {6}, {});
        const auto picture = Picture(nr);
        EXPECT_EQ(picture->BI_DigiPixBreite, c.width) << nr;
        EXPECT_EQ(picture->BI_DigiPixHoehe, c.height) << nr;
        EXPECT_EQ(picture->BI_Format, c.format) << nr;
        ++nr;
    }
}

// A camera file (64 x 48 as stored) turned by its EXIF orientation: a picture not yet turned takes the turn
// that shows it upright, and the size and format as shown; a picture the user turned keeps the user's turn.
TEST_F(MetaRereadTest, CameraOrientationTurnsAPictureNotYetTurned) {
    // Orientation 6 on an unturned picture gives turn 1, so 64 x 48 becomes 48 x 64 and format 0.
    // Orientation 2 only mirrors, and 5 both turns and mirrors. With a stored turn of 2,
    // orientation 6 is ignored and the sides stay 64 x 48. Orientation 0 changes nothing, just
    // like 1.
    const struct {
        int orientation;
        int storedRotate;
        int rotate, flip, width, height, format;
    } cases[] = {
        {1, 0, 0, 0, 64, 48, 2}, {3, 0, 2, 0, 64, 48, 2}, {6, 0, 1, 0, 48, 64, 0}, {8, 0, 3, 0, 48, 64, 0},
        {2, 0, 0, 1, 64, 48, 2}, {5, 0, 1, 1, 48, 64, 0}, {6, 2, 2, 0, 64, 48, 2}, {0, 0, 0, 0, 64, 48, 2},
    };
    int nr = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(nr);
        CameraMeta meta;
        meta.orientation = c.orientation;
        AddPicture(nr, WriteCamera(QStringLiteral("o%1.jpg").arg(nr), meta), 0, c.storedRotate);
        Run({nr}, {6}, {});
        const auto picture = Picture(nr);
        EXPECT_EQ(picture->BI_DigiRotate, c.rotate);
        EXPECT_EQ(picture->BI_DigiFlip, c.flip);
        EXPECT_EQ(picture->BI_DigiPixBreite, c.width);
        EXPECT_EQ(picture->BI_DigiPixHoehe, c.height);
        EXPECT_EQ(picture->BI_Format, c.format);
        ++nr;
    }
}

// The step a new picture or an import takes: the turn and the format of the size as shown, and nothing when
// the file cannot be read.
TEST_F(MetaRereadTest, AFileGivesTurnAndFormatAsShown) {
    CameraMeta meta;
    meta.orientation = 8;
    const QString camera = WriteCamera(QStringLiteral("cam.jpg"), meta, QSize(60, 40));
    // The record is never opened, because TakeFileOrientation only sets fields in memory; storing
    // them is left to the caller.
    CRecBild picture(m_db);
    // Starts with a format the file cannot give, so the 0 below must come from the call:
    // orientation 8 shows 60 x 40 as 40 x 60.
    picture.BI_Format = 3;
    ASSERT_TRUE(TakeFileOrientation(picture, camera));
    EXPECT_EQ(picture.BI_DigiRotate, 3);
    EXPECT_EQ(picture.BI_Format, 0);

    CRecBild turned(m_db);
    // A mirrored picture counts as turned even with turn 0, so the camera's orientation is not
    // applied. The format then follows the sides as stored: 60 / 40 = 1.5 gives 2.
    turned.BI_DigiFlip = 1;
    ASSERT_TRUE(TakeFileOrientation(turned, camera));
    EXPECT_EQ(turned.BI_DigiRotate, 0);
    EXPECT_EQ(turned.BI_DigiFlip, 1);
    EXPECT_EQ(turned.BI_Format, 2);

    CRecBild broken(m_db);
    // Both failures, a file that is no image and a file that does not exist, must leave this value
    // alone.
    broken.BI_Format = 3;
    EXPECT_FALSE(TakeFileOrientation(broken, WriteBytes(QStringLiteral("bad.jpg"), "not an image")));
    EXPECT_FALSE(TakeFileOrientation(broken, m_folder + QStringLiteral("/missing.jpg")));
    EXPECT_EQ(broken.BI_Format, 3);
    EXPECT_EQ(broken.BI_DigiRotate, 0);
}

TEST_F(MetaRereadTest, FocalLengthRoundsHalfUp) {
    // The values are numerator and denominator. 505/10 = 50.5 becomes 51 and 504/10 = 50.4 becomes
    // 50. 35/1 needs no rounding.
    const struct {
        std::vector<std::int64_t> rational;
        int expected;
    } cases[] = {{{505, 10}, 51}, {{504, 10}, 50}, {{35, 1}, 35}};
    int nr = 1;
    for (const auto& c : cases) {
        CameraMeta meta;
        meta.focalLength = c.rational;
        AddPicture(nr, WriteCamera(QStringLiteral("f%1.jpg").arg(nr), meta));
        Run({nr}, {3}, {});
        EXPECT_EQ(Picture(nr)->BI_Brennweite, c.expected);
        ++nr;
    }
}

TEST_F(MetaRereadTest, DescriptionIsAppendedOnceOrOverwritten) {
    CameraMeta meta;
    // Replaces all of the default IPTC data, so the caption is the only text the description can
    // come from here.
    meta.iptc = {{120, "Neu"}};
    const QString file = WriteCamera("caption.jpg", meta);
    // Without overwrite the caption goes on a new line below the old text, unless the description
    // already contains it. With overwrite it replaces the old text. An empty description gets the
    // caption without a leading line break.
    const struct {
        const char* before;
        bool overwrite;
        const char* after;
    } cases[] = {{"Alt", false, "Alt\r\nNeu"},
                 {"Alt", true, "Neu"},
                 {"", false, "Neu"},
                 {"Alt\r\nNeu", false, "Alt\r\nNeu"}};
    int nr = 1;
    for (const auto& c : cases) {
        AddPicture(nr, file, 0, 0, c.before);
        Run({nr}, {}, {2}, c.overwrite);
        EXPECT_EQ(Picture(nr)->BI_Beschreibung, c.after) << c.before << c.overwrite;
        // After the first run "Alt\r\nNeu" already holds the caption, so repeated imports must not
        // make the text grow.
        Run({nr}, {}, {2}, c.overwrite);  // a second run adds nothing
        EXPECT_EQ(Picture(nr)->BI_Beschreibung, c.after) << c.before << c.overwrite;
        ++nr;
    }
    // Without a caption the EXIF image description is taken.
    meta.iptc = {{5, "T"}};
    AddPicture(nr, WriteCamera("described.jpg", meta));
    Run({nr}, {}, {2});
    EXPECT_EQ(Picture(nr)->BI_Beschreibung, QString::fromUtf8("Grüße vom See"));
}

TEST_F(MetaRereadTest, AStateWithoutACountryHasNoParent) {
    CameraMeta meta;
    meta.iptc = {{95, "Tessin"}};
    AddPicture(1, WriteCamera("state.jpg", meta));
    // The missing country is logged, but it does not keep the state from being stored.
    EXPECT_EQ(Run({1}, {}, {6, 7}), QStringList{"P-1: XMP-/IPTC-Land nicht vorhanden."});
    const auto picture = Picture(1);
    EXPECT_EQ(picture->BI_Country, -1);
    const Object state = FindObject(19, "Tessin");
    EXPECT_EQ(picture->BI_State, state.nr);
    // -1 means no parent. It also shows that the object was found, because FindObject gives parent
    // 0 when there is none.
    EXPECT_EQ(state.parent, -1);
}

// Names are cut to 50 characters before they are looked up. Both 60-character keywords therefore
// become the same name, and three datasets give two keywords and two links.
TEST_F(MetaRereadTest, ALongKeywordIsCutAndLinkedOnce) {
    const QByteArray longName(60, 'k');
    CameraMeta meta;
    meta.iptc = {{25, longName}, {25, longName}, {25, "Berge"}};
    AddPicture(1, WriteCamera("keywords.jpg", meta));
    Run({1}, {}, {3});
    EXPECT_GT(FindKeyword(QString(50, u'k')), 0);
    EXPECT_EQ(FindKeyword(QString(60, u'k')), 0);
    EXPECT_EQ(LinksOfPicture(1), 2);
    EXPECT_EQ(m_hub.CountOf(UM_KEYWORD_ADDED_ALL), 2);
    // The second run finds the keywords and their links in place and must not link them again.
    Run({1}, {}, {3});
    EXPECT_EQ(LinksOfPicture(1), 2);
}

TEST_F(MetaRereadTest, MissingAndUnreadableFilesAreLogged) {
    const QString camera = WriteCamera("camera.jpg", CameraMeta());
    AddMedium(1, m_folder);
    // With no file name the message has an empty place where the path would stand, hence the two
    // blanks in the expected line.
    AddPicture(1, "");
    AddPicture(2, m_folder + "/gone.jpg");
    AddPicture(3, WriteBytes("text.jpg", "no picture"));
    AddPicture(4, "camera.jpg", 1);  // below the medium's folder
    // No medium 9 exists, so no path can be formed and the picture is logged like one without a
    // file name.
    AddPicture(5, "camera.jpg", 9);  // a medium that is gone
    // Picture 77 does not exist and is passed over without a log line. The others each get their
    // own outcome, and a failure does not keep later pictures from being read.
    const QStringList log = Run({1, 2, 3, 4, 5, 77}, {7}, {});
    EXPECT_EQ(log, (QStringList{"P-1: Datei  nicht gefunden.",
                                "P-2: Datei " + m_folder + "/gone.jpg nicht gefunden.",
                                "P-3: Datei " + m_folder + "/text.jpg kann nicht gelesen werden.",
                                "P-5: Datei  nicht gefunden."}));
    EXPECT_EQ(Picture(4)->BI_ISO, 200);
}

TEST_F(MetaRereadTest, MetadataBeyondTheBoundIsLoggedAndWhatWasReadIsTaken) {
    // Make and ISO, then 5,000 descriptions of 60,000 bytes, all on the same bytes.
    std::vector<QByteArray> entries{Entry(271, 2, 3, "Ab"), Entry(34855, 3, 1, U16(400))};
    // All 5000 entries point at offset 8, so together they claim 300 million bytes. The directory
    // itself takes 2 + 5002 * 12 + 4 = 60,018 bytes, which still fits into one JPEG segment and is
    // long enough for each value to lie inside the data.
    entries.insert(entries.end(), 5000, Entry(270, 2, 60000, U32(8)));
    const QByteArray tiff = IntelTiffHeader() + Ifd(entries);
    const QString file =
        WriteBytes("hostile.jpg",
                   JpegWithSegments(TestPixels(8, 8), JpegSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff)));
    AddPicture(1, file);
    AddPicture(2, WriteCamera("camera.jpg", CameraMeta()));
    EXPECT_EQ(Run({1, 2}, {2, 7}, {}),
              QStringList{"P-1: Die Metadaten der Datei " + file +
                          " sind beschädigt oder übergroß; nur ihr Anfang wurde gelesen."});
    EXPECT_EQ(Picture(1)->BI_ISO, 400);
    // The file has no model, so the make alone names the camera.
    EXPECT_EQ(Picture(1)->BI_Kamera, FindObject(4, "Ab").nr);
    // The damaged file affects only its own picture; the next one is read in full and logs
    // nothing.
    EXPECT_EQ(Picture(2)->BI_ISO, 200);
}

TEST_F(MetaRereadTest, ACancelEndsTheLoopAfterThePictureItWasSeenBefore) {
    const QString file = WriteCamera("camera.jpg", CameraMeta());
    for (int nr : {1, 2, 3}) AddPicture(nr, file);
    COpMetaReread op(m_db);
    op.SetPictureList({1, 2, 3});
    op.SetExifItems({7});
    int steps = 0;
    // The callback runs once for each picture, and returning true asks for a cancel. On the second
    // call picture 2 has already started, so it is still finished, and the loop ends before
    // picture 3 without a third call.
    op.SetStepCallback([&steps] { return ++steps == 2; });  // registered while picture 2 starts
    // False means cancelled, not failed; an error leaves Run as an exception.
    EXPECT_FALSE(op.Run());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Picture(1)->BI_ISO, 200);
    EXPECT_EQ(Picture(2)->BI_ISO, 200);
    EXPECT_EQ(Picture(3)->BI_ISO, -1);
}

TEST_F(MetaRereadTest, AnErrorKeepsThePicturesWrittenBeforeIt) {
    const QString file = WriteCamera("camera.jpg", CameraMeta());
    for (int nr : {1, 2, 3}) AddPicture(nr, file);
    // Refuses the update of picture 2 only, so the run has one picture behind it and one still
    // ahead when the error comes.
    CConnectionRegistry::ForPath(m_db)->Exec(
        QStringLiteral("CREATE TRIGGER refuse_2 BEFORE UPDATE ON Tbl_Bild WHEN OLD.BI_Nr=2 "
                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    COpMetaReread op(m_db);
    op.SetPictureList({1, 2, 3});
    op.SetExifItems({7, 2});
    // A database error ends the whole run, unlike an unreadable file, which is only logged.
    EXPECT_THROW(op.Run(), CDbException);
    // Picture 1 keeps its value, so its write was complete before picture 2 began. One transaction
    // around the whole run would have undone it.
    EXPECT_EQ(Picture(1)->BI_ISO, 200);
    EXPECT_EQ(Picture(2)->BI_ISO, -1);
    EXPECT_EQ(Picture(3)->BI_ISO, -1);
    // The failed picture's transaction must be closed on the way out. The connection is shared by
    // path, so an open one would take in whatever is written next.
    EXPECT_FALSE(CConnectionRegistry::ForPath(m_db)->InTransaction());
}

}  // namespace
}  // namespace zv::test
