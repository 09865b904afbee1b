/*
 * Builds a static web gallery: HTML pages, a style sheet with its graphics, and a preview and a
 * larger image of the pictures. Run sets the order, and later steps rest on earlier ones: the
 * style step fixes the background's extension that the pages use, and NameImages fills the stems
 * that pages and images share. Pages are written under aside names and renamed after the images,
 * so the earlier pages stay in use until then. Trouble with a template, style sheet or source
 * becomes a line and the run goes on; a folder, page or image that cannot be written makes it
 * fail.
 */
#include "COpCreateHTMLOverview.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "CDataMediumBildLst.h"
#include "CGdPictureImaging.h"
#include "CImgSign.h"
#include "CImgTransform.h"
#include "CLogFile.h"
#include "CNodeBild.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "CStringTable.h"
#include "CWholeFile.h"
#include "FolderBelowTarget.h"
#include "FolderHelpers.h"
#include "GalleryText.h"
#include "PicsFileNames.h"
#include "PictureFilePath.h"
#include "SafeFileName.h"
#include "StringIds.h"
#include "SystemReason.h"

namespace zv {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotice = QStringLiteral(
    "\t<TD ALIGN=CENTER COLSPAN=3 width=640><P CLASS=textklein>Die Fotos auf dieser Seite sind "
    "urheberrechtlich gesch\u00fctzt.<br>Die Verwendung ohne die Zustimmung der Fotografen ist nicht "
    "gestattet !</P></TD>");
const char* const kFont = "font-family: Arial, Helvetica, Geneva, Swiss, SunSans-Regular";

QString Joined(const QStringList& lines) {
    return lines.join(kCrLf) + kCrLf;
}

}  // namespace

// What a page shows of one picture, in the forms the page needs.
struct COpCreateHTMLOverview::Block {
    // As the record has it; AppendBlock compares it with stem to see whether the detail page needs
    // both.
    QString number;
    // The name part of its images.
    QString stem;
    QString place;
    QString description;
    QString date;
    bool portrait = false;
};

COpCreateHTMLOverview::COpCreateHTMLOverview(QString databasePath)
    : m_databasePath(std::move(databasePath)), m_year(QDate::currentDate().year()) {}

void COpCreateHTMLOverview::SetProgramFolder(const QString& folder) {
    m_templateFolder = QDir(folder).filePath(QStringLiteral("HTML"));
}

// Three digits are the least, not the most: gallery 7, page 12 gives "007_012.html" and page 1000
// gives "007_1000.html". Files and navigation links both take their names from here, so they
// cannot drift apart.
QString COpCreateHTMLOverview::PageFileName(int gallery, int page) {
    return QStringLiteral("%1_%2.html")
        .arg(gallery, 3, 10, QLatin1Char('0'))
        .arg(page, 3, 10, QLatin1Char('0'));
}

// Returns kCancelled for a stop by the user and kPageFailed when the new pages are not, or not
// completely, in place. Without options or a picture list there is nothing to do, which counts as
// done.
int COpCreateHTMLOverview::Run(CGdPictureImaging& imaging) {
    if (!m_option || !m_pictures) return kDone;
    // The folder keeps its case: on Linux another case is another folder.
    m_folder = m_option->GetPath();
    const QDir gallery(m_folder);
    m_pagesFolder = gallery.filePath(QStringLiteral("pages"));
    m_picsFolder = gallery.filePath(QStringLiteral("pics"));
    m_gallery = m_option->GetNr();
    m_pageCount = 0;
    m_previewCount = 0;
    m_imageCount = 0;
    m_cancelled = false;
    m_problems.clear();
    m_errorText.clear();
    m_startPage.clear();
    m_unwrittenImages = 0;
    // Pages not put in place go, also when the engine's error ends the run.
    const auto drop = qScopeGuard([this] { DropPages(); });

    // A folder that cannot be used (a link in its place above all) ends the run before anything is written.
    if (!CreateFolders()) return kPageFailed;
    // Has to come before the pages: it sets the extension of the background's copy, which their
    // BODY tag and detail links contain.
    WriteStyleFiles();
    CRecBild picture(m_databasePath);
    picture.Open();
    // One open record serves the names and the pages; CreateImages opens its own after this one is
    // closed.
    NameImages(picture);
    // False stands for a cancel as well as for a failed write. m_cancelled tells them apart and is
    // therefore asked first.
    const bool pagesWritten = WritePages(picture);
    picture.Close();
    // Stopped by the user: the pages written so far are what was asked for.
    if (m_cancelled) return PlacePages() ? kCancelled : kPageFailed;
    if (!pagesWritten) return kPageFailed;
    // This is kCancelled when the user stops the images; the pages are still put in place before
    // it is returned.
    const int result = CreateImages(imaging);
    // A page never names an image the disk could not take: the earlier gallery's pages stay.
    if (m_unwrittenImages > 0) {
        // No page of this run has reached its place, and the guard above removes the aside files.
        m_pageCount = 0;
        m_errorText = LoadString(Str::MsgGalleryPagesKept).arg(m_pagesFolder);
        return kPageFailed;
    }
    if (!PlacePages()) return kPageFailed;
    return result;
}

// Takes the pages from the back of the list: of three pages the third is renamed first and the
// first last. When a rename fails, the pages renamed before it stay, the others remain in the list
// for DropPages, and m_startPage is not set.
bool COpCreateHTMLOverview::PlacePages() {
    // The start page last: a visitor who arrives meanwhile finds pages whose images are all there.
    while (!m_asidePages.empty()) {
        // A copy, not a reference: path is still used after pop_back has destroyed the list's
        // entry.
        const auto [aside, path] = m_asidePages.back();
        if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(path).constData()) != 0) {
            m_errorText = FileNotWrittenText(path, SystemReason(errno));
            Problem(m_errorText);
            m_pageCount = 0;
            return false;
        }
        m_asidePages.pop_back();
        if (m_asidePages.empty()) m_startPage = path;
    }
    return true;
}

void COpCreateHTMLOverview::DropPages() {
    for (const auto& page : m_asidePages) QFile::remove(page.first);
    m_asidePages.clear();
}

void COpCreateHTMLOverview::Problem(const QString& line) {
    m_problems << line;
    CLogFile::GetInstance().Log(QStringLiteral("Web gallery: ") + line);
}

// Passes on the pictures that still exist, in list order. Pages and images look their names up in
// m_stems by record number, so this has to run before both.
void COpCreateHTMLOverview::NameImages(CRecBild& picture) {
    std::vector<NumberedPicture> numbered;
    numbered.reserve(m_pictures->size());
    for (const qint32 nr : *m_pictures) {
        if (picture.SeekNr(nr)) numbered.push_back({nr, picture.BI_Nummer});
    }
    m_stems = NumberFileStems(numbered, kGalleryStemBytes);
}

// Remembers a cancel: once true, the progress is not asked again and later loops stop too. Without
// a progress object it stays false.
bool COpCreateHTMLOverview::Cancelled() {
    if (m_progress && !m_cancelled) m_cancelled = m_progress->Cancelled();
    return m_cancelled;
}

bool COpCreateHTMLOverview::CreateFolders() {
    QString folder = m_folder;
    if (CheckFolderPath(folder) == kFolderMissing) CreateFolderPath(folder);
    for (const char* name : {"pages", "style", "pics", "picsstd"}) {
        QString reason;
        if (FolderBelowTarget(m_folder, QLatin1String(name), &reason).isEmpty()) {
            m_errorText = reason;
            Problem(reason);
            return false;
        }
    }
    return true;
}

// False means that the source could not be read, and the caller words that line. A target that
// cannot be written gets its line here and yields true, so that one failure is not reported twice.
bool COpCreateHTMLOverview::CopyWhole(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = in.readAll();
    // After a read error readAll returns what it got so far; without this test a part of the file
    // would pass for the whole.
    if (in.error() != QFileDevice::NoError) return false;
    QString error;
    if (CWholeFile::Write(target, content, CWholeFile::Access::Shared, &error)) return true;
    Problem(LoadString(Str::GalleryProblemFile).arg(target, error));
    return true;
}

bool COpCreateHTMLOverview::CopyTemplate(const QString& name, const QString& folder) {
    const QString source = QDir(m_templateFolder).filePath(name);
    if (CopyWhole(source, QDir(folder).filePath(name))) return true;
    Problem(LoadString(Str::GalleryProblemTemplate).arg(source));
    return false;
}

void COpCreateHTMLOverview::WriteStyleFiles() {
    const QDir gallery(m_folder);
    CopyTemplate(QStringLiteral("detail.html"), m_pagesFolder);

    const QString link = QStringLiteral(
        "a     { color: #%1; font-weight: bold; font-size: 11pt; line-height: 12pt; %2; "
        "text-decoration: none }");
    const QString hover = QStringLiteral(
        "a:hover     { color: #%1; font-weight: bold; font-size: 11pt; "
        "line-height: 12pt; %2; text-decoration: none }");
    const QString font = QLatin1String(kFont);
    // The five class names appear in the page text built further down, so a change has to be made
    // in both places.
    const QStringList style{
        QStringLiteral(".main     { font-weight: bold; font-size: 20pt; %1 }").arg(font),
        QStringLiteral(".text     { font-weight: normal; font-size: 12pt; %1 }").arg(font),
        QStringLiteral(".textbold   { font-weight: bold; font-size: 12pt; %1 }").arg(font),
        QStringLiteral(".textklein    { font-weight: normal; font-size: 10px; %1 }").arg(font),
        QStringLiteral(".textkleinb { font-weight: bold; font-size: 11px; %1 }").arg(font),
        link.arg(GalleryColorHex(m_option->GetLinkColor()), font),
        hover.arg(GalleryColorHex(m_option->GetLinkOverColor()), font),
    };
    const QString css = gallery.filePath(QStringLiteral("style/style.css"));
    QString error;
    if (!CWholeFile::Write(css, Joined(style).toLatin1(), CWholeFile::Access::Shared, &error))
        Problem(LoadString(Str::GalleryProblemFile).arg(css, error));

    const QString picsstd = gallery.filePath(QStringLiteral("picsstd"));
    CopyTemplate(QStringLiteral("head.gif"), picsstd);
    CopyTemplate(QStringLiteral("foot.gif"), picsstd);

    // Cleared first, so that a gallery without a background does not keep the extension of an
    // earlier one in its links.
    m_option->SetBackBitmapExt(QString());
    const QString background = m_option->GetBackBitmap();
    if (background.isEmpty()) return;
    // The last three characters name the copy ("x.jpeg" gives "back.peg"); made safe, it stays in picsstd.
    const QString name = SafeFileName(QStringLiteral("back.") + background.right(3));
    // Taken from the name made safe, not from the setting, so that the pages name the file copied
    // below: "back.jpg" gives "jpg", and the pages put "back." in front again.
    m_option->SetBackBitmapExt(name.mid(5));
    if (!CopyWhole(background, QDir(picsstd).filePath(name)))
        Problem(LoadString(Str::CopyProblemSourceMissing).arg(background));
}

// Writes the pages under aside names and enters them in m_asidePages for PlacePages. False means a
// failed write or a cancel, even one seen while the last page was made.
bool COpCreateHTMLOverview::WritePages(CRecBild& picture) {
    // The page count is rounded up: at ten pictures a page, for instance, 21 entries would give
    // (21 + 9) / 10 = 3 pages, 20 entries 2 and an empty list none.
    const int entries = static_cast<int>(m_pictures->size());
    // Missing pictures keep their place: pages are counted over the list.
    const int pageCount = (entries + kPicturesPerPage - 1) / kPicturesPerPage;
    if (m_progress) {
        m_progress->SetPartRange(pageCount);
        m_progress->SetPartText(LoadString(Str::ProgressGalleryPages));
    }
    int next = 0;
    for (int page = 1; next < entries; ++page) {
        // The page of the round that sees the Cancel is still written.
        const bool stop = Cancelled();
        std::vector<Block> blocks;
        for (const int end = std::min(next + kPicturesPerPage, entries); next < end; ++next) {
            // A picture that is gone uses up its place without a block. A page can end up with no
            // block at all; it is still written, since the navigation links to it.
            if (!picture.SeekNr((*m_pictures)[static_cast<size_t>(next)])) continue;
            blocks.push_back({picture.BI_Nummer, m_stems.value(picture.BI_Nr), picture.BI_Ort2,
                              picture.BI_Beschreibung, picture.BI_Datum, picture.BI_Format == 0});
        }
        const QString path = QDir(m_pagesFolder).filePath(PageFileName(m_gallery, page));
        const QString aside = AsideName(m_pagesFolder, PageFileName(m_gallery, page));
        QString error;
        if (!CWholeFile::Write(aside, GalleryPageBytes(PageText(page, pageCount, blocks)),
                               CWholeFile::Access::Shared, &error)) {
            m_errorText = FileNotWrittenText(path, error);
            Problem(m_errorText);
            return false;
        }
        // Entered once written, and in page order, which PlacePages relies on to keep the start
        // page for last.
        m_asidePages.emplace_back(aside, path);
        ++m_pageCount;
        if (m_progress) m_progress->SetPartPos(page);
        if (stop) return false;
    }
    return true;
}

// Puts the page together from top to bottom. AppendHead leaves its second table open, the blocks
// add their rows to it, and it is closed here before the navigation and the foot, which open
// tables of their own.
QString COpCreateHTMLOverview::PageText(int page, int pageCount, const std::vector<Block>& blocks) const {
    QStringList lines;
    AppendHead(lines);
    for (const Block& block : blocks) AppendBlock(lines, block);
    lines << QStringLiteral("<TR>") << QStringLiteral("\t<TD COLSPAN=3 HEIGHT=10></TD>")
          << QStringLiteral("</TR>");
    if (m_option->GetShowCopyright() != 0) {
        lines << QStringLiteral("<TR>") << kNotice << QStringLiteral("</TR><TR>")
              << QStringLiteral("\t<TD COLSPAN=3 HEIGHT=10></TD>") << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("</table>");
    if (pageCount > 1) AppendNavigation(lines, page, pageCount);
    lines << QStringLiteral("<table border=0 cellpadding=0 width=640>") << QStringLiteral("<tr>")
          << QStringLiteral("<td colspan=3><img src=../picsstd/foot.gif height=19 width=640 border=0></TD>")
          << QStringLiteral("\t</tr>") << QStringLiteral("</table>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    return Joined(lines);
}

// Writes a closed table with the head graphic, then opens a second one for the blocks. That
// table's first row fixes the columns: 180 for the preview, 10 as a gap and 450 for the text,
// together the page width of 640.
void COpCreateHTMLOverview::AppendHead(QStringList& lines) const {
    const QString back = GalleryColorHex(m_option->GetBackColor());
    const QString text = GalleryColorHex(m_option->GetTextColor());
    lines << QStringLiteral("<HTML>") << QStringLiteral("<HEAD>")
          << QStringLiteral("<LINK REL=StyleSheet HREF=../style/style.css TYPE=Text/css>")
          << QStringLiteral("</HEAD>");
    // The setting decides whether there is a background, but its name comes from the extension
    // WriteStyleFiles stored.
    if (!m_option->GetBackBitmap().isEmpty()) {
        lines << QStringLiteral("<BODY bgcolor=#%1 text=#%2 background=../picsstd/back.%3>")
                     .arg(back, text, GalleryUrlText(m_option->GetBackBitmapExt()));
    } else {
        lines << QStringLiteral("<BODY bgcolor=#%1 text=#%2>").arg(back, text);
    }
    lines << QStringLiteral("<TABLE CELLSPACING=0 BORDER=0 CELLPADDING=0 WIDTH=640>")
          << QStringLiteral("<TR>")
          << QStringLiteral(
                 "<TD valign=top COLSPAN=2><img src=../picsstd/head.gif width=640 height=38 border=0></TD>")
          << QStringLiteral("</TR><TR>") << QStringLiteral("\t<TD HEIGHT=10 COLSPAN=2></TD>")
          << QStringLiteral("<TR>") << QStringLiteral("</TABLE>")
          << QStringLiteral("<TABLE BORDER=0 CELLPADDING=0 CELLSPACING=0 WIDTH=640>")
          << QStringLiteral("<TR>") << QStringLiteral("\t<TD HEIGHT=0 WIDTH=180></TD>")
          << QStringLiteral("\t<TD HEIGHT=0 WIDTH=10></TD>")
          << QStringLiteral("\t<TD HEIGHT=0 WIDTH=450></TD>") << QStringLiteral("</TR>")
          << QStringLiteral("<TR>") << QStringLiteral("\t<TD COLSPAN=3 HEIGHT=10></TD>")
          << QStringLiteral("</TR>");
    if (!m_option->GetTitle().isEmpty()) {
        lines << QStringLiteral("<TR>")
              << QStringLiteral("<td colspan=3 align=center><span class=main>%1</span></TD>")
                     .arg(GalleryHtmlText(m_option->GetTitle()))
              << QStringLiteral("</TR>") << QStringLiteral("<TR>")
              << QStringLiteral("\t<TD COLSPAN=3 HEIGHT=10></TD>") << QStringLiteral("</TR>");
    }
    if (m_option->GetShowCopyright() != 0) {
        lines << QStringLiteral("<TR>") << kNotice << QStringLiteral("</TR>") << QStringLiteral("<TR>")
              << QStringLiteral("\t<TD  COLSPAN=3 HEIGHT=10></TD>") << QStringLiteral("</TR>");
    }
    lines << QStringLiteral("<TR>") << QStringLiteral("\t<TD COLSPAN=3 width=640><HR SIZE=1></TD>")
          << QStringLiteral("</TR>");
}

// Writes the preview, linked to detail.html, across two table rows, with the place beside it, the
// description below the place and a rule at the end. The detail page is given its content as link
// parameters, so place and description are written twice: escaped for a URL in the link and for
// HTML in the cells.
void COpCreateHTMLOverview::AppendBlock(QStringList& lines, const Block& block) const {
    const QString number = GalleryUrlText(block.stem);
    // The detail page shows the number itself where its images' name differs from it.
    const QString shown =
        block.stem == block.number ? QString() : QStringLiteral("&pNum=") + GalleryUrlText(block.number);
    // Lines of a description end in CR LF, a bare LF or a bare CR: each one a line on the page.
    QString description = block.description;
    // The pair has to go first. Were the bare CR replaced before it, "a\r\nb" would become
    // "a\n\nb" and show an empty line.
    description.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    description.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString oneLine = description;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Escaped before the line breaks are turned into tags; the other way round those tags would be
    // escaped as well.
    QString paragraph = GalleryHtmlText(description);
    paragraph.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // One arg call fills the nine marks and does not search the inserted text again. In a chain of
    // calls, a percent sign with digits inside a value, as URL escapes have, could be taken for a
    // mark. %9 stands right after the number because it is either empty or a complete further
    // parameter.
    const QString link =
        QStringLiteral("<A HREF=detail.html?pNr=%1%9&pCR=%2&pCB=%3&pCT=%4&pExt=%5&pOrt=%6&pNote=%7&pDate=%8>")
            .arg(number, m_option->GetShowCopyright() != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                 GalleryColorHex(m_option->GetBackColor()), GalleryColorHex(m_option->GetTextColor()),
                 GalleryUrlText(m_option->GetBackBitmapExt()), GalleryUrlText(block.place),
                 GalleryUrlText(oneLine), GalleryUrlText(block.date), shown);
    // The preview is shown 131 wide in portrait and 175 wide otherwise; no height is given, so the
    // browser keeps the proportions.
    lines << QStringLiteral("<TR>") << QStringLiteral("\t<TD WIDTH=180 ROWSPAN=2 ALIGN=CENTER>") << link
          << QStringLiteral("\t\t<IMG SRC=../pics/%1s.jpg WIDTH=%2 BORDER=0></a>")
                 .arg(number)
                 .arg(block.portrait ? 131 : 175)
          << QStringLiteral("\t</TD>") << QStringLiteral("\t<TD WIDTH=10 HEIGHT=16>&nbsp</TD>")
          << QStringLiteral("\t<TD width=450 VALIGN=top>")
          << QStringLiteral("\t\t<P CLASS=textbold>%1</P>").arg(GalleryHtmlText(block.place))
          << QStringLiteral("\t</TD>") << QStringLiteral("</TR>") << QStringLiteral("<TR>")
          << QStringLiteral("\t<TD width=10>&nbsp</TD>") << QStringLiteral("\t<TD width=450 VALIGN=top>")
          << QStringLiteral("\t\t<P CLASS=text>%1</P>").arg(paragraph) << QStringLiteral("\t</TD>")
          << QStringLiteral("</TR>") << QStringLiteral("</TR><TR>")
          << QStringLiteral("\t<TD COLSPAN=3 width=640><HR SIZE=1></TD>") << QStringLiteral("</TR>");
}

// Page 2 of 3, for example, gets a link back to page 1, a linked 1, a plain 2, a linked 3 and a
// link on to page 3. The first page has no link back and the last none forward. The links are
// relative, as the pages lie in one folder.
void COpCreateHTMLOverview::AppendNavigation(QStringList& lines, int page, int pageCount) const {
    const auto file = [this](int p) { return PageFileName(m_gallery, p); };
    lines << QStringLiteral("<table border=0 cellpadding=0 width=640>") << QStringLiteral("<tr>")
          << QStringLiteral("<td colspan=3><span class=textkleinb>Gehe zu Seite: </span>");
    if (page > 1) {
        lines << QStringLiteral(
                     "<a href=./%1><span class=textklein>Vorhergehende </span></a><span "
                     "class=textklein> |</span>")
                     .arg(file(page - 1));
    }
    for (int i = 1; i <= pageCount; ++i) {
        if (i == page) {
            lines << QStringLiteral("<span class=textklein>%1 |</span>").arg(i);
        } else {
            lines << QStringLiteral(
                         "<a href=./%1><span class=textklein>%2</span></a><span class=textklein> |</span>")
                         .arg(file(i))
                         .arg(i);
        }
    }
    if (page < pageCount) {
        lines << QStringLiteral(
                     "<span class=textklein> </span><a href=./%1><span class=textklein>N\u00e4chste "
                     "</span></a>")
                     .arg(file(page + 1));
    }
    lines << QStringLiteral("\t\t</td>") << QStringLiteral("<tr>");
}

// Makes the two images of the pictures, medium by medium, so that a medium's record is sought once
// for its whole group. Returns kDone even when images failed; Run learns of unwritten ones from
// m_unwrittenImages.
int COpCreateHTMLOverview::CreateImages(CGdPictureImaging& imaging) {
    T_OList input;
    for (const qint32 nr : *m_pictures) {
        auto* node = new CNodeBild;
        node->SetNr(nr);
        input.AddTail(node);
    }
    CDataMediumBildLst pairs(m_databasePath);
    // The list is handed over by address. It is declared before pairs and therefore outlives it.
    pairs.SetBildList(&input);
    pairs.Build();
    if (m_progress) {
        m_progress->SetTotalPos(2);
        m_progress->SetPartRange(static_cast<int>(m_pictures->size()));
        m_progress->SetPartText(LoadString(Str::ProgressGalleryImages));
    }
    CRecBild picture(m_databasePath);
    CRecMedium medium(m_databasePath);
    picture.Open();
    medium.Open();
    int current = -1;
    QString mediumPath;
    int handled = 0;
    // A cancel is looked for between pictures, so a picture that was begun still goes through both
    // image calls.
    for (T_ONode* node = pairs.GetHead(); node && !Cancelled(); node = node->GetNext()) {
        const auto* pair = static_cast<const CDataMediumBild*>(node);
        if (pair->GetMediumNr() != current) {
            current = pair->GetMediumNr();
            // No medium, or one without a record, gives an empty path; the picture is still tried
            // with it, and CreateImage reports a source that is missing.
            mediumPath =
                current > 0 && medium.SeekNr(static_cast<qint16>(current)) ? medium.ME_Path : QString();
        }
        if (picture.SeekNr(pair->GetBildNr())) {
            const QString source = PictureFilePath(mediumPath, picture.BI_DigiFilePict);
            // A stem of "123" gives "123s.jpg" for the preview and "123l.jpg" for the larger
            // image. AppendBlock builds the preview's link by the same rule, so the ending has to
            // change in both places.
            const QString stem = QDir(m_picsFolder).filePath(m_stems.value(picture.BI_Nr));
            if (CreateImage(source, stem + QStringLiteral("s.jpg"), kPreviewEdge, picture.BI_DigiRotate,
                            picture.BI_DigiFlip, picture.BI_Creator, imaging) == kDone)
                ++m_previewCount;
            if (CreateImage(source, stem + QStringLiteral("l.jpg"), kImageEdge, picture.BI_DigiRotate,
                            picture.BI_DigiFlip, picture.BI_Creator, imaging) == kDone)
                ++m_imageCount;
        }
        // Moves on for pictures that are gone too, so that they do not hold the bar back.
        if (m_progress) m_progress->SetPartPos(++handled);
    }
    medium.Close();
    picture.Close();
    return m_cancelled ? kCancelled : kDone;
}

int COpCreateHTMLOverview::CreateImage(const QString& source, const QString& destination, int edge, int turns,
                                       int flip, const QString& creator, CGdPictureImaging& imaging) {
    // kNothingMade is neither a success nor a problem: it adds no line and no count, so a run
    // without images still puts its pages in place.
    if (m_option->GetPicCreate() == 0) return kNothingMade;
    // The file's existence alone decides: with this option on, a changed watermark or quality does
    // not make an existing image anew.
    if (m_option->GetPicCreateOnlyMissing() != 0 && FileExists(destination)) return kNothingMade;
    const CImageParams& params = m_option->GetImageParams();
    CImgTransform transform;
    // A picture smaller than the preview or detail edge keeps its size; the copies keep their metadata.
    transform.SetMaxSize(edge, CImgTransform::Fit::kReduceOnly);
    transform.SetKeepMetadata(true);
    if (params.signOn != 0) {
        transform.SetWatermark(CImgSign::Expand(params.sign, creator, m_year), params.font, params.color,
                               params.signPos, params.signAlpha);
    }
    transform.SetRotation(turns, flip);
    // The gallery sharpens in the normal mode whatever mode the settings keep.
    if (params.sharpenOn != 0) transform.SetSharpen(CImgTransform::kSharpenNormal);
    if (params.compressOn != 0) transform.SetJpegQuality(params.compressQuality);
    QString written = destination;
    const int result = transform.Run(source, written, imaging);
    // A source that is missing or cannot be loaded leaves a line but does not hold the pages back.
    // A failed write raises m_unwrittenImages, and one such image is enough for Run to keep the
    // earlier pages.
    switch (result) {
        case CImgTransform::kDone:
            break;
        case CImgTransform::kLoadFailed:
            Problem(LoadString(Str::CopyProblemLoad).arg(source));
            break;
        case CImgTransform::kSourceMissing:
            Problem(LoadString(Str::CopyProblemSourceMissing).arg(source));
            break;
        case CImgTransform::kSaveFailed:
            ++m_unwrittenImages;
            Problem(imaging.LastWriteError().isEmpty()
                        ? LoadString(Str::CopyProblemSave).arg(destination)
                        : LoadString(Str::CopyProblemSaveReason).arg(destination, imaging.LastWriteError()));
            break;
        default:
            ++m_unwrittenImages;
            Problem(LoadString(Str::CopyProblemCopy).arg(destination));
            break;
    }
    return result;
}

}  // namespace zv
