#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "COptionHTML.h"

namespace zv {

class CGdPictureImaging;
class CRecBild;

// Writes a static web gallery from a list of pictures into the folder the gallery settings name:
// overview pages of ten pictures in "pages" (with the template "detail.html" that a preview links to),
// "style/style.css" with the chosen colours, the layout pictures in "picsstd" and, per picture, a preview
// of at most 175 pixels and a detail image of at most 400 pixels in "pics". Pages are ASCII with CR LF
// line ends; picture texts reach them HTML-escaped and, in links, percent-encoded. The pages are written
// aside and put in place after the images they name, the start page last; when an image could not be
// written, the pages of an earlier gallery in the folder stay as they were.
class COpCreateHTMLOverview {
  public:
    enum Result {
        kDone = 0,
        kNoSettings = 3,
        kCancelled = 501,
        kNothingMade = 503,
        // A page file could not be written (GetErrorText says which and why).
        kPageFailed = 504,
    };

    // What a run shows and asks while it works; the wizard's progress window stands behind it.
    class IProgress {
      public:
        virtual ~IProgress() = default;
        virtual void SetTotalPos(int pos) = 0;
        // Range 0..count, position 0.
        virtual void SetPartRange(int count) = 0;
        virtual void SetPartPos(int pos) = 0;
        virtual void SetPartText(const QString& text) = 0;
        // Lets the window repaint and answers whether the user asked to stop.
        virtual bool Cancelled() = 0;
    };

    static constexpr int kPicturesPerPage = 10;
    static constexpr int kPreviewEdge = 175;
    static constexpr int kImageEdge = 400;

    explicit COpCreateHTMLOverview(QString databasePath);
    virtual ~COpCreateHTMLOverview() = default;

    // Record numbers (BI_Nr) in page order.
    void SetPictureList(const std::vector<qint32>* pictures) { m_pictures = pictures; }
    void SetProgressWindow(IProgress* progress) { m_progress = progress; }
    // The background image's extension is set in it while the run works.
    void SetOption(COptionHTML* option) { m_option = option; }
    // The templates come from "<folder>/HTML".
    void SetProgramFolder(const QString& folder);
    // The year of a watermark's %J (today's by default).
    void SetYear(int year) { m_year = year; }

    // kDone (also without settings or list: nothing is written), kCancelled or kPageFailed (also when a
    // folder of the gallery cannot be used).
    int Run(CGdPictureImaging& imaging);

    int GetPageCount() const { return m_pageCount; }
    int GetPreviewCount() const { return m_previewCount; }
    int GetImageCount() const { return m_imageCount; }
    // Folders not made, templates missing, images not made: one line each.
    const QStringList& GetProblems() const { return m_problems; }
    // Why the run ended with kPageFailed.
    const QString& GetErrorText() const { return m_errorText; }
    // The gallery's first page, where a visitor starts; empty until it was written.
    const QString& GetStartPage() const { return m_startPage; }

    // The file name of page page of gallery gallery ("007_012.html").
    static QString PageFileName(int gallery, int page);

  private:
    struct Block;
    // Makes or reuses the gallery's folders, never through a link; false (the reason in m_errorText) when
    // one cannot be used.
    bool CreateFolders();
    // The name part of each listed picture's images, by record number (numbers that meet get their record
    // number).
    void NameImages(CRecBild& picture);
    void WriteStyleFiles();
    bool CopyTemplate(const QString& name, const QString& folder);
    bool CopyWhole(const QString& source, const QString& target);
    // Writes the pages aside; false when a page could not be written or the user stopped.
    bool WritePages(CRecBild& picture);
    // Puts the pages written aside in place, the start page last; false (the reason in m_errorText) when
    // one could not be.
    bool PlacePages();
    // Removes the pages written aside and not put in place.
    void DropPages();
    QString PageText(int page, int pageCount, const std::vector<Block>& blocks) const;
    void AppendHead(QStringList& lines) const;
    void AppendBlock(QStringList& lines, const Block& block) const;
    void AppendNavigation(QStringList& lines, int page, int pageCount) const;
    int CreateImages(CGdPictureImaging& imaging);
    int CreateImage(const QString& source, const QString& destination, int edge, int turns, int flip,
                    const QString& creator, CGdPictureImaging& imaging);
    bool Cancelled();
    void Problem(const QString& line);

    QString m_databasePath;
    const std::vector<qint32>* m_pictures = nullptr;
    IProgress* m_progress = nullptr;
    COptionHTML* m_option = nullptr;
    QString m_templateFolder;
    int m_year;
    int m_gallery = 0;
    QString m_folder;
    QString m_pagesFolder;
    QString m_picsFolder;
    bool m_cancelled = false;
    int m_pageCount = 0;
    int m_previewCount = 0;
    int m_imageCount = 0;
    QHash<qint32, QString> m_stems;
    // Pages written aside and where each belongs, in page order.
    std::vector<std::pair<QString, QString>> m_asidePages;
    // Images whose file could not be written (not those whose source was missing or unreadable).
    int m_unwrittenImages = 0;
    QStringList m_problems;
    QString m_errorText;
    QString m_startPage;
};

}  // namespace zv
