/*
 * Generates a small gallery from texts full of markup and URL characters, then checks the written
 * pages with two external programs. One test loads an overview page in a headless browser, follows
 * two of its links to the detail page and looks at texts and referenced files in the resulting
 * DOM. The other runs HTML Tidy over the numbered pages and compares its messages with a list of
 * accepted ones. The fixture builds the gallery anew before each test, and a test is skipped when
 * its program is not installed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "TestFiles.h"
#include "WebGalleryFixture.h"

namespace zv::test {
namespace {

// The gallery as a browser engine and an HTML checker meet it.
class WebGalleryBrowser : public WebGalleryFixture {
  protected:
    // The base SetUp has to run first: it loads m_option and sets its path, and the changes to the
    // options below build on that. RunGallery comes last, when options and pictures are complete.
    void SetUp() override {
        WebGalleryFixture::SetUp();
        m_browser = QStandardPaths::findExecutable(QStringLiteral("chromium-headless-shell"));
        m_tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        m_option.SetTitle(QStringLiteral("<script>document.title='owned'</script>Galerie"));
        m_option.SetShowCopyright(1);
        // The number holds a space, the place an umlaut and the description a line break, a tag
        // and an "&", so each needs its own treatment in HTML or in a link.
        AddPicture(1, {.number = "A 12",
                       .place = QStringLiteral("Z\u00fcrich am See"),
                       .description = QStringLiteral("erste Zeile\r\n<img src=x onerror=alert(1)> & mehr"),
                       .date = "12.05.2021"});
        AddPicture(2, {.number = "x#1&2", .place = "Bern", .format = 0});
        std::vector<qint32> list{1, 2};
        // Ten more plain pictures make twelve in all, enough for the overview to need a second
        // page and so a "Nächste" link.
        for (int nr = 3; nr <= 12; ++nr) {
            AddPicture(nr,
                       {.number = QStringLiteral("N%1").arg(nr), .place = QStringLiteral("Ort %1").arg(nr)});
            list.push_back(nr);
        }
        // A fatal failure in SetUp keeps the test body from running, so no test looks at a
        // half-written gallery.
        ASSERT_EQ(RunGallery(list), COpCreateHTMLOverview::kDone);
    }

    // The document as the engine built it (scripts run) from a file URL.
    QString Dom(const QUrl& url) const {
        QProcess browser;
        // A new profile folder for each call keeps the runs independent of each other. The URL is
        // passed fully encoded so that a "%23" in a parameter does not turn into a "#" that starts
        // a fragment.
        browser.start(
            m_browser,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
             QStringLiteral("--user-data-dir=") + MakeTempFolder(QStringLiteral("chromium")),
             QStringLiteral("--dump-dom"), url.toString(QUrl::FullyEncoded)});
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
        // timeout or a failed start the caller gets whatever output there is, possibly none.
        EXPECT_TRUE(browser.waitForFinished(120000));
        return QString::fromUtf8(browser.readAllStandardOutput());
    }

    // Every file an image or a link of the document names, resolved against its page.
    static QStringList Referenced(const QString& dom, const QUrl& page) {
        QStringList files;
        static const QRegularExpression reference(QString::fromLatin1(R"re((?:src|href)="([^"]*)")re"),
                                                  QRegularExpression::CaseInsensitiveOption);
        for (auto it = reference.globalMatch(dom); it.hasNext();) {
            // The engine writes "&" in an attribute as "&amp;", which has to be undone before the
            // value is a URL again.
            const QString value = it.next().captured(1).replace(QLatin1String("&amp;"), QLatin1String("&"));
            // toLocalFile keeps the path and drops query and fragment: "detail.html?pNr=x" on
            // pages/001_001.html becomes pages/detail.html. A URL that is not a local file gives
            // an empty string, which fails the callers' check of the folder.
            files << page.resolved(QUrl::fromEncoded(value.toLatin1())).toLocalFile();
        }
        return files;
    }

    // Empty when the program is not found, which is what the tests check before they skip.
    QString m_browser;
    QString m_tidy;
};

TEST_F(WebGalleryBrowser, PagesShowTextsAsTextAndNameOnlyFilesOfTheGallery) {
    if (m_browser.isEmpty())
        GTEST_SKIP() << "chromium-headless-shell is not installed (scripts/install-deps.sh)";
    const QUrl overview = QUrl::fromLocalFile(GalleryFile(QStringLiteral("pages/001_001.html")));
    const QString page = Dom(overview);
    // Has to be fatal: with an empty DOM the check below for a missing "<script" would pass
    // without having seen a page.
    ASSERT_TRUE(page.contains(QStringLiteral("<span class=\"main\">")));
    EXPECT_FALSE(page.contains(QStringLiteral("<script"))) << "the title made no element";
    EXPECT_TRUE(page.contains(QStringLiteral("&lt;script&gt;document.title='owned'&lt;/script&gt;Galerie")));
    EXPECT_TRUE(page.contains(QStringLiteral("Z\u00fcrich am See")));
    EXPECT_TRUE(page.contains(QStringLiteral("urheberrechtlich gesch\u00fctzt")));
    // The line break of the description has become "<br>", while its tag stays visible as text.
    EXPECT_TRUE(
        page.contains(QStringLiteral("erste Zeile<br>&lt;img src=x onerror=alert(1)&gt; &amp; mehr")));
    EXPECT_TRUE(page.contains(QStringLiteral("N\u00e4chste")));
    const QStringList files = Referenced(page, overview);
    // The sum is 25. The lower bound also keeps the loop below from passing on an empty list.
    EXPECT_GE(files.size(), 2 * 10 + 2 + 2 + 1);
    for (const QString& file : files) {
        // The added slash keeps out a neighbour whose name merely starts the same, such as
        // "Galerie2" beside "Galerie".
        EXPECT_TRUE(file.startsWith(m_gallery + QLatin1Char('/'))) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }

    // The detail page reached through the first picture's link.
    static const QRegularExpression link(QString::fromLatin1(R"re(href="(detail\.html\?[^"]*)")re"));
    const QRegularExpressionMatch first = link.match(page);
    ASSERT_TRUE(first.hasMatch());
    const QUrl detailUrl = overview.resolved(
        QUrl::fromEncoded(first.captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")).toLatin1()));
    const QString detail = Dom(detailUrl);
    EXPECT_TRUE(detail.contains(QStringLiteral("id=\"number\">A 12<"))) << detail.toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("id=\"place\">Z\u00fcrich am See<")));
    // Here the line break shows as a space, unlike the "<br>" of the overview page.
    EXPECT_TRUE(detail.contains(
        QStringLiteral("id=\"note\">erste Zeile &lt;img src=x onerror=alert(1)&gt; &amp; mehr<")));
    EXPECT_TRUE(detail.contains(QStringLiteral("id=\"date\">12.05.2021<")));
    EXPECT_EQ(detail.count(QStringLiteral("<img")), 3) << "head, picture, foot: the note made none";
    EXPECT_EQ(detail.count(QStringLiteral("<script")), 1);
    EXPECT_FALSE(detail.contains(QStringLiteral("id=\"notice\" hidden")));
    for (const QString& file : Referenced(detail, detailUrl)) {
        EXPECT_TRUE(file.startsWith(m_gallery + QLatin1Char('/'))) << file.toStdString();
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    EXPECT_TRUE(Referenced(detail, detailUrl).contains(GalleryFile(QStringLiteral("pics/A 12l.jpg"))));

    // The portrait picture with "#" and "&" in its number reaches its own detail image.
    static const QRegularExpression second(QString::fromLatin1(R"re(href="(detail\.html\?pNr=x[^"]*)")re"));
    const QRegularExpressionMatch other = second.match(page);
    ASSERT_TRUE(other.hasMatch());
    const QUrl otherUrl = overview.resolved(
        QUrl::fromEncoded(other.captured(1).replace(QLatin1String("&amp;"), QLatin1String("&")).toLatin1()));
    // The number must be percent-encoded in the link: with a bare "#" the query would end at
    // "pNr=x" and the rest would become the fragment.
    const QString otherDetail = Dom(otherUrl);
    EXPECT_TRUE(otherDetail.contains(QStringLiteral("id=\"number\">x#1&amp;2<")));
    EXPECT_TRUE(Referenced(otherDetail, otherUrl).contains(GalleryFile(QStringLiteral("pics/x#1&2l.jpg"))));
}

// HTML Tidy finds nothing in the pages but what the fixed layout holds.
TEST_F(WebGalleryBrowser, TidyReportsOnlyTheLayoutsOwnLines) {
    if (m_tidy.isEmpty()) GTEST_SKIP() << "tidy is not installed (scripts/install-deps.sh)";
    // What tidy says of the fixed layout, kept as it stands: no doctype and title; the attributes of its
    // tables and body; the "&" between a link's parameters and "&nbsp" without ";"; the opening <TR> of the
    // head table, the second row the picture block closes twice, the navigation's closing "<tr>" before the
    // foot table and its blank span; images without alt text.
    const QStringList layout = {
        QStringLiteral("Warning: missing <!DOCTYPE> declaration"),
        QStringLiteral("Warning: inserting missing 'title' element"),
        QStringLiteral("Warning: <body> attribute \"background\" not allowed for HTML5"),
        QStringLiteral("Warning: <body> attribute \"bgcolor\" not allowed for HTML5"),
        QStringLiteral("Warning: <body> attribute \"text\" not allowed for HTML5"),
        QStringLiteral("Warning: <td> attribute \"align\" not allowed for HTML5"),
        QStringLiteral("Warning: <img> lacks \"alt\" attribute"),
        QStringLiteral("Warning: entity \"&nbsp\" doesn't end in ';'"),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pCR\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pCB\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pCT\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pExt\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pOrt\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pNote\""),
        QStringLiteral("Warning: unescaped & or unknown entity \"&pDate\""),
        QStringLiteral("Warning: trimming empty <tr>"),
        QStringLiteral("Warning: discarding unexpected </tr>"),
        QStringLiteral("Warning: discarding unexpected <table>"),
        QStringLiteral("Warning: missing <td>"),
        QStringLiteral("Warning: trimming empty <span>"),
    };
    QStringList unexpected;
    // The pattern takes the numbered pages such as 001_001.html and leaves out detail.html.
    for (const QString& name :
         QDir(GalleryFile(QStringLiteral("pages"))).entryList({QStringLiteral("0*.html")})) {
        QProcess tidy;
        tidy.start(m_tidy, {QStringLiteral("-q"), QStringLiteral("-e"),
                            GalleryFile(QStringLiteral("pages/") + name)});
        ASSERT_TRUE(tidy.waitForFinished(60000));
        // Tidy writes its messages to standard error. Its exit code is not checked, as it is 1 for
        // mere warnings, which the layout is expected to cause.
        for (const QString& line :
             QString::fromUtf8(tidy.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const bool known =
                std::any_of(layout.begin(), layout.end(), [&](const QString& k) { return line.endsWith(k); });
            if (!known) unexpected << name + QStringLiteral(": ") + line;
        }
    }
    // Messages are gathered over all pages first, so one failure lists them together, each with
    // its page name.
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.join('\n').toStdString();
}

}  // namespace
}  // namespace zv::test
