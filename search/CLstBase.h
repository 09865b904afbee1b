#pragma once
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "IPrintSurface.h"
#include "PrintTokens.h"
#include "ZvBinary.h"

namespace zv {

class CGdPictureImaging;
class CLstDataBase;

// One field of a layout line, with its start and width in mm and in device units.
struct CNodeField {
    qint16 type = 0;
    qint16 start = 0;
    int startDevice = 0;
    qint16 width = 0;
    int widthDevice = 0;
    QString title;
    QString heading;
    // 0 plain text or picture, 1 optional value, 2 text with tab marks.
    qint16 kind = 0;
};

struct CNodeLine {
    std::vector<CNodeField> fields;
};

// The print engine: prints the records of a data source page by page on a drawing surface, as a table of
// fields, a form of labels and values, or a grid of pictures with captions, each page with its footer.
// Geometry is integer and truncating, so page breaks do not depend on the page a job starts at. A record
// taller than an empty page is printed clipped on a page of its own.
class CLstBase {
  public:
    enum EFont { FontTitle, FontSubtitle, FontColumnTitles, FontLines, FontEmphasis, FontFooter, FontHeader };

    explicit CLstBase(CGdPictureImaging& imaging);
    virtual ~CLstBase();
    CLstBase(const CLstBase&) = delete;
    CLstBase& operator=(const CLstBase&) = delete;

    // Marks a new run: the next PrintPage starts at the first record.
    void Reset();
    // Takes the lines and fields of the source's layout; the source stays the caller's.
    void BuildLayout(CLstDataBase& source);
    void SetPageToken(const QString& token) { m_tokens.page = token; }
    void SetDateToken(const QString& token) { m_tokens.date = token; }
    void SetTimeToken(const QString& token) { m_tokens.time = token; }
    void SetBitmapToken(const QString& token) { m_tokens.bitmap = token; }
    void SetPageValueToken(const QString& token) { m_tokens.pageValue = token; }
    // A non-empty title or subtitle is printed instead of the source's.
    void SetTitle(const QString& title) { m_titleOverride = title; }
    void SetSubtitle(const QString& subtitle) { m_subtitleOverride = subtitle; }
    // Where the date and time of the footer come from (the clock by default).
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Tells the framework whether another page follows.
    void PrepareDC(CPrintInfo& info) const { info.continuePrinting = !m_finished; }
    // Prints the page the information asks for; the pages before it are laid out without drawing.
    virtual void PrintPage(IPrintSurface& surface, const CPrintInfo& info);
    // Called once per run when the first record is reached.
    virtual void OnFirstRecord(IPrintSurface& surface, bool draw);

    const std::vector<CNodeLine>& Lines() const { return m_lines; }
    // How many mm the columns of a table layout reach past the right margin of a page pageWidthMm wide;
    // 0 when they fit, and for the form and picture layouts, which fit themselves to the page.
    int ColumnOverhangMm(int pageWidthMm) const;
    bool IsFinished() const { return m_finished; }

  private:
    void PreparePage(IPrintSurface& surface);
    QString ReplaceTokens(const QString& text);
    void PrintTitle(IPrintSurface& surface, bool draw);
    void PrintPageHeader(IPrintSurface& surface, bool draw);
    void PrintColumnTitles(IPrintSurface& surface, bool draw);
    void PrintTableRow(IPrintSurface& surface, bool draw);
    void PrintPictureRow(IPrintSurface& surface, bool draw, bool commit);
    void PrintFooter(IPrintSurface& surface, bool draw);
    // The form layout; false when the page is full.
    bool PrintFormRecords(IPrintSurface& surface, bool draw);
    // The records of a table or grid page; false when the page is full. On an empty page (one whose title
    // took no room) a record that does not fit is printed clipped.
    bool PrintTableRecords(IPrintSurface& surface, bool draw, bool emptyPage);
    bool PrintGridRecords(IPrintSurface& surface, bool draw, bool emptyPage);
    // Returns the y below the text.
    int DrawWrappedText(IPrintSurface& surface, const QString& text, int x, int width, bool wrap, bool draw);
    int DrawTabbedText(IPrintSurface& surface, const QString& text, int x, int width, int y, bool draw);
    void DrawClippedText(IPrintSurface& surface, const QString& text, int x, int y, int width);
    // Returns y plus the drawn height (y when the picture cannot be loaded).
    int DrawPicture(IPrintSurface& surface, int x, int size, bool draw);
    // The current record's picture, turned; null when it cannot be loaded.
    QImage LoadPicture();
    void DrawRule(IPrintSurface& surface, int weight);
    void SelectFont(IPrintSurface& surface, EFont font);
    int FontHeight(IPrintSurface& surface, EFont font);
    QRect ContentRect() const;

    CGdPictureImaging& m_imaging;
    CLstDataBase* m_source = nullptr;
    bool m_finished = false;
    bool m_newRun = true;
    bool m_fontsCreated = false;
    std::vector<CNodeLine> m_lines;
    std::array<LogFontData, 7> m_fonts;
    // Form layout: the line and field the next step prints, and the values of a multi-valued field not
    // yet printed.
    std::size_t m_formLine = 0;
    std::size_t m_formField = 0;
    QStringList m_formPending;

    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_contentBottom = 0;
    int m_dpi = 96;
    int m_pageCounter = 1;
    int m_y = 0;
    int m_lineHeight = 0;
    int m_columnTitleHeight = 0;
    int m_lineTextHeight = 0;
    int m_cellWidth = 0;
    int m_gridGap = 0;
    qint16 m_layout = 0;
    int m_labelWidth = 0;

    CPrintTokens m_tokens;
    QString m_titleOverride;
    QString m_subtitleOverride;
    std::function<QDateTime()> m_clock;
};

}  // namespace zv
