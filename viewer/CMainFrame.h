#pragma once
#include <QHash>
#include <QMainWindow>

#include "CMainFrameHub.h"
#include "CViewerMessages.h"
#include "CZvData.h"

class QAction;
class QSplitter;

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

class CViewBildLst;
class CViewContent;
class CViewImage;

// The viewer's main window: menu, tool bar and status bar, the content tree and the picture above the
// picture list, the data set loaded from the viewer's folder, the six messages, looks and help.
class CMainFrame : public QMainWindow, public CMainFrameHub {
    Q_OBJECT
  public:
    // Loads "bildcd.dat" from folder (message 166 when it is missing or damaged), builds the panes and
    // selects "Alle Bilder", which lists every picture and shows the first.
    CMainFrame(CSettingsStore& store, const QString& folder, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CViewerMessages& Messages() { return m_messages; }
    CZvData& Data() { return m_data; }
    int LoadResult() const { return m_loadResult; }
    CViewBildLst* ListView() const { return m_list; }
    CViewImage* ImageView() const { return m_image; }
    CViewContent* ContentView() const { return m_content; }
    QSplitter* OuterSplitter() const { return m_outer; }
    QSplitter* InnerSplitter() const { return m_inner; }
    // The action of a command of menu or tool bar; null for an unknown id.
    QAction* Action(int command) const { return m_actions.value(command, nullptr); }
    // Runs a command as its menu item or button does (when enabled).
    void RunCommand(int command);
    // Enables and checks the commands by export mode, picture kind and look.
    void UpdateCommands();
    void ApplyLook(int look);
    // The quick search with the options' text, relation and UseResult (as after the dialog's OK): the
    // frame takes no input while it runs, then the list shows the marked pictures, or the user is told
    // that none matched.
    void RunQuickSearch();
    // Places the window as it was when it last closed (kept on the screen), or in the middle of the
    // screen at the first start.
    void RestorePlacement();

    // CMainFrameHub: the shared dialogs' help requests; the viewer has no other messages of theirs.
    qintptr SendUserMessage(const CUserMessage& message) override;
    void PostUserMessage(const CUserMessage& message) override;
    QWidget* MainWindow() const override { return const_cast<CMainFrame*>(this); }

  signals:
    // "Info über ZELVORIA Viewer..." was chosen.
    void AboutRequested();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    // Keeps the window's placement for the next start.
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildBars();
    void BuildPanes();
    void OnCommand(int command);
    void OnShowPicture(int pictureNr);
    void OnContentSearch(const QString& keywordText);
    void OnQuickSearch();
    void OnShowHelp(int topic);
    void OnCopyPictureFile();
    void OnCopyToClipboard();
    void Navigate(int command);
    void ChoosePictureKind(int imageType);
    // The display options; after OK the current picture shows again as the chosen kind.
    void ChooseDisplayOptions();
    void ShowHelpPage(const QString& page);

    CSettingsStore& m_store;
    CViewerMessages m_messages;
    CZvData m_data;
    CMainFrameHubScope m_hubScope;
    int m_loadResult = 0;
    QHash<int, QAction*> m_actions;
    QSplitter* m_outer = nullptr;
    QSplitter* m_inner = nullptr;
    CViewBildLst* m_list = nullptr;
    CViewImage* m_image = nullptr;
    CViewContent* m_content = nullptr;
    bool m_firstSize = true;
};

}  // namespace zv::viewer
