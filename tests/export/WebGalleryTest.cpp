/*
 * Runs the web gallery generator into a scratch folder and checks what lands on disk: page bytes,
 * style sheet, image names and sizes, together with the counters, problems and result code of the
 * run. A test fills the picture table, sets m_option, passes record numbers to RunGallery and then
 * reads files through Page or GalleryFile. m_run describes the latest run only, while the files of
 * earlier runs stay in the folder, so tests that run twice either build on them or clear them
 * first. WebGalleryPages and WebGalleryRun are the same fixture under two names, which group the
 * tests by page content and by the course of a run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "CDiaHTMLStep5.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgMetadata.h"
#include "CStringTable.h"
#include "MetaFileBuilder.h"
#include "StringIds.h"
#include "TestFiles.h"
#include "WebGalleryFixture.h"

namespace zv::test {
namespace {

// The macro has to be a quoted string, because it is joined to the next literal at compile time.
// The closing slash lets a file name be appended directly.
const QString kGolden = QStringLiteral(ZV_EXPORT_GOLDEN_DIR "/gallery/");

// Names only, sorted, so comparing with a fixed list also proves that nothing else is there.
// Hidden entries are left out, and a folder that does not exist gives an empty list just as an
// empty one does.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Says stop at the given poll (1: the first) and counts what it was shown.
class CStopAt : public COpCreateHTMLOverview::IProgress {
  public:
    // With poll 2 the first question is answered no and the second yes.
    explicit CStopAt(int poll) : m_stopAt(poll) {}
    void SetTotalPos(int pos) override { totalPos = pos; }
    void SetPartRange(int count) override { partRange = count; }
    void SetPartPos(int pos) override { partPos = pos; }
    void SetPartText(const QString& text) override { partTexts << text; }
    // Counts before it compares, and with >= the answer stays yes if the run asks again after the
    // stop.
    bool Cancelled() override { return ++polls >= m_stopAt; }

    int polls = 0;
    int totalPos = 0;
    // Starting at -1 keeps a value that was never reported apart from a reported 0.
    int partRange = -1;
    int partPos = -1;
    // Texts are appended, not replaced, so a test sees their order and would notice one sent
    // twice.
    QStringList partTexts;

  private:
    int m_stopAt;
};

using WebGalleryPages = WebGalleryFixture;

// The page layout, line for line, against pages checked by hand: one page without navigation, the first
// and last of several, a gallery number in the file names, title, notice and background on and off.
TEST_F(WebGalleryPages, PagesMatchTheirGoldenFiles) {
    const struct {
        const char* name;
        int pictures;
        int gallery;
        const char* title;
        bool notice;
        const char* background;
        // Only the pages named here are compared; the total number of pages is checked separately
        // from the picture count.
        std::vector<const char*> pages;  // "<file>=<golden>"
    } cases[] = {
        {"10 pictures: one page, no navigation", 10, 1, "", false, "", {"001_001.html=ten.html"}},
        {"11 pictures: two pages, title and notice",
         11,
         1,
         "Sommer am See",
         true,
         "",
         {"001_001.html=eleven_1.html", "001_002.html=eleven_2.html"}},
        {"23 pictures: first and last of three, background",
         23,
         1,
         "",
         false,
         "/bilder/hintergrund.jpeg",
         {"001_001.html=three_1.html", "001_003.html=three_3.html"}},
        {"gallery 7, page 12", 111, 7, "", false, "", {"007_012.html=seven_12.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // AddPictures numbers from 1 again in each case, and a page left by the case before could
        // pass for one this run wrote. So table and folder are both emptied.
        Exec("DELETE FROM Tbl_Bild");
        QDir(m_gallery).removeRecursively();
        // removeRecursively takes the gallery folder itself away too, so it has to be made again
        // before the run.
        QDir().mkpath(m_gallery);
        // m_option lives through all cases. Each field a case varies is therefore set every time,
        // also to empty or 0, or the title of the second case would show up in the third.
        m_option.SetNr(c.gallery);
        m_option.SetTitle(QString::fromUtf8(c.title));
        m_option.SetShowCopyright(c.notice ? 1 : 0);
        m_option.SetBackBitmap(QString::fromUtf8(c.background));
        m_option.SetPicCreate(0);
        const std::vector<qint32> list = AddPictures(c.pictures);
        ASSERT_EQ(RunGallery(list), COpCreateHTMLOverview::kDone);
        // Ten pictures to a page, rounded up by integer division: 10 gives 19 / 10 = 1, 11 gives
        // 20 / 10 = 2, 23 gives 32 / 10 = 3 and 111 gives 120 / 10 = 12.
        EXPECT_EQ(m_run->GetPageCount(), (c.pictures + 9) / 10);
        for (const char* page : c.pages) {
            const QStringList parts = QString::fromLatin1(page).split(QLatin1Char('='));
            SCOPED_TRACE(page);
            // Bytes are compared, so line ends count: a golden file whose CR LF an editor or a
            // checkout turned into LF no longer matches.
            EXPECT_EQ(Page(parts[0]), ReadFile(kGolden + parts[1]));
        }
    }
}

// The pages refer to the background copy by the name it was given.
TEST_F(WebGalleryPages, BackgroundIsCopiedUnderItsLastThreeCharacters) {
    const QString background = MakeTempFolder(QStringLiteral("bg")) + QStringLiteral("/wolken.jpeg");
    WriteFile(background, "background bytes");
    m_option.SetBackBitmap(background);
    m_option.SetPicCreate(0);
    ASSERT_EQ(RunGallery(AddPictures(1)), COpCreateHTMLOverview::kDone);
    // The last three characters of "wolken.jpeg" are "peg", hence back.peg. The copy is made
    // although image creation is off, since the switch covers the pictures only.
    EXPECT_EQ(ReadFile(GalleryFile(QStringLiteral("picsstd/back.peg"))), "background bytes");
    const QByteArray page = Page(QStringLiteral("001_001.html"));
    EXPECT_TRUE(page.contains("background=../picsstd/back.peg>"));
    // The link to the detail page carries the same three characters, which must agree with the
    // name of the copy.
    EXPECT_TRUE(page.contains("&pExt=peg&"));

    // A path whose end holds a separator still names one file inside picsstd.
    m_option.SetBackBitmap(MakeTempFolder(QStringLiteral("x.y")) + QStringLiteral("/z"));
    // The path ends in "y/z", and the separator becomes an underscore: back.y_z. Picture 1 is
    // still in the table from the first run, so it is not added again.
    ASSERT_EQ(RunGallery({1}), COpCreateHTMLOverview::kDone);
    EXPECT_TRUE(Page(QStringLiteral("001_001.html")).contains("background=../picsstd/back.y_z>"));
    // Taken as it stands, "back.y/z" would mean a file z in a folder back.y; this shows that no
    // such folder came into being.
    EXPECT_FALSE(QFileInfo::exists(GalleryFile(QStringLiteral("picsstd/back.y"))));
    // The file z was never written. A background that cannot be copied is listed as a problem, but
    // the run still ends with kDone.
    EXPECT_TRUE(m_run->GetProblems().join('\n').contains(QStringLiteral("/z")))
        << "the missing image is said";

    // Without a background the extension is empty.
    m_option.SetBackBitmap(QString());
    ASSERT_EQ(RunGallery({1}), COpCreateHTMLOverview::kDone);
    EXPECT_TRUE(Page(QStringLiteral("001_001.html")).contains("&pExt=&"));
    EXPECT_TRUE(Page(QStringLiteral("001_001.html")).contains("<BODY bgcolor=#FFFFFF text=#000000>\r\n"));
}

// The sheet is compared as a whole: five classes that do not depend on the options, then the link
// rule and the hover rule with the two stored colours.
TEST_F(WebGalleryPages, StyleSheetCarriesTheLinkColours) {
    const QByteArray fixed =
        ".main     { font-weight: bold; font-size: 20pt; font-family: Arial, Helvetica, Geneva, Swiss, "
        "SunSans-Regular }\r\n"
        ".text     { font-weight: normal; font-size: 12pt; font-family: Arial, Helvetica, Geneva, Swiss, "
        "SunSans-Regular }\r\n"
        ".textbold   { font-weight: bold; font-size: 12pt; font-family: Arial, Helvetica, Geneva, Swiss, "
        "SunSans-Regular }\r\n"
        ".textklein    { font-weight: normal; font-size: 10px; font-family: Arial, Helvetica, Geneva, Swiss, "
        "SunSans-Regular }\r\n"
        ".textkleinb { font-weight: bold; font-size: 11px; font-family: Arial, Helvetica, Geneva, Swiss, "
        "SunSans-Regular }\r\n";
    const auto links = [](const char* link, const char* hover) {
        return QByteArray("a     { color: #") + link +
               "; font-weight: bold; font-size: 11pt; line-height: 12pt; font-family: Arial, Helvetica, "
               "Geneva, "
               "Swiss, SunSans-Regular; text-decoration: none }\r\n"
               "a:hover     { color: #" +
               hover +
               "; font-weight: bold; font-size: 11pt; line-height: 12pt; font-family: Arial, Helvetica, "
               "Geneva, Swiss, SunSans-Regular; text-decoration: none }\r\n";
    };
    const QString css = GalleryFile(QStringLiteral("style/style.css"));
    // A fresh profile: blue links, red under the mouse.
    ASSERT_EQ(RunGallery({}), COpCreateHTMLOverview::kDone);
    // An empty picture list is enough here, because the style sheet is written even when there is
    // no page to use it.
    EXPECT_EQ(ReadFile(css), fixed + links("0000FF", "FF0000"));

    // Stored colours, red first in the text though the colour value keeps red in its low byte.
    m_option.SetLinkColor(0x00563412);
    // The low byte 0C is red, 0B green and 0A blue, so the sheet must say 0C0B0A. In the same way
    // 0x00563412 above becomes 123456.
    m_option.SetLinkOverColor(0x000A0B0C);
    m_option.SetBackColor(0x00332211);
    m_option.SetTextColor(0x00CCBBAA);
    // The same gallery folder is used again: the sheet of the first run has to be replaced, or
    // changed colours would have no effect on an existing gallery.
    ASSERT_EQ(RunGallery(AddPictures(1)), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(ReadFile(css), fixed + links("123456", "0C0B0A"));
    const QByteArray page = Page(QStringLiteral("001_001.html"));
    EXPECT_TRUE(page.contains("<BODY bgcolor=#112233 text=#AABBCC>\r\n"));
    // In the link the colours stand without "#", which would begin the fragment of the address and
    // cut off the parameters after it.
    EXPECT_TRUE(page.contains("&pCB=112233&pCT=AABBCC&"));
}

// A picture's texts reach the page as text, its links percent-encoded, and its images stay in "pics".
TEST_F(WebGalleryPages, PictureTextsBecomeTextLinksAndFileNames) {
    const struct {
        const char* name;
        Picture picture;
        // The preview's name, ending in "s.jpg". The detail image has the same name with "l.jpg",
        // which the check below derives from this one.
        const char* file;                 // made in pics
        // pNum is expected only where the name in the links differs from the number. "A 12" can be
        // a file name, so it goes out as pNr alone; "A/B" becomes A_B, and pNum=A%2FB hands on the
        // number as entered.
        std::vector<const char*> inPage;  // page bytes that must be there
        std::vector<const char*> notInPage;
    } cases[] = {
        {"a blank in the number",
         {.number = "A 12"},
         "A 12s.jpg",
         {"<IMG SRC=../pics/A%2012s.jpg WIDTH=175 BORDER=0></a>", "detail.html?pNr=A%2012&pCR=0&"},
         {"pNum"}},
        {"a separator in the number",
         {.number = "A/B"},
         "A_Bs.jpg",
         // The images' name links them; the detail page shows the number itself.
         {"../pics/A_Bs.jpg", "pNr=A_B&pNum=A%2FB&"},
         {"A/B"}},
        {"a number that climbs out",
         {.number = ".."},
         "_s.jpg",
         {"../pics/_s.jpg", "pNr=_&"},
         {"../pics/..s"}},
        {"fragment and parameter characters",
         {.number = "x#1&2"},
         "x#1&2s.jpg",
         {"../pics/x%231%262s.jpg", "pNr=x%231%262&"},
         {"x#1"}},
        {"a place with umlauts",
         {.number = "U", .place = QStringLiteral("Z\u00fcrich \u00d6st")},
         "Us.jpg",
         {"<P CLASS=textbold>Z&#252;rich &#214;st</P>", "&pOrt=Z%C3%BCrich%20%C3%96st&"},
         {}},
        {"a two-line description",
         {.number = "D", .description = "first\r\nsecond"},
         "Ds.jpg",
         {"<P CLASS=text>first<br>second</P>", "&pNote=first%20second&"},
         {}},
        {"a description with bare LF and CR line ends",
         {.number = "L", .description = "first\nsecond\rthird\r\nfourth"},
         "Ls.jpg",
         {"<P CLASS=text>first<br>second<br>third<br>fourth</P>", "&pNote=first%20second%20third%20fourth&"},
         {}},
        {"markup in the texts",
         {.number = "M",
          .place = "<b>Ort</b>",
          .description = "a \"q\" & 'b' <script>x</script>",
          .date = "1 < 2"},
         "Ms.jpg",
         {"<P CLASS=textbold>&lt;b&gt;Ort&lt;/b&gt;</P>",
          "<P CLASS=text>a &quot;q&quot; &amp; &#39;b&#39; &lt;script&gt;x&lt;/script&gt;</P>",
          "&pOrt=%3Cb%3EOrt%3C%2Fb%3E&", "&pDate=1%20%3C%202>"},
         {"<script", "<b>"}},
        {"a portrait picture",
         {.number = "H", .format = 0},
         "Hs.jpg",
         {"<IMG SRC=../pics/Hs.jpg WIDTH=131 BORDER=0>"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores its picture as record 1 and lists the whole pics folder afterwards, so
        // neither the record nor the images of the case before may remain.
        Exec("DELETE FROM Tbl_Bild");
        QDir(m_gallery).removeRecursively();
        QDir().mkpath(m_gallery);
        AddPicture(1, c.picture);
        ASSERT_EQ(RunGallery({1}), COpCreateHTMLOverview::kDone);
        // On disk the names keep blanks, "#" and "&"; percent-encoding belongs to the links alone.
        // The detail image comes first because the list is sorted by name and "l" stands before
        // "s".
        EXPECT_EQ(
            Entries(GalleryFile(QStringLiteral("pics"))),
            QStringList({QString::fromUtf8(c.file).replace(QLatin1String("s.jpg"), QLatin1String("l.jpg")),
                         QString::fromUtf8(c.file)}));
        const QByteArray page = Page(QStringLiteral("001_001.html"));
        // The portrait case uses the same JPEG as the others, so its WIDTH of 131 instead of 175
        // comes from the format in the record and not from the image file.
        for (const char* text : c.inPage)
            EXPECT_TRUE(page.contains(text)) << text << "\n" << page.toStdString();
        for (const char* text : c.notInPage) EXPECT_FALSE(page.contains(text)) << text;
        // Umlauts must arrive as character references or percent codes, so the page does not
        // depend on the charset a browser assumes. The cast matters where char is signed: a byte
        // such as 0xFC would be negative there and pass as less than 128.
        EXPECT_TRUE(std::all_of(page.begin(), page.end(),
                                [](char b) { return static_cast<unsigned char>(b) < 128; }));
        // Every line ends in CR LF, whatever the texts held.
        EXPECT_EQ(page.count('\n'), page.count("\r\n"));
        // Together with the count of LF this rules out both a bare LF and a lone CR. The
        // description with mixed line ends would bring them in if it were copied unchanged.
        EXPECT_EQ(page.count('\r'), page.count("\r\n"));
        EXPECT_EQ(Entries(m_gallery), QStringList({"pages", "pics", "picsstd", "style"}))
            << "nothing outside";
    }
}

TEST_F(WebGalleryPages, TitleIsTextNotMarkup) {
    m_option.SetTitle(QStringLiteral("<script>alert('x')</script> & Gr\u00fc\u00dfe"));
    m_option.SetPicCreate(0);
    ASSERT_EQ(RunGallery(AddPictures(1)), COpCreateHTMLOverview::kDone);
    const QByteArray page = Page(QStringLiteral("001_001.html"));
    EXPECT_TRUE(page.contains(
        "<td colspan=3 align=center><span class=main>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; "
        "&amp; Gr&#252;&#223;e</span></TD>\r\n"));
    EXPECT_FALSE(page.contains("<script"));
}

using WebGalleryRun = WebGalleryFixture;

// Both images per picture, upright and fitted; the counters; a second run that makes only what is missing.
TEST_F(WebGalleryRun, MakesPreviewAndDetailImagesUpright) {
    const QString turned = MakeTempFolder(QStringLiteral("turned")) + QStringLiteral("/t.jpg");
    WriteFile(turned, BuildCameraJpeg(CameraMeta(), TestPixels(600, 300)));
    AddPicture(1, {.number = "T", .file = turned, .rotate = 1});
    AddPicture(2, {.number = "S"});
    // Record 77 does not exist. It is passed over quietly: it adds nothing to the counters and no
    // entry to the problems.
    ASSERT_EQ(RunGallery({1, 2, 77}), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(m_run->GetPageCount(), 1);
    EXPECT_EQ(m_run->GetPreviewCount(), 2);
    EXPECT_EQ(m_run->GetImageCount(), 2);
    EXPECT_TRUE(m_run->GetProblems().isEmpty()) << m_run->GetProblems().join('\n').toStdString();
    // The 600 x 300 source stands 300 x 600 after its quarter turn. The preview is fitted to a
    // height of 175, where 300 * 175 / 600 = 87.5 is cut to 87; the detail image is fitted to 400,
    // which gives a width of 200.
    const struct {
        const char* file;
        QSize size;
    } images[] = {{"pics/Ts.jpg", {87, 175}},
                  {"pics/Tl.jpg", {200, 400}},
                  // Smaller than both edges: never enlarged.
                  {"pics/Ss.jpg", {60, 40}},
                  {"pics/Sl.jpg", {60, 40}}};
    for (const auto& image : images) {
        QImageReader reader(GalleryFile(QString::fromLatin1(image.file)));
        EXPECT_EQ(reader.format(), "jpeg") << image.file;
        EXPECT_EQ(reader.size(), image.size) << image.file;
    }
    // The camera's texts go along with the turned copies.
    for (const char* file : {"pics/Ts.jpg", "pics/Tl.jpg"}) {
        // Fresh objects for each file, so texts read from the preview cannot stand in for texts
        // missing in the detail image.
        CImgExif exif;
        CImgIptc iptc;
        CImgMetadata::Read(GalleryFile(QString::fromLatin1(file)), exif, iptc);
        EXPECT_EQ(exif.GetCopyright(), "(c) Anna Muster") << file;
        EXPECT_EQ(iptc.GetCaption(), "Abend am See") << file;
    }

    // The fresh profile makes only missing images, and all four are there from the first run. The
    // page is nevertheless written again, so its counter is 1 while the image counters are 0.
    ASSERT_EQ(RunGallery({1, 2}), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(m_run->GetPageCount(), 1);
    EXPECT_EQ(m_run->GetPreviewCount(), 0);
    EXPECT_EQ(m_run->GetImageCount(), 0);

    m_option.SetPicCreateOnlyMissing(0);
    // The files still exist, but with the switch off that no longer spares them: both images of
    // both pictures are made anew.
    ASSERT_EQ(RunGallery({1, 2}), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(m_run->GetPreviewCount(), 2);
    EXPECT_EQ(m_run->GetImageCount(), 2);
}

// Pages do not depend on the images being made in the same run. The page is complete with its
// links, and detail.html is put beside it as usual.
TEST_F(WebGalleryRun, PagesOnlyWhenImagesAreOff) {
    m_option.SetPicCreate(0);
    ASSERT_EQ(RunGallery(AddPictures(3)), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(m_run->GetPageCount(), 1);
    EXPECT_EQ(m_run->GetPreviewCount(), 0);
    EXPECT_EQ(m_run->GetImageCount(), 0);
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pics"))), QStringList());
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pages"))), QStringList({"001_001.html", "detail.html"}));
}

// No pictures is a valid run, not an error: the folders, the templates and the style sheet are set
// up, and only numbered pages are absent.
TEST_F(WebGalleryRun, EmptyListWritesFoldersAndStyleOnly) {
    ASSERT_EQ(RunGallery({}), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(Entries(m_gallery), QStringList({"pages", "pics", "picsstd", "style"}));
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pages"))), QStringList({"detail.html"}));
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("picsstd"))), QStringList({"foot.gif", "head.gif"}));
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("style"))), QStringList({"style.css"}));
    EXPECT_EQ(m_run->GetPageCount(), 0);
    EXPECT_TRUE(m_run->GetProblems().isEmpty());
    // The layout pictures are the templates' sizes.
    EXPECT_EQ(QImageReader(GalleryFile(QStringLiteral("picsstd/head.gif"))).size(), QSize(640, 38));
    EXPECT_EQ(QImageReader(GalleryFile(QStringLiteral("picsstd/foot.gif"))).size(), QSize(640, 19));
}

// The two blocks share one list and one gallery folder. The page loop is tested first because it
// expects pics to be empty, which the image loop changes.
TEST_F(WebGalleryRun, CancelStopsAfterThePageOrPictureAtHand) {
    const std::vector<qint32> list = AddPictures(25);
    {
        SCOPED_TRACE("in the page loop: the page that sees it is written, no images");
        CStopAt stop(2);
        ASSERT_EQ(RunGallery(list, &stop), COpCreateHTMLOverview::kCancelled);
        // 25 pictures would fill three pages. The second poll says stop, and the page that belongs
        // to it still counts, so two are on disk.
        EXPECT_EQ(m_run->GetPageCount(), 2);
        EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pages"))),
                  QStringList({"001_001.html", "001_002.html", "detail.html"}));
        EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pics"))), QStringList());
    }
    {
        SCOPED_TRACE("in the image loop: after the second picture");
        // Three page polls, then one per picture.
        CStopAt stop(6);
        // Polls 1 to 3 belong to the pages, 4 and 5 to the two pictures that get made, and poll 6
        // stops the run before the third.
        ASSERT_EQ(RunGallery(list, &stop), COpCreateHTMLOverview::kCancelled);
        EXPECT_EQ(m_run->GetPageCount(), 3);
        EXPECT_EQ(m_run->GetPreviewCount(), 2);
        EXPECT_EQ(m_run->GetImageCount(), 2);
        // The images are the second stage, hence 2. Its range is the length of the list, 25, not
        // the number of pages, and its position is the number of pictures done.
        EXPECT_EQ(stop.totalPos, 2);
        EXPECT_EQ(stop.partRange, 25);
        EXPECT_EQ(stop.partPos, 2);
        EXPECT_EQ(stop.partTexts, QStringList({LoadString(Str::ProgressGalleryPages),
                                               LoadString(Str::ProgressGalleryImages)}));
    }
    // The counts and the start page are handed over as well, yet a cancelled run shows the plain
    // message without them.
    EXPECT_EQ(
        CDiaHTMLStep5::ResultText(COpCreateHTMLOverview::kCancelled, 3, 2, 2, {}, {}, m_run->GetStartPage()),
        LoadString(Str::MsgGalleryCancelled));
}

// A page that cannot be written ends the run with its reason; nothing loops on.
TEST_F(WebGalleryRun, UnwritablePagesFolderEndsTheRun) {
    WriteFile(GalleryFile(QStringLiteral("pages")), "a file where the folder belongs");
    // 30 pictures would make three pages. The file in the folder's place stops even a user whom
    // permissions would not, so the test does not depend on the account it runs under.
    const int result = RunGallery(AddPictures(30));
    ASSERT_EQ(result, COpCreateHTMLOverview::kPageFailed);
    EXPECT_EQ(m_run->GetPageCount(), 0);
    EXPECT_TRUE(m_run->GetStartPage().isEmpty());
    EXPECT_EQ(m_run->GetErrorText(), LoadString(Str::MsgFolderBelowNotFolder).arg(GalleryFile("pages")));
    EXPECT_EQ(m_run->GetPreviewCount(), 0);
    const QString text =
        CDiaHTMLStep5::ResultText(result, 0, 0, 0, m_run->GetErrorText(), m_run->GetProblems());
    EXPECT_TRUE(text.startsWith(LoadString(Str::MsgGalleryFailed).arg(m_run->GetErrorText())))
        << text.toStdString();
    EXPECT_NE(text, LoadString(Str::MsgGalleryCancelled));
}

// An image the disk cannot take leaves the earlier gallery's pages as they were: no page names a missing
// image, and nothing written aside stays.
TEST_F(WebGalleryRun, AnImageNotWrittenKeepsTheEarlierPages) {
    // Twelve pictures fill page 1 and put two on page 2, so a thirteenth would change page 2 if
    // the new pages went into place.
    const std::vector<qint32> first = AddPictures(12);
    ASSERT_EQ(RunGallery(first), COpCreateHTMLOverview::kDone);
    const QByteArray page1 = Page(QStringLiteral("001_001.html"));
    const QByteArray page2 = Page(QStringLiteral("001_002.html"));

    AddPicture(13, {.number = QStringLiteral("P13")});
    std::vector<qint32> second = first;
    second.push_back(13);
    // A folder where the new picture's detail image belongs: writing it fails.
    ASSERT_TRUE(QDir().mkpath(GalleryFile(QStringLiteral("pics/P13l.jpg/inside"))));
    // The folder in the way is not empty, so simply removing an empty folder would not clear the
    // place either.
    const int result = RunGallery(second);
    ASSERT_EQ(result, COpCreateHTMLOverview::kPageFailed);
    // Only an image failed, but the result is kPageFailed: the new pages are held back because one
    // of them would link to the missing image.
    EXPECT_EQ(m_run->GetErrorText(), LoadString(Str::MsgGalleryPagesKept).arg(GalleryFile("pages")));
    EXPECT_EQ(m_run->GetPageCount(), 0);
    EXPECT_TRUE(m_run->GetStartPage().isEmpty());
    EXPECT_EQ(Page(QStringLiteral("001_001.html")), page1);
    EXPECT_EQ(Page(QStringLiteral("001_002.html")), page2);
    EXPECT_FALSE(page2.contains("P13"));
    // QDir::Hidden is added here, unlike in Entries, so that a leftover file whose name begins
    // with a dot would show up as well.
    EXPECT_EQ(QDir(GalleryFile(QStringLiteral("pages"))).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"001_001.html", "001_002.html", "detail.html"}));
    // The images that could be written replaced the earlier ones whole; the failure is listed.
    EXPECT_TRUE(QFileInfo::exists(GalleryFile(QStringLiteral("pics/P13s.jpg"))));
    EXPECT_TRUE(m_run->GetProblems().join('\n').contains(GalleryFile(QStringLiteral("pics/P13l.jpg"))));
    const QString text =
        CDiaHTMLStep5::ResultText(result, 0, m_run->GetPreviewCount(), m_run->GetImageCount(),
                                  m_run->GetErrorText(), m_run->GetProblems());
    EXPECT_TRUE(text.startsWith(LoadString(Str::MsgGalleryFailed).arg(m_run->GetErrorText())))
        << text.toStdString();

    // With room again the run completes and the pages name the new picture.
    QDir(GalleryFile(QStringLiteral("pics/P13l.jpg"))).removeRecursively();
    // The same list as in the failed run: nothing of that attempt may keep the next one from
    // completing.
    ASSERT_EQ(RunGallery(second), COpCreateHTMLOverview::kDone);
    EXPECT_TRUE(Page(QStringLiteral("001_002.html")).contains("../pics/P13s.jpg"));
    EXPECT_EQ(m_run->GetStartPage(), GalleryFile(QStringLiteral("pages/001_001.html")));
}

// A link in the place of a gallery folder is never written through: the run ends before any file and
// names it.
TEST_F(WebGalleryRun, ALinkedFolderInTheGalleryIsRefused) {
    const QString victim = MakeTempFolder(QStringLiteral("victim"));
    // This is the name the run would give the preview of picture P1. If the link in place of pics
    // were followed, this very file would be overwritten.
    WriteFile(victim + "/P1s.jpg", "9 bytes!!");
    for (const char* folder : {"pics", "pages"}) {
        SCOPED_TRACE(folder);
        // Qt removes a link itself and not the folder it leads to, so victim and its file are
        // still there for the second round.
        QDir(m_gallery).removeRecursively();
        QDir().mkpath(m_gallery);
        ASSERT_TRUE(QFile::link(victim, GalleryFile(QLatin1String(folder))));
        // Pictures are counted as 0 also when only pages is the link, so both folders have to be
        // checked before the first image is made.
        ASSERT_EQ(RunGallery(AddPictures(3)), COpCreateHTMLOverview::kPageFailed);
        EXPECT_EQ(m_run->GetErrorText(), LoadString(Str::MsgFolderBelowIsLink).arg(GalleryFile(folder)));
        EXPECT_EQ(m_run->GetPageCount(), 0);
        EXPECT_EQ(m_run->GetPreviewCount(), 0);
        EXPECT_EQ(Entries(victim), QStringList{"P1s.jpg"});
        EXPECT_EQ(ReadFile(victim + "/P1s.jpg"), "9 bytes!!");
        // The next round adds pictures 1 to 3 again.
        Exec("DELETE FROM Tbl_Bild");
    }
}

// Numbers that give one file name each get their record number: no picture shows another's image.
TEST_F(WebGalleryRun, NumbersThatMeetInAFileNameGetDistinctImages) {
    const QString other = MakeTempFolder(QStringLiteral("other")) + "/other.jpg";
    ASSERT_TRUE(TestPixels(30, 10).save(other, "JPEG"));
    // "Reise/1" turns into Reise_1, which is the number of picture 2 as it stands. Both then get
    // their record number, Reise_1_1 and Reise_1_2, and the two equal numbers become Gleich_3 and
    // Gleich_4. "Allein" meets no other and keeps its plain name.
    AddPicture(1, {.number = "Reise/1"});
    AddPicture(2, {.number = "Reise_1", .file = other});
    AddPicture(3, {.number = "Gleich"});
    AddPicture(4, {.number = "Gleich"});
    AddPicture(5, {.number = "Allein"});
    ASSERT_EQ(RunGallery({1, 2, 3, 4, 5}), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(Entries(GalleryFile(QStringLiteral("pics"))),
              (QStringList{"Alleinl.jpg", "Alleins.jpg", "Gleich_3l.jpg", "Gleich_3s.jpg", "Gleich_4l.jpg",
                           "Gleich_4s.jpg", "Reise_1_1l.jpg", "Reise_1_1s.jpg", "Reise_1_2l.jpg",
                           "Reise_1_2s.jpg"}));
    // The other picture's own photo, not the first one's.
    const QSize otherSize = QImageReader(GalleryFile(QStringLiteral("pics/Reise_1_2l.jpg"))).size();
    // The other photo is 30 x 10, so its ratio is 3. The shared JPEG with 60 x 40 would give 1 in
    // integer division.
    EXPECT_EQ(otherSize.width() / otherSize.height(), 3);
    const QByteArray page = Page(QStringLiteral("001_001.html"));
    for (const char* text : {"pNr=Reise_1_1&pNum=Reise%2F1&", "../pics/Reise_1_1s.jpg",
                             "pNr=Reise_1_2&pNum=Reise_1&", "../pics/Reise_1_2s.jpg",
                             "pNr=Gleich_3&pNum=Gleich&", "pNr=Gleich_4&pNum=Gleich&", "pNr=Allein&pCR="})
        EXPECT_TRUE(page.contains(text)) << text;
}

TEST_F(WebGalleryRun, MissingSourcesAndTemplatesAreListed) {
    AddPicture(1, {.number = "ok"});
    AddPicture(2, {.number = "gone", .file = m_gallery + QStringLiteral("/../nowhere/gone.jpg")});
    const std::vector<qint32> list{1, 2};
    // Set up by hand instead of through RunGallery, because the program folder has to be one
    // without templates. The list and the options are passed by address and must live until Run
    // returns.
    m_run = std::make_unique<COpCreateHTMLOverview>(m_path);
    m_run->SetPictureList(&list);
    m_run->SetOption(&m_option);
    m_run->SetProgramFolder(MakeTempFolder(QStringLiteral("program-without-templates")));
    ASSERT_EQ(m_run->Run(m_imaging), COpCreateHTMLOverview::kDone);
    EXPECT_EQ(m_run->GetPreviewCount(), 1);
    EXPECT_EQ(m_run->GetImageCount(), 1);
    const QStringList& problems = m_run->GetProblems();
    // Three templates are missing, and picture 2 adds two entries, one for its preview and one for
    // its detail image. Both name the same source, so these two lines are equal.
    ASSERT_EQ(problems.size(), 5) << problems.join('\n').toStdString();
    EXPECT_TRUE(problems[0].contains(QStringLiteral("detail.html")));
    EXPECT_TRUE(problems[1].contains(QStringLiteral("head.gif")));
    EXPECT_TRUE(problems[2].contains(QStringLiteral("foot.gif")));
    EXPECT_EQ(
        problems[3],
        LoadString(Str::CopyProblemSourceMissing).arg(m_gallery + QStringLiteral("/../nowhere/gone.jpg")));
    EXPECT_EQ(problems[4], problems[3]);

    // Page 5 shows them after the counts.
    const QString text = CDiaHTMLStep5::ResultText(COpCreateHTMLOverview::kDone, 1, 1, 1, {}, problems);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Anzahl erzeugte HTML-Seiten: 1\r\nAnzahl erzeugte Vorschaubilder: 1\r\n"
                       "Anzahl erzeugte Bilder: 1\r\n\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n\r\n") + LoadString(Str::GalleryProblems).arg(5) +
                              QStringLiteral("\r\n") + problems[0] + QStringLiteral("\r\n")));

    // Many problems: whole lines up to the field's length, then the pointer to the log.
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("/some/long/path/picture%1.jpg: Die Bilddatei fehlt.").arg(i);
    // Each line has 50 or 51 characters before its CR LF, so 40 of them come to about 2000, far
    // beyond the 500 allowed.
    const QString cut = CDiaHTMLStep5::ResultText(COpCreateHTMLOverview::kDone, 4, 40, 40, {}, many);
    EXPECT_LE(cut.size(), 500);
    EXPECT_TRUE(cut.endsWith(LoadString(Str::GalleryMoreProblems)));
    EXPECT_TRUE(cut.contains(many[0] + QStringLiteral("\r\n")));
}

// Gallery and page number are both filled up with zeros to three digits, so 7 and 12 give 007_012.
// The wizard accepts gallery numbers up to 999, which fits.
TEST(WebGalleryNames, PageFileNames) {
    EXPECT_EQ(COpCreateHTMLOverview::PageFileName(7, 12), "007_012.html");
    EXPECT_EQ(COpCreateHTMLOverview::PageFileName(999, 1), "999_001.html");
}

}  // namespace
}  // namespace zv::test
