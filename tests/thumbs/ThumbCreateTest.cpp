/*
 * Runs COpThumbCreate against a real database and real image files, then checks the thumbnails on
 * disk, the problem list and the counts. The fixture sets up seven pictures before each test:
 * three that can be made (1, 2 and 7), three that fail (3, 4 and 5) and one without a file (6),
 * and many expected numbers below follow from this split. A test may add pictures or files, gives
 * the options to an operation, and then starts a run, a single picture or the orphan step. Passing
 * medium 0 takes in the pictures of all media and those without one.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "CConnectionRegistry.h"
#include "CGdPictureImaging.h"
#include "COpThumbCreate.h"
#include "COptionThumb.h"
#include "FullDisk.h"
#include "ImageTestSupport.h"
#include "TestFiles.h"
#include "ThumbArchive.h"

namespace zv {
namespace {

class ThumbCreateTest : public ::testing::Test {
  protected:
    ThumbCreateTest() {
        options.SetFolder(archive.thumbs);
        // On a medium (relative path, "\" from Windows data), small pictures enlarged.
        archive.AddMedium(1, archive.medium);
        test::ThumbArchive::WriteJpeg(archive.medium + QStringLiteral("/sub/a.jpg"), 300, 200);
        // The file was written under "sub/a.jpg", so this picture gets a thumbnail only if the
        // backslash is turned into a slash before the path is joined to the medium's folder.
        archive.AddPicture(1, QStringLiteral("A-1"), 1, QStringLiteral("sub\\a.jpg"));
        test::ThumbArchive::WriteJpeg(archive.medium + QStringLiteral("/small.jpg"), 60, 40);
        archive.AddPicture(7, QStringLiteral("A-7"), 1, QStringLiteral("small.jpg"));
        // Without a medium: a full path; the camera says "turn", the thumbnail stays as stored.
        const QString other = test::MakeTempFolder(QStringLiteral("other"));
        test::ThumbArchive::WriteJpeg(other + QStringLiteral("/b.jpg"), 200, 300, 6);
        archive.AddPicture(2, QStringLiteral("B-2"), 0, other + QStringLiteral("/b.jpg"));
        // A deleted medium, a missing and an unreadable file, no file at all.
        archive.AddPicture(3, QStringLiteral("C-3"), 3, QStringLiteral("c.jpg"));
        archive.AddPicture(4, QStringLiteral("D-4"), 0, other + QStringLiteral("/gone.jpg"));
        test::WriteFile(other + QStringLiteral("/broken.jpg"), "no picture");
        archive.AddPicture(5, QStringLiteral("E-5"), 0, other + QStringLiteral("/broken.jpg"));
        // An empty file name is not an error: this picture gets neither a thumbnail nor a problem
        // line, which is why the problem counts below leave it out.
        archive.AddPicture(6, QStringLiteral("F-6"), 1, QString());
    }

    // Thumbnails are named after the numeric key of the picture, not its visible number: picture 1
    // with number "A-1" is "1.jpg".
    QString Thumb(int nr) const { return archive.thumbs + QStringLiteral("/%1.jpg").arg(nr); }

    test::ThumbArchive archive;
    COptionThumb options;
};

TEST_F(ThumbCreateTest, EveryPictureByItsOwnMediumAsStoredWithTheProblemsListed) {
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.CreateForMedium(0, nullptr, false);

    struct Case {
        int nr;
        QSize size;
    };
    // The longer side becomes 150 and the other follows in proportion: 300 × 200 is halved to 150
    // × 100, 60 × 40 grows by 2.5 to the same size, and 200 × 300 becomes 100 × 150.
    for (const Case& c : {Case{1, {150, 100}}, Case{7, {150, 100}}, Case{2, {100, 150}}}) {
        const QImage thumb = test::ThumbArchive::Read(Thumb(c.nr));
        EXPECT_EQ(thumb.size(), c.size) << c.nr;
    }
    // Not turned by the camera's orientation 6: the white quarter stays top left.
    const QImage portrait = test::ThumbArchive::Read(Thumb(2));
    // Both points lie well inside the top left and top right quarters of the 100 × 150 thumbnail,
    // away from the edge between them, where scaling mixes the colours.
    EXPECT_GT(qGray(portrait.pixel(10, 10)), 200);
    EXPECT_LT(qGreen(portrait.pixel(90, 10)), 100);
    for (int nr : {3, 4, 5, 6}) EXPECT_FALSE(QFile::exists(Thumb(nr))) << nr;

    const QStringList problems = op.Problems();
    // Pictures 3, 4 and 5 give one line each, in the order of their numbers. The checks by index
    // below rely on that order.
    ASSERT_EQ(problems.size(), 3) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("C-3: c.jpg: "))) << problems[0].toStdString();
    EXPECT_TRUE(problems[1].startsWith(QStringLiteral("D-4: "))) << problems[1].toStdString();
    EXPECT_TRUE(problems[1].endsWith(QStringLiteral("Bilddatei nicht gefunden")));
    EXPECT_TRUE(problems[2].endsWith(QStringLiteral("Bilddatei nicht lesbar"))) << problems[2].toStdString();
}

// Scans past Qt's own default memory limit get their thumbnails; a file whose header claims more than
// the program's limit gets a problem line that says so.
TEST_F(ThumbCreateTest, LargeScansGetThumbnailsAndAPictureTooLargeSaysWhyNot) {
    const QString folder = test::MakeTempFolder(QStringLiteral("scans"));
    {
        // 6000 × 6000 pixels at 4 bytes are 144,000,000 bytes. The film scan below takes 8 bytes a
        // pixel, 5400 × 3600 × 8 = 155,520,000, so depth as well as pixel count leads past the
        // limit.
        QImage png(6000, 6000, QImage::Format_RGB32);  // 144 MB decoded
        png.fill(QColor(30, 90, 160));
        ASSERT_TRUE(png.save(folder + QStringLiteral("/square.png"), "PNG", 0));
        QImage film(5400, 3600, QImage::Format_RGBA64);  // 16 bits a channel: 155 MB decoded
        film.fill(QColor(200, 150, 60));
        ASSERT_TRUE(film.save(folder + QStringLiteral("/film.png"), "PNG", 0));
    }
    // Only 64 bytes follow the header, so the size in the expected message has to come from the
    // header. At 4 bytes a pixel, 20000 × 20000 needs 1,600,000,000 bytes, which is 1526 MB when
    // divided by 1024 × 1024 and rounded.
    test::WriteFile(folder + QStringLiteral("/forged.ppm"),
                    QByteArray("P6\n20000 20000\n255\n") + QByteArray(64, 'x'));
    archive.AddPicture(20, QStringLiteral("S-20"), 0, folder + QStringLiteral("/square.png"));
    archive.AddPicture(21, QStringLiteral("S-21"), 0, folder + QStringLiteral("/film.png"));
    archive.AddPicture(22, QStringLiteral("S-22"), 0, folder + QStringLiteral("/forged.ppm"));
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.CreateForMedium(0, nullptr, false);
    EXPECT_EQ(test::ThumbArchive::Read(Thumb(20)).size(), QSize(150, 150));
    EXPECT_EQ(test::ThumbArchive::Read(Thumb(21)).size(), QSize(150, 100));
    EXPECT_FALSE(QFile::exists(Thumb(22)));
    // The run also covers the fixture's own failing pictures, so their lines are filtered out
    // before counting.
    const QStringList problems = op.Problems().filter(QStringLiteral("S-2"));
    ASSERT_EQ(problems.size(), 1) << op.Problems().join(u'\n').toStdString();
    EXPECT_EQ(problems[0],
              QStringLiteral("S-22: %1/forged.ppm: Bild zu gross: 20000 × 20000 Bildpunkte brauchen "
                             "1526 MB Speicher, gelesen werden Bilder bis 1024 MB")
                  .arg(folder));
}

TEST_F(ThumbCreateTest, OneMediumOnlyAndOnlyMissingOnes) {
    // The content is no image on purpose: a run for missing thumbnails goes by the file being
    // there and does not look at whether it can be read.
    test::WriteFile(Thumb(1), "kept");
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.CreateForMedium(1, nullptr, true);
    EXPECT_EQ(test::ReadFile(Thumb(1)), QByteArray("kept"));
    EXPECT_TRUE(QFile::exists(Thumb(7)));
    // Picture 2 belongs to no medium, so a run limited to medium 1 passes it by.
    EXPECT_FALSE(QFile::exists(Thumb(2)));
    EXPECT_TRUE(op.Problems().isEmpty());

    // Without the restriction to missing ones, the existing file is replaced, and "kept" gives way
    // to a real thumbnail.
    op.CreateForMedium(1, nullptr, false);
    EXPECT_EQ(test::ThumbArchive::Read(Thumb(1)).size(), QSize(150, 100));
}

// On a full disk the good thumbnails stay as they were, nothing is left beside them, and every picture
// whose thumbnail was not written is listed.
TEST_F(ThumbCreateTest, AFullDiskKeepsTheOldThumbnailsAndListsThePictures) {
    test::WriteFile(Thumb(1), "good one");
    test::WriteFile(Thumb(7), "good seven");
    // Hidden files are listed too, so that a temporary file with a leading dot would also show up
    // as a difference.
    const QStringList before = QDir(archive.thumbs).entryList(QDir::Files | QDir::Hidden);
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    {
        // The inner block ends the life of this object before the checks, which therefore read the
        // folder under normal conditions.
        const test::CFullDisk full;
        op.CreateForMedium(1, nullptr, false);
    }
    EXPECT_EQ(test::ReadFile(Thumb(1)), QByteArray("good one"));
    EXPECT_EQ(test::ReadFile(Thumb(7)), QByteArray("good seven"));
    EXPECT_EQ(QDir(archive.thumbs).entryList(QDir::Files | QDir::Hidden), before);
    const QStringList problems = op.Problems();
    // Medium 1 holds pictures 1, 6 and 7, but 6 has no file and so nothing to write, which leaves
    // two lines.
    ASSERT_EQ(problems.size(), 2) << problems.join(u'\n').toStdString();
    for (const QString& problem : problems)
        EXPECT_TRUE(problem.endsWith(QStringLiteral("Vorschaubild nicht geschrieben")))
            << problem.toStdString();
}

TEST_F(ThumbCreateTest, QualityAndSizeComeFromTheOptions) {
    struct Case {
        int setting;
        int quality;
    };
    CGdPictureImaging imaging;
    // Settings 0, 1 and 2 stand for JPEG quality 97, 90 and 80; a setting outside that range, such
    // as 7, is treated like 2.
    for (const Case& c : {Case{0, 97}, Case{1, 90}, Case{2, 80}, Case{7, 80}}) {
        options.SetQuality(c.setting);
        options.SetSize(120);
        COpThumbCreate op(archive.database);
        op.SetThumbOptions(&options);
        ASSERT_EQ(op.CreateForPicture(1, imaging), 0);
        const QByteArray written = test::ReadFile(Thumb(1));
        // Quantisation tables depend on the quality and not on the pixels, so a tiny image with
        // unset content, saved at the expected quality, is enough for comparison.
        EXPECT_EQ(test::JpegQuantisationTables(written),
                  test::JpegQuantisationTables(test::QtJpeg(QImage(8, 8, QImage::Format_RGB32), c.quality)))
            << c.setting;
        // Size 120 again applies to the longer side: 300 × 200 times 0.4 gives 120 × 80.
        EXPECT_EQ(test::ThumbArchive::Read(Thumb(1)).size(), QSize(120, 80));
    }
}

TEST_F(ThumbCreateTest, ResultsOfSinglePictures) {
    CGdPictureImaging imaging;
    // An operation without options does nothing and still returns 0. The result 0 thus means "no
    // error", not "thumbnail written"; an unknown picture and one without a file return it as
    // well.
    COpThumbCreate none(archive.database);
    EXPECT_EQ(none.CreateForPicture(1, imaging), 0);
    EXPECT_FALSE(QFile::exists(Thumb(1)));

    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    EXPECT_EQ(op.CreateForPicture(99, imaging), 0);
    EXPECT_EQ(op.CreateForPicture(6, imaging), 0);
    // The codes tell the causes apart: 1001 for an image file not found, 1000 for one that cannot
    // be read, and 1002 for a thumbnail that cannot be written, here because its folder does not
    // exist.
    EXPECT_EQ(op.CreateForPicture(4, imaging), 1001);
    EXPECT_EQ(op.CreateForPicture(5, imaging), 1000);
    EXPECT_EQ(op.CreateThumbnail(archive.medium + QStringLiteral("/small.jpg"),
                                 archive.thumbs + QStringLiteral("/no/such/folder/x.jpg"), imaging),
              1002);

    // Without a thumbnail folder nothing is made, neither in the working folder nor anywhere else.
    const QString working = QDir::currentPath();
    // The working folder belongs to the whole process, so it is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test on failure and so cannot skip that step.
    ASSERT_TRUE(QDir::setCurrent(archive.medium));
    const QStringList before = QDir::current().entryList(QDir::Files);
    options.SetFolder(QString());
    EXPECT_EQ(op.CreateForPicture(1, imaging), 0);
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before);
    ASSERT_TRUE(QDir::setCurrent(working));
}

TEST_F(ThumbCreateTest, OrphansAreOnlyThumbnailNamesWithoutPicture) {
    const QByteArray small(100, 'x');
    // File size decides too: "19.jpg" has an orphan's name but is kept because 200,000 bytes are
    // too many for a thumbnail.
    const QByteArray large(200000, 'x');
    struct Case {
        const char* name;
        const QByteArray& content;
        bool kept;
    };
    // A file goes only if its name is a plain positive number without leading zero, followed by
    // ".jpg" in either case, and no picture has that number. "12abc.jpg" guards against reading
    // just the leading digits, and "1.jpg" stays because picture 1 exists.
    const Case cases[] = {
        {"17.jpg", small, false},   {"18.JPG", small, false},   {"19.jpg", large, true},
        {"1.jpg", small, true},     {"abc.jpg", small, true},   {"0.jpg", small, true},
        {"12abc.jpg", small, true}, {"5.jpg.jpg", small, true}, {"2019_urlaub.jpg", small, true},
        {"017.jpg", small, true},   {"-4.jpg", small, true},    {"20.png", small, true},
    };
    for (const Case& c : cases) test::WriteFile(archive.thumbs + u'/' + QLatin1String(c.name), c.content);
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.DeleteOrphans(nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(archive.thumbs + u'/' + QLatin1String(c.name)), c.kept) << c.name;
    EXPECT_TRUE(op.Problems().isEmpty());
}

// A killed picture import leaves its thumbnails made ahead ("~import-<pid>-<n>.jpg" and the temporary
// files of their writing); the orphan step removes those of a process that no longer lives and keeps those
// of a living one (an import going on) and names of another form.
TEST_F(ThumbCreateTest, OrphansIncludeThumbnailsOfAKilledImport) {
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    // The id has to be read before waitForFinished, since QProcess reports 0 once the process has
    // ended. Waiting for the end also collects the child, so that its id no longer counts as a
    // living process.
    const qint64 dead = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    // The parent of the test serves as a running process that is not the test itself.
    const qint64 living = getppid();
    const auto name = [](qint64 pid, const char* rest) {
        return QStringLiteral("~import-%1-%2").arg(pid).arg(QLatin1String(rest));
    };
    // For the dead process, ".jpg" and ".jpg.tmp" with or without a suffix are removed. Another
    // extension, a letter in place of the counter, an empty process id or a name without "~" keeps
    // the file even then.
    const struct {
        QString name;
        bool kept;
    } cases[] = {
        {name(dead, "0.jpg"), false},
        {name(dead, "12.jpg.tmp1f3a9c0e"), false},
        {name(dead, "3.jpg.tmp"), false},
        {name(living, "0.jpg"), true},
        {name(living, "4.jpg.tmp0badf00d"), true},
        {name(dead, "0.png"), true},
        {name(dead, "x.jpg"), true},
        {QStringLiteral("~import--0.jpg"), true},
        {QStringLiteral("import-%1-0.jpg").arg(dead), true},
    };
    for (const auto& c : cases) test::WriteFile(archive.thumbs + u'/' + c.name, "x");
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.DeleteOrphans(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(archive.thumbs + u'/' + c.name), c.kept) << c.name.toStdString();
    EXPECT_TRUE(op.Problems().isEmpty());
}

TEST_F(ThumbCreateTest, AFileThatCannotBeDeletedIsListed) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for root";
    test::WriteFile(archive.thumbs + QStringLiteral("/40.jpg"), "x");
    // On Unix, deleting a file needs write permission on its folder, not on the file. The
    // thumbnail is therefore written first and the folder locked afterwards.
    QFile::setPermissions(archive.thumbs, QFile::ReadOwner | QFile::ExeOwner);
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.DeleteOrphans(nullptr);
    // Write permission returns before the ASSERT, which would end the test at once and leave the
    // folder locked.
    QFile::setPermissions(archive.thumbs, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(op.Problems().size(), 1);
    EXPECT_TRUE(op.Problems()[0].contains(QStringLiteral("40.jpg")));
}

// Records what a run reports and asks it to stop once the reported position exceeds the given
// number. With 1, position 1 goes ahead and position 2 cancels; a number beyond the row count
// makes it a mere recorder.
class CancelAfter : public CThumbProgress {
  public:
    explicit CancelAfter(int rows) : m_rows(rows) {}
    void SetRange(int count) override { range = count; }
    void SetPos(int position) override { last = position; }
    void SetText(const QString& text) override { texts << text; }
    bool Cancelled() override { return last > m_rows; }
    int range = 0;
    int last = 0;
    QStringList texts;

  private:
    int m_rows;
};

TEST_F(ThumbCreateTest, ACancelEndsTheRunAfterThePictureDone) {
    CancelAfter progress(1);
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.CreateForMedium(0, &progress, false);
    EXPECT_EQ(progress.range, 7);
    EXPECT_TRUE(QFile::exists(Thumb(1)));
    EXPECT_FALSE(QFile::exists(Thumb(7)));
    // The second text is already shown when the cancel takes effect, but its picture is not made,
    // so there are two texts and one thumbnail. The range counts all seven pictures, including
    // those that would fail.
    EXPECT_EQ(progress.texts, QStringList({"1 von 7", "2 von 7"}));
    EXPECT_EQ(op.Made(), 1);
    EXPECT_EQ(op.Failed(), 0);
}

// The run shows where it is in counts the user reads ("2.000"), and its end says how many thumbnails
// were made and how many pictures with a file were left without one (no file at all is neither).
TEST_F(ThumbCreateTest, TheRunCountsWhatItMadeAndWhatFailed) {
    // Numbers 100 to 2092 add 1993 pictures to the fixture's seven, 2000 in all. Their file names
    // are empty, so they move the position on without changing the counts of made or failed.
    CConnectionRegistry::ForPath(archive.database)
        ->Exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 2092) "
                           "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiFilePict) SELECT i, 'X-' || i, '' "
                           "FROM n"));
    CancelAfter progress(1000000);
    COpThumbCreate op(archive.database);
    op.SetThumbOptions(&options);
    op.CreateForMedium(0, &progress, false);
    EXPECT_EQ(progress.range, 2000);
    ASSERT_EQ(progress.texts.size(), 2000);
    EXPECT_EQ(progress.texts.front(), QStringLiteral("1 von 2.000"));
    EXPECT_EQ(progress.texts[122], QStringLiteral("123 von 2.000"));
    EXPECT_EQ(progress.texts.back(), QStringLiteral("2.000 von 2.000"));
    EXPECT_EQ(op.Made(), 3);
    EXPECT_EQ(op.Failed(), 3);
    const QString summary = op.Summary();
    EXPECT_TRUE(
        summary.startsWith(QStringLiteral("Erzeugte Vorschaubilder: 3\nNicht erzeugt: 3\n\n"
                                          "Folgende Bilder haben kein Vorschaubild:\nC-3: ")))
        << summary.toStdString();
    // Two count lines, a blank line and the heading give four line breaks. Three problems joined
    // without a final break add two more.
    EXPECT_EQ(summary.count(u'\n'), 6);
    // The orphan step that follows has no picture count to show.
    op.DeleteOrphans(&progress);
    // The orphan step sends exactly one text, an empty one, which replaces the last picture count
    // on display.
    EXPECT_EQ(progress.texts.size(), 2001);
    EXPECT_EQ(progress.texts.back(), QString());

    // Kept thumbnails are neither made nor failed; a run without problems lists none.
    COpThumbCreate again(archive.database);
    again.SetThumbOptions(&options);
    // This relies on the run above: thumbnails 1 and 7 exist by now and picture 6 has no file, so
    // medium 1 has nothing left to make.
    again.CreateForMedium(1, nullptr, true);
    EXPECT_EQ(again.Made(), 0);
    EXPECT_EQ(again.Failed(), 0);
    EXPECT_EQ(again.Summary(), QStringLiteral("Erzeugte Vorschaubilder: 0\nNicht erzeugt: 0"));
}

}  // namespace
}  // namespace zv
