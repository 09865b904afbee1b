/*
 * Builds the viewer's main window and carries out its commands. The constructor loads options and
 * data, then makes the menus and panes and connects the panes' messages to the frame. Menu
 * entries, shortcuts and tool buttons share one action per command id, and each action ends in
 * OnCommand, which passes the work to a pane, a dialog or a search. The panes do not call each
 * other here: they emit through m_messages, and the frame passes the request on. Data and options
 * live in m_data, which the panes and searches share.
 */
#include "CMainFrame.h"

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include "CDiaOptionImage.h"
#include "CDiaSearchBase.h"
#include "CDiaStatus.h"
#include "CFormDisabler.h"
#include "CFramePlacement.h"
#include "CFrameResource.h"
#include "COpSearchBase.h"
#include "COpSearchContent.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CViewBildLst.h"
#include "CViewContent.h"
#include "CViewImage.h"
#include "CWaitCursor.h"
#include "FrameCommands.h"
#include "Looks.h"
#include "SharedStringIds.h"
#include "UserMessages.h"
#include "ViewerCommandIds.h"
#include "ViewerDataFormat.h"
#include "ViewerStringIds.h"
#include "WinTypes.h"

namespace zv::viewer {

namespace {

// The help topic the shared column chooser sends, and the viewer's page for it.
constexpr int kChooserTopic = 107;
constexpr int kViewerChooserTopic = 9;

// The table is built at the first call and kept; a command without an entry gets a button without
// an icon.
const QHash<int, QString>& ToolBarIcons() {
    static const QHash<int, QString> icons = {
        {Cmd::QuickSearch, QStringLiteral("edit-find")},
        {Cmd::EditCopy, QStringLiteral("document-export")},
        {Cmd::CopyPictureFile, QStringLiteral("document-save")},
        {Cmd::PictureProperties, QStringLiteral("story-editor")},
        {Cmd::FirstPicture, QStringLiteral("go-first")},
        {Cmd::TenBack, QStringLiteral("media-seek-backward")},
        {Cmd::OneBack, QStringLiteral("go-previous")},
        {Cmd::OneForward, QStringLiteral("go-next")},
        {Cmd::TenForward, QStringLiteral("media-seek-forward")},
        {Cmd::LastPicture, QStringLiteral("go-last")},
        {Cmd::ShowDetailPicture, QStringLiteral("zoom-select")},
        {Cmd::ShowPreviewPicture, QStringLiteral("view-preview")},
        {Cmd::HelpCurrentWindow, QStringLiteral("help-contextual")},
    };
    return icons;
}

// The text of a menu entry without its shown shortcut.
QString MenuText(const QString& text) {
    // The part behind the tab is dropped because the keys come from the accelerator table: "Copy",
    // tab, "Ctrl+C" gives "Copy".
    return text.section(QLatin1Char('\t'), 0, 0);
}

}  // namespace

CMainFrame::CMainFrame(CSettingsStore& store, const QString& folder, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_hubScope(this) {
    // The options come first: the look is applied from them before any bar or pane is made.
    m_data.GetOptions().Load(m_store);
    ApplyLook(m_data.GetOptions().GetLookId());
    BuildBars();
    m_data.SetFolder(folder);
    {
        // The inner block ends the progress window before the warning below can open.
        CDiaStatus progress;
        progress.show();
        m_loadResult =
            m_data.Load(QDir(folder).filePath(QString::fromLatin1(kViewerDataFileName)), &progress, m_store);
    }
    // Only the lower 16 bits count as damage: 0x10000 passes without a word, 0x10001 gives the
    // warning. Either way the window is built with whatever was loaded.
    if ((m_loadResult & 0xFFFF) != 0)
        ZvMessageBox(this, LoadString(Str::DataFileDamaged), LoadString(Str::AppTitle),
                     MB_OK | MB_ICONWARNING);
    setWindowTitle(m_data.GetInfoText().isEmpty() ? LoadString(Str::DefaultTitle) : m_data.GetInfoText());
    BuildPanes();
    // The connections are made before the panes are first filled, so that a message sent during
    // the filling already reaches the frame.
    connect(&m_messages, &CViewerMessages::ShowPicture, this, &CMainFrame::OnShowPicture);
    connect(&m_messages, &CViewerMessages::ContentSearch, this, &CMainFrame::OnContentSearch);
    connect(&m_messages, &CViewerMessages::ShowHelp, this, &CMainFrame::OnShowHelp);
    connect(&m_messages, &CViewerMessages::CopyPictureFile, this, &CMainFrame::OnCopyPictureFile);
    connect(&m_messages, &CViewerMessages::CopyToClipboard, this, &CMainFrame::OnCopyToClipboard);
    connect(&m_messages, &CViewerMessages::PictureProperties, this, [this] {
        if (m_list) m_list->ShowProperties();
    });
    UpdateCommands();
    m_image->InitialUpdate();
    m_list->InitialUpdate();
    m_content->FillTree();
    m_content->setFocus();
    m_content->SelectRoot();
}

CMainFrame::~CMainFrame() = default;

// Makes the menus, shortcuts and tool bar from the frame resource. The menus come first, so a
// command found in both menu and tool bar keeps the menu's text.
void CMainFrame::BuildBars() {
    CFrameResource frame;
    frame.Load(QStringLiteral("ViewerFrame128"));
    auto* looks = new QActionGroup(this);
    // Gives the one action of a command id and makes it on first use. Sharing it means that
    // enabling or checking it once changes the menu entry and the button together; the text passed
    // for an action that already exists is ignored.
    const auto actionFor = [this, looks](int id, const QString& text) {
        QAction* action = m_actions.value(id, nullptr);
        if (!action) {
            action = new QAction(MenuText(text), this);
            m_actions.insert(id, action);
            connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
            // The look commands form a group, in which Qt keeps at most one action checked.
            if (id >= Cmd::LookWindows2000 && id <= Cmd::LookWindows7) {
                action->setCheckable(true);
                looks->addAction(action);
            }
        }
        return action;
    };
    // A std::function is used because the filler calls itself for submenus, which a lambda held in
    // an auto variable could not do by name.
    std::function<void(QMenu*, const std::vector<CMenuEntry>&)> fill =
        [&](QMenu* menu, const std::vector<CMenuEntry>& entries) {
            for (const CMenuEntry& entry : entries) {
                if (entry.kind == CMenuEntry::Separator)
                    menu->addSeparator();
                else if (entry.kind == CMenuEntry::Popup)
                    fill(menu->addMenu(entry.text), entry.children);
                else
                    menu->addAction(actionFor(entry.id, entry.text));
            }
        };
    for (const CMenuEntry& top : frame.Menu()) {
        QMenu* menu = menuBar()->addMenu(top.text);
        fill(menu, top.children);
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
    }
    for (const CAcceleratorEntry& accelerator : frame.Accelerators())
        if (QAction* action = Action(accelerator.id))
            action->setShortcuts(action->shortcuts() << QKeySequence(accelerator.keys));
    QToolBar* tools = addToolBar(QString());
    tools->setObjectName(QStringLiteral("ToolBar"));
    for (const int id : frame.ToolBar()) {
        // An id of 0 in the tool bar list stands for a gap between buttons.
        if (id == 0) {
            tools->addSeparator();
            continue;
        }
        // A tool-bar-only command takes its prompt and tip from the string table ("prompt\ntip").
        const QString texts = LoadString(id);
        QAction* action = actionFor(id, texts.section(QLatin1Char('\n'), 0, 0));
        if (!texts.isEmpty()) {
            action->setStatusTip(texts.section(QLatin1Char('\n'), 0, 0));
            action->setToolTip(texts.section(QLatin1Char('\n'), 1, 1));
        }
        if (id == Cmd::ShowDetailPicture || id == Cmd::ShowPreviewPicture) action->setCheckable(true);
        if (ToolBarIcons().contains(id))
            action->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(ToolBarIcons().value(id))));
        tools->addAction(action);
    }
    // The price request has neither menu item nor button: it runs only as a command.
    actionFor(Cmd::PriceRequest, LoadString(Str::PriceRequestTip).section(QLatin1Char('\n'), 1, 1));
    statusBar()->showMessage(QString());
}

// Stacks the window: the tree on the left and the picture on the right share the upper part, the
// list takes the lower one. The panes get the address of m_data only after all three exist.
void CMainFrame::BuildPanes() {
    m_outer = new QSplitter(Qt::Vertical, this);
    m_inner = new QSplitter(Qt::Horizontal, m_outer);
    m_content = new CViewContent(m_messages, m_inner);
    m_image = new CViewImage(m_messages, m_inner);
    m_list = new CViewBildLst(m_messages, m_store, m_outer);
    m_outer->addWidget(m_inner);
    m_outer->addWidget(m_list);
    m_inner->addWidget(m_content);
    m_inner->addWidget(m_image);
    // Without this a pane could be dragged down to nothing in spite of its minimum size.
    for (QSplitter* splitter : {m_outer, m_inner}) splitter->setChildrenCollapsible(false);
    m_inner->setMinimumHeight(50);
    m_list->setMinimumHeight(70);
    m_content->setMinimumWidth(100);
    setCentralWidget(m_outer);
    m_list->SetData(&m_data);
    m_image->SetData(&m_data);
    m_content->SetData(&m_data);
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The division is set once, at the first resize after the panes exist; later ones are left to
    // the splitters, so the user's own division is not reset. A resize that comes before the panes
    // does not use up the flag.
    if (!m_firstSize || !m_outer) return;
    m_firstSize = false;
    const int h = height();
    const int w = width();
    // A window of 1000 x 800 gets 560 over 240 and 300 beside 700. The right width is what
    // remains, so rounding loses no pixel there.
    m_outer->setSizes({h * 70 / 100, h * 30 / 100});
    m_inner->setSizes({w * 30 / 100, w - w * 30 / 100});
}

// The normal rectangle is set before the maximised state, so that the window has a size to return
// to when the user restores it.
void CMainFrame::RestorePlacement() {
    CFramePlacement placement;
    placement.Load(m_store);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) setGeometry(placement.OnScreen(screen->availableGeometry()));
    if (placement.GetMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    CFramePlacement placement;
    // normalGeometry gives the rectangle from before maximising; the plain geometry would store
    // the full screen as the normal size.
    placement.SetNormal(normalGeometry());
    placement.SetMaximized(isMaximized());
    placement.Save(m_store);
    QMainWindow::closeEvent(event);
}

// Sets enabled and checked states from the data's mode and the options. It runs when a menu opens
// and after each change made here, because the tool bar shows the same actions without any menu
// being opened.
void CMainFrame::UpdateCommands() {
    const bool lan = m_data.GetMode() == kModeLan;
    const int imageType = m_data.GetOptions().GetImageType();
    for (const int id :
         {static_cast<int>(Cmd::ShowDetailPicture), static_cast<int>(Cmd::ShowPreviewPicture)}) {
        if (QAction* action = Action(id)) {
            action->setEnabled(lan);
            // The option holds the command id itself as the picture kind, as ChoosePictureKind
            // stores it, so the two can be compared directly. Outside LAN mode neither button is
            // shown as pressed.
            action->setChecked(lan && imageType == id);
        }
    }
    for (const int id : {static_cast<int>(Cmd::CopyPictureFile), static_cast<int>(Cmd::DisplayOptions)})
        if (QAction* action = Action(id)) action->setEnabled(lan);
    const int lookCommand = CommandOfLook(m_data.GetOptions().GetLookId());
    // The loop counts through the look commands, so their ids must stay consecutive.
    for (int id = Cmd::LookWindows2000; id <= Cmd::LookWindows7; ++id)
        if (QAction* action = Action(id)) action->setChecked(id == lookCommand);
}

// Runs a command as if it had been chosen by hand. The states are refreshed first, so a command
// that the mode does not allow is refused. The price request, which has an action but no menu
// entry, can be run this way.
void CMainFrame::RunCommand(int command) {
    UpdateCommands();
    if (QAction* action = Action(command); action && action->isEnabled()) action->trigger();
}

// The receiver of every action. Looks, help pages and navigation are recognised by range or by
// lookup before the switch, which handles the single commands; an unknown id does nothing.
void CMainFrame::OnCommand(int command) {
    if (command >= Cmd::LookWindows2000 && command <= Cmd::LookWindows7) {
        const int look = LookOfCommand(command);
        ApplyLook(look);
        // The look is saved at once, not when the window closes, so the next start opens with it.
        m_data.GetOptions().SetLookId(look);
        m_data.GetOptions().Save(m_store);
        UpdateCommands();
        return;
    }
    if (!HelpPageOfCommand(command).isEmpty()) {
        ShowHelpPage(HelpPageOfCommand(command));
        return;
    }
    // Row 0 of a list of one row is only a probe: a result of 0 or more tells that this is a
    // navigation command. Navigate then asks again with the real row and count.
    if (NavigationTarget(command, 0, 1) >= 0) {
        Navigate(command);
        return;
    }
    switch (command) {
        case Cmd::AppExit:
            close();
            break;
        case Cmd::EditCopy:
            OnCopyToClipboard();
            break;
        case Cmd::QuickSearch:
            OnQuickSearch();
            break;
        case Cmd::CopyPictureFile:
            OnCopyPictureFile();
            break;
        case Cmd::PictureProperties:
            if (m_list) m_list->ShowProperties();
            break;
        case Cmd::PriceRequest:
            if (m_list) m_list->RequestPrice();
            break;
        case Cmd::DisplayOptions:
            ChooseDisplayOptions();
            break;
        case Cmd::ColumnOptions:
            if (m_list) m_list->ChooseColumns();
            break;
        case Cmd::SaveColumnWidths:
            if (m_list) {
                m_list->SaveColumnWidths();
                ZvMessageBox(this, LoadString(Str::ColumnWidthsSaved), LoadString(Str::Information),
                             MB_OK | MB_ICONINFORMATION);
            }
            break;
        case Cmd::ShowDetailPicture:
        case Cmd::ShowPreviewPicture:
            ChoosePictureKind(command);
            break;
        case Cmd::HelpCurrentWindow:
            // Help follows the keyboard focus: topic 2 for the list, 3 for the picture pane or a
            // control inside it, 1 for everything else.
            if (m_list && m_list->hasFocus())
                OnShowHelp(2);
            else if (m_image && m_image->isAncestorOf(QApplication::focusWidget()))
                OnShowHelp(3);
            else
                OnShowHelp(1);
            break;
        case Cmd::AppAbout:
            emit AboutRequested();
            break;
        default:
            break;
    }
}

void CMainFrame::Navigate(int command) {
    if (!m_list) return;
    // A negative target means there is no row to go to, and the selection stays as it is.
    const int row = NavigationTarget(command, m_list->CurrentRow(), m_list->Model().rowCount());
    if (row >= 0) m_list->SelectRow(row);
}

void CMainFrame::ChoosePictureKind(int imageType) {
    m_data.GetOptions().SetImageType(imageType);
    m_data.GetOptions().Save(m_store);
    // Clicking a checkable action flips its own mark, and these two are in no group. Both marks
    // are therefore set anew from the option; otherwise a click on the active kind would leave it
    // unmarked.
    UpdateCommands();
    // The -1 stands in place of a picture number, since only the kind of display changes and no
    // new picture is chosen.
    if (m_image) m_image->ShowPicture(-1, imageType == COptions::kPreviewPicture);
}

void CMainFrame::ChooseDisplayOptions() {
    CDiaOptionImage dialog(m_store, m_messages, this);
    dialog.SetOptions(m_data.GetOptions());
    // The dialog has already stored and saved the choice when it gives IDOK, so only the buttons
    // and the picture need refreshing.
    if (dialog.DoModal() != IDOK) return;
    UpdateCommands();
    if (m_image) m_image->ShowPicture(-1, m_data.GetOptions().GetImageType() == COptions::kPreviewPicture);
}

void CMainFrame::ApplyLook(int look) {
    const CWaitCursor wait;
    ApplyLookStyle(look);
    update();
}

void CMainFrame::OnShowPicture(int pictureNr) {
    if (m_image) m_image->ShowPicture(pictureNr, false);
}

void CMainFrame::OnContentSearch(const QString& keywordText) {
    if (!m_list) return;
    CDiaStatus progress(this);
    progress.SetCaption(LoadString(Str::SearchingPictures));
    COpSearchContent search;
    search.SetKeywordIds(keywordText);
    search.SetData(m_data);
    // No result is handed over: search and list both work on m_data. The list is refilled only
    // when Execute gives 0, so otherwise it keeps its rows.
    if (search.Execute(&progress) == 0) m_list->FillList();
}

void CMainFrame::OnQuickSearch() {
    CDiaSearchBase dialog(m_data, m_data.GetOptions(), m_store, this);
    // The dialog has put the search text and relation into the options by now, and the search gets
    // them with m_data.
    if (dialog.DoModal() == IDOK) RunQuickSearch();
}

void CMainFrame::RunQuickSearch() {
    {
        // The run lets the windows repaint; nothing may be chosen or clicked until it ends.
        const CFormDisabler disabled([this](bool enable) {
            menuBar()->setEnabled(enable);
            for (QToolBar* bar : findChildren<QToolBar*>()) bar->setEnabled(enable);
            if (centralWidget()) centralWidget()->setEnabled(enable);
        });
        // Made after the disabler and so destroyed before it when the block ends; both are gone
        // before the message below opens.
        CDiaStatus progress(this);
        progress.SetCaption(LoadString(Str::SearchingPictures));
        progress.show();
        COpSearchBase search;
        search.SetData(m_data);
        // This return leaves the whole method, so a run that did not succeed is not reported as
        // finding nothing.
        if (search.Execute(&progress) != 0 || !m_list) return;
        m_list->FillList();
    }
    // An empty list beside the picture shown before would look like a search that did nothing.
    if (m_list->Model().rowCount() == 0)
        ZvMessageBox(this, LoadString(Str::NothingFound).arg(m_data.GetOptions().GetSearchText()),
                     LoadString(Str::Information), MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::OnShowHelp(int topic) {
    const QString page = HelpPageOfTopic(topic);
    // A topic without a page is passed over silently; a page whose file is absent is reported by
    // ShowHelpPage.
    if (!page.isEmpty()) ShowHelpPage(page);
}

void CMainFrame::ShowHelpPage(const QString& page) {
    // Help pages are looked up in the "help" folder beside the data, so each export brings its
    // own.
    const QString path = QDir(m_data.GetFolder()).filePath(QStringLiteral("help/") + page);
    if (!QFileInfo(path).isFile()) {
        ZvMessageBox(this, LoadString(shared::Str::NoHelpPage).arg(QDir::toNativeSeparators(path)),
                     LoadString(Str::Information), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CServices::Launcher().OpenDocument(path);
}

void CMainFrame::OnCopyPictureFile() {
    if (m_list) m_list->CopyPictureFile();
}

void CMainFrame::OnCopyToClipboard() {
    if (m_image) m_image->CopyToClipboard();
}

// Only the help message is handled; others are dropped with the same result 0. The shared
// chooser's topic 107 is turned into 9, other topics go through unchanged.
qintptr CMainFrame::SendUserMessage(const CUserMessage& message) {
    if (message.message == UM_SHOW_HELP)
        OnShowHelp(message.wParam.toInt() == kChooserTopic ? kViewerChooserTopic : message.wParam.toInt());
    return 0;
}

void CMainFrame::PostUserMessage(const CUserMessage& message) {
    // The message is copied into the call because it runs from the event loop, after the sender
    // has returned. With the frame as context, Qt drops the call if the frame is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, message] { SendUserMessage(message); }, Qt::QueuedConnection);
}

}  // namespace zv::viewer
