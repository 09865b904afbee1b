/*
 * Runs the web gallery generator behind a progress window and turns its outcome into the text of
 * the result field. Run hands the picture list, the options and the program folder to the
 * generator, so these have to be set first. The generator's progress calls reach the window
 * through a small adapter, which also carries the user's cancel back. The result code, counts,
 * error and problem lines then go through the static ResultText, which works from its arguments
 * alone.
 */
#include "CDiaHTMLStep5.h"

#include "CDiaStatusBreak.h"
#include "COpCheckMessageQueue.h"
#include "COpCreateHTMLOverview.h"
#include "CStringTable.h"
#include "DlgCDiaHTMLStep5.h"
#include "StringIds.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 80;
// The result field holds this much; the whole list of problems is in the log.
constexpr int kResultLength = 500;
namespace D = DlgCDiaHTMLStep5;

// The generator's progress on the wizard's progress window.
class CStatusProgress : public COpCreateHTMLOverview::IProgress {
  public:
    explicit CStatusProgress(CDiaStatusBreak& window) : m_window(window) {}
    void SetTotalPos(int pos) override { m_window.SetTotalPos(pos); }
    void SetPartRange(int count) override { m_window.SetPartRange(count); }
    void SetPartPos(int pos) override { m_window.SetPartPos(pos); }
    void SetPartText(const QString& text) override { m_window.SetPartText(text); }
    // Messages are pumped before the flag is read, so that a click on cancel still waiting in the
    // queue can count in this very call.
    bool Cancelled() override {
        COpCheckMessageQueue::PumpOnce();
        return m_window.IsCancelled() != 0;
    }

  private:
    CDiaStatusBreak& m_window;
};

}  // namespace

CDiaHTMLStep5::CDiaHTMLStep5(QString databasePath, COptionHTML& option, QWidget* parent)
    : CWizardPage(QString::fromLatin1(D::kTemplate), kHelpTopic, parent),
      m_databasePath(std::move(databasePath)),
      m_option(option) {}

QString CDiaHTMLStep5::ResultText(int result, int pages, int previews, int images, const QString& error,
                                  const QStringList& problems, const QString& startPage) {
    QString text;
    if (result == COpCreateHTMLOverview::kDone) {
        // Every string gets its number or path through its own arg before the parts are joined, so
        // a percent sign in the path is not taken for a placeholder of another part.
        text = LoadString(Str::GalleryCountPages).arg(pages) +
               LoadString(Str::GalleryCountPreviews).arg(previews) +
               LoadString(Str::GalleryCountImages).arg(images);
        // Where to open the gallery: the pages lie in a folder of their own.
        if (!startPage.isEmpty()) text += LoadString(Str::GalleryStartPage).arg(startPage);
    } else if (result == COpCreateHTMLOverview::kCancelled) {
        text = LoadString(Str::MsgGalleryCancelled);
    } else {
        text = LoadString(Str::MsgGalleryFailed).arg(error);
    }
    if (problems.isEmpty()) return text;
    // Ends an open line first, so that the next line break gives a blank line before the problem
    // heading whichever text came before.
    if (!text.endsWith(QLatin1String("\r\n"))) text += QStringLiteral("\r\n");
    text += QStringLiteral("\r\n") + LoadString(Str::GalleryProblems).arg(problems.size());
    const QString more = QStringLiteral("\r\n") + LoadString(Str::GalleryMoreProblems);
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const QString line = QStringLiteral("\r\n") + problems[i];
        // With a pointer text of 40 characters, for example, a line of 30 at length 450 gives 520
        // when more lines follow, which is over 500, so the pointer is added instead; as the last
        // line it gives 480 and fits. A line added with others to follow has left room for the
        // pointer.
        const bool last = i + 1 == problems.size();
        // Whole lines only, with room left for the pointer to the log.
        if (text.size() + line.size() + (last ? 0 : more.size()) > kResultLength) return text + more;
        text += line;
    }
    return text;
}

void CDiaHTMLStep5::Run() {
    CDiaStatusBreak progress(this);
    progress.ShowCentered();
    progress.SetTotalText(LoadString(Str::ProgressTotal));
    progress.SetTotalRange(4);
    progress.SetTotalPos(1);
    progress.SetPartText(LoadString(Str::ProgressDataFile));
    progress.SetPartRange(3);
    progress.SetPartPos(1);
    COpCheckMessageQueue::PumpOnce();

    // Declared after the window and before the generator: locals are destroyed in reverse order,
    // so what the generator and the adapter point to outlives them.
    CStatusProgress status(progress);
    COpCreateHTMLOverview generator(m_databasePath);
    generator.SetPictureList(&m_pictures);
    generator.SetOption(&m_option);
    generator.SetProgramFolder(m_programFolder);
    generator.SetProgressWindow(&status);
    // When this throws, the hide and the result text below are skipped; the progress window is a
    // local and goes as the stack unwinds.
    const int result = generator.Run(m_imaging);
    progress.hide();
    SetDlgItemText(D::Result, ResultText(result, generator.GetPageCount(), generator.GetPreviewCount(),
                                         generator.GetImageCount(), generator.GetErrorText(),
                                         generator.GetProblems(), generator.GetStartPage()));
}

}  // namespace zv
