#include "CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "CAppData.h"
#include "CDiaAbout.h"
#include "CDiaMsgBoxYesNo.h"
#include "CErrorBoundary.h"
#include "CFrameBase.h"
#include "CLogFile.h"
#include "COpCheckMessageQueue.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "CWaitCursor.h"
#include "CWindowMenu.h"
#include "CommandIds.h"
#include "DeferredImages.h"
#include "HelpTopics.h"
#include "LookCommands.h"
#include "Looks.h"
#include "PrintJobs.h"
#include "StringIds.h"
#include "ToolBarIcons.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

const QString kMisc = QStringLiteral("Misc");

// The menu text without its mnemonic marks and shortcut, for tool tips of commands without a string.
QString PlainText(const QString& menuText) {
    QString text = menuText.section(u'\t', 0, 0);
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return text.trimmed();
}

// The command's initials on a tile: the tool-bar picture of a command without a standard icon. Menus show
// no pictures, so it is drawn only for the tool bar, when shown.
QIcon InitialsIcon(const QString& tip) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(70, 110, 170));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QStringList words = tip.split(u' ', Qt::SkipEmptyParts);
    QString initials;
    for (const QString& word : words)
        if (initials.size() < 2 && word[0].isLetterOrNumber()) initials += word[0].toUpper();
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, initials);
    return QIcon(pixmap);
}

}  // namespace

CMainFrame::CMainFrame(CSettingsStore& store, const QString& programFolder)
    : m_store(store),
      m_programFolder(programFolder),
      m_area(new QMdiArea(this)),
      m_windows(m_area, store),
      m_router(m_windows, *this),
      m_hubScope(this),
      m_errorLog([](const QString& text) { CLogFile::GetInstance().Log(text); }, LoadString(Str::AppTitle)) {
    AddFrameCommands();
    setObjectName(GetWindowClassName());
    setWindowIcon(ProgramIcon());
    setWindowTitle(LoadString(Str::AppVersionTitle));
    setCentralWidget(m_area);
    // A window opens in the state it was saved in: opening or activating one does not maximise it because
    // another is maximised (windows saved maximised would otherwise come back stacked, hiding each other).
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_windows.SetClosedHandler([this](WindowKind kind) { m_router.CloseWindow(kind, false); });
    connect(&m_windows, &CWindowManager::WindowsChanged, this, &CMainFrame::UpdateCommandStates);
    connect(m_area, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommandStates);
    m_area->installEventFilter(this);
    m_endFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endFullScreen->setContext(Qt::ApplicationShortcut);
    m_endFullScreen->setEnabled(false);
    connect(m_endFullScreen, &QShortcut::activated, this, [this] {
        DeliverPosted(CUserMessage{UM_IMAGE_FULLSCREEN_END, 0, 0});
    });
    // The print commands of the windows reach the printer through the application data; it is made at
    // the first print, since loading the print system costs the start-up a good part of its time.
    if (CAppData* appData = CAppData::Installed())
        appData->SetPrinterSource(this, [this] { return &Printer(); });
}

QPrinter& CMainFrame::Printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

CMainFrame::~CMainFrame() {
    m_area->removeEventFilter(this);
    // Child windows go first, while the table they report to still exists.
    m_area->closeAllSubWindows();
    if (CAppData* appData = CAppData::Installed()) appData->DropPrinterSource(this);
}

bool CMainFrame::LoadFrame() {
    CFrameResource resource;
    if (!resource.Load(QStringLiteral("Frame128"))) return false;
    // The frame reads the general options itself: it is made before the settings are loaded.
    if (CAppData* appData = CAppData::Installed()) appData->GetOptionMisc().Load(m_store);
    ApplyLook(Look());
    BuildMenu(nullptr, resource.Menu());
    for (const CAcceleratorEntry& accelerator : resource.Accelerators()) {
        QList<QAction*> actions = m_actions.value(accelerator.id);
        if (actions.isEmpty()) {
            QAction* action = MakeAction(accelerator.id, QString());
            addAction(action);
            actions = {action};
        }
        QList<QKeySequence> keys = actions.first()->shortcuts();
        keys.append(QKeySequence(accelerator.keys));
        actions.first()->setShortcuts(keys);
    }
    BuildToolBar(resource);
    BuildStatusBar();
    if (QMenu* windows = TopMenu(QStringLiteral("&Fenster"))) new CWindowMenu(windows, m_area);
    // The test item of the menu is never offered.
    for (QAction* action : m_actions.take(Cmd::Test)) {
        menuBar()->removeAction(action);
        delete action;
    }
    UpdateCommandStates();
    return true;
}

QAction* CMainFrame::MakeAction(int id, const QString& text) {
    QAction* action = new QAction(text, this);
    action->setData(id);
    PresentAction(action);
    action->setIconVisibleInMenu(false);
    if (CommandForLook(LookForCommand(id)) == id) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id].append(action);
    return action;
}

void CMainFrame::PresentAction(QAction* action) const {
    const int id = action->data().toInt();
    const auto entry = m_commands.constFind(id);
    if (action->text().isEmpty() && entry != m_commands.cend()) action->setText(entry->toolBarText);
    const QString text = action->text();
    const QString strings = LoadString(id);
    const QString tip = strings.isEmpty() ? PlainText(text) : strings.section(u'\n', 1);
    action->setStatusTip(strings.isEmpty() ? PlainText(text) : strings.section(u'\n', 0, 0));
    action->setToolTip(tip);
    // A picture the command names wins; else the program's own, else its initials.
    // The application's palette is the look just applied; the frame's own follows it only later.
    const QIcon bundled = ToolBarIcon(id, QApplication::palette());
    if (entry != m_commands.cend() && entry->icon)
        action->setIcon(QApplication::style()->standardIcon(*entry->icon));
    else if (!bundled.isNull())
        action->setIcon(bundled);
    else
        action->setIcon(DeferredIcon([tip] { return InitialsIcon(tip); }, true));
}

void CMainFrame::BuildMenu(QMenu* menu, const std::vector<CMenuEntry>& entries) {
    for (const CMenuEntry& entry : entries) {
        switch (entry.kind) {
            case CMenuEntry::Separator:
                if (menu) menu->addSeparator();
                break;
            case CMenuEntry::Popup: {
                QMenu* popup = menu ? menu->addMenu(entry.text) : menuBar()->addMenu(entry.text);
                connect(popup, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
                BuildMenu(popup, entry.children);
                break;
            }
            case CMenuEntry::Item: {
                QAction* action = MakeAction(entry.id, entry.text);
                if (menu)
                    menu->addAction(action);
                else
                    menuBar()->addAction(action);
                break;
            }
        }
    }
}

void CMainFrame::BuildToolBar(const CFrameResource& resource) {
    m_toolBar = addToolBar(QStringLiteral("Standard"));
    m_toolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_toolBar->setIconSize(QSize(16, 16));
    for (int id : resource.ToolBar()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QList<QAction*> actions = m_actions.value(id);
        QAction* action = actions.isEmpty() ? MakeAction(id, QString()) : actions.first();
        m_toolBar->addAction(action);
    }
}

void CMainFrame::BuildStatusBar() {
    // Qt cannot read the lock-key states everywhere; the panes show their names.
    for (int id : {59137, 59138, 59139}) {
        auto* pane = new QLabel(LoadString(id), statusBar());
        pane->setObjectName(QStringLiteral("Indicator%1").arg(id));
        pane->setEnabled(false);
        statusBar()->addPermanentWidget(pane);
    }
}

QMenu* CMainFrame::TopMenu(const QString& text) const {
    for (QAction* action : menuBar()->actions())
        if (action->menu() && action->text() == text) return action->menu();
    return nullptr;
}

void CMainFrame::AddCommand(CCommandEntry entry) {
    const int id = entry.id;
    m_commands.emplace(id, std::move(entry));
    for (QAction* action : m_actions.value(id)) PresentAction(action);
    UpdateCommandStates();
}

void CMainFrame::AddWindow(CWindowEntry entry) {
    const WindowKind kind = entry.kind;
    m_windows.SetWindow(std::move(entry));
    // The kind's opening command, unless the library gave its own; a window that needs another opens only
    // while that one is open.
    if (!m_commands.contains(OpeningCommand(kind)))
        AddCommand({.id = OpeningCommand(kind),
                    .run = [this, kind] { OpenWindow(kind); },
                    .enabled =
                        [this, kind] {
                            const CWindowEntry* known = m_windows.Entry(kind);
                            return known && m_windows.HasWindow(kind) &&
                                   (!known->needs || m_windows.IsOpen(*known->needs));
                        }});
}

bool CMainFrame::OpenWindow(WindowKind kind) {
    return m_windows.Open(kind);
}

QWidget* CMainFrame::ActiveView() const {
    auto* active = qobject_cast<CFrameBase*>(m_area->activeSubWindow());
    return active ? active->View() : nullptr;
}

void CMainFrame::RunCommand(int id) {
    // A timer or posted event reaching here while a run pumps inside its transaction waits for the run.
    if (COpCheckMessageQueue::IsWriteRunPumping()) {
        COpCheckMessageQueue::AfterRun([frame = QPointer<CMainFrame>(this), id] {
            if (frame) frame->RunCommand(id);
        });
        return;
    }
    CErrorBoundary::Run(this, [this, id] {
        if (CCommandTarget* target = CommandTarget(id); target && target->OnCommand(id)) return;
        const auto entry = m_commands.constFind(id);
        if (entry == m_commands.cend() || !entry->run) return;
        if (entry->enabled && !entry->enabled()) return;
        // A copy: the command may replace its own entry while it runs.
        const std::function<void()> run = entry->run;
        run();
    });
}

CCommandTarget* CMainFrame::CommandTarget(int id) const {
    auto* active = dynamic_cast<CCommandTarget*>(ActiveView());
    bool enabled = false;
    if (active && active->HandlesCommand(id, &enabled)) return active;
    for (const WindowKind kind : m_windows.Kinds()) {
        const CFrameBase* frame = m_windows.Frame(kind);
        if (!frame || frame != m_area->activeSubWindow()) continue;
        const CWindowEntry* entry = m_windows.Entry(kind);
        if (!entry || !entry->needs || std::ranges::find(entry->passesOn, id) == entry->passesOn.end())
            return active;
        auto* shown = dynamic_cast<CCommandTarget*>(m_windows.View(*entry->needs));
        return shown ? shown : active;
    }
    return active;
}

bool CMainFrame::IsCommandEnabled(int id) const {
    bool enabled = false;
    if (const CCommandTarget* target = CommandTarget(id); target && target->HandlesCommand(id, &enabled))
        return enabled;
    const auto entry = m_commands.constFind(id);
    if (entry == m_commands.cend() || !entry->run) return false;
    return !entry->enabled || entry->enabled();
}

void CMainFrame::UpdateCommandStates() {
    const int lookCommand = CommandForLook(Look());
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const bool enabled = IsCommandEnabled(it.key());
        for (QAction* action : it.value()) {
            action->setEnabled(enabled);
            if (action->isCheckable()) action->setChecked(it.key() == lookCommand);
        }
    }
}

void CMainFrame::ArrangeDefaultWindows() {
    for (WindowKind kind : m_windows.ArrangeDefaultLayout(m_area->viewport()->size()))
        m_router.CloseWindow(kind, true);
}

void CMainFrame::ResetWindowLayout() {
    ArrangeDefaultWindows();
    for (WindowKind kind :
         {WindowKind::Keyword, WindowKind::ProSearch, WindowKind::Object, WindowKind::Folder})
        m_router.CloseWindow(kind, true);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    // The first start lays out the windows before the window system has given the main window its size:
    // windows still standing as the layout left them follow the area until the user changes one. Asked
    // before the area resizes (windows then grow to their minimum), laid out once it has.
    if (watched == m_area && event->type() == QEvent::Resize && m_windows.IsAsArranged())
        QMetaObject::invokeMethod(this, &CMainFrame::ArrangeDefaultWindows, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OpenWindowsAtStart() {
    for (const auto& [kind, logText] : m_windows.KindsToOpenAtStart()) {
        CLogFile::GetInstance().Log(logText);
        RunCommand(OpeningCommand(kind));
    }
    // A maximised window lies behind the windows that have their own placement.
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder))
        if (!window->isMaximized()) m_area->setActiveSubWindow(window);
}

void CMainFrame::ShowAboutAtStart() {
    if (!CDiaAbout::IsShownAtStart(m_store)) return;
    CDiaAbout about(m_store, nullptr);
    about.SetProgramFolder(m_programFolder);
    about.DoModal();
}

void CMainFrame::CloseWindowsAfter(DatabaseChange change) {
    for (WindowKind kind : m_windows.Kinds())
        if (const CWindowEntry* entry = m_windows.Entry(kind);
            entry && entry->closesAfter && *entry->closesAfter <= change)
            m_router.CloseWindow(kind, true);
}

void CMainFrame::RenewWindowsAfter(DatabaseChange change) {
    std::vector<WindowKind> open;
    for (WindowKind kind : m_windows.Kinds())
        if (m_windows.IsOpen(kind)) open.push_back(kind);
    CloseWindowsAfter(change);
    // Those closed, also with a window whose data they show; such a window opens after that one.
    std::erase_if(open, [this](WindowKind kind) { return m_windows.IsOpen(kind); });
    std::stable_partition(open.begin(), open.end(),
                          [this](WindowKind kind) { return !m_windows.Entry(kind)->needs; });
    for (WindowKind kind : open) OpenWindow(kind);
}

qintptr CMainFrame::SendUserMessage(const CUserMessage& message) {
    const qintptr result = m_router.Dispatch(message);
    m_endFullScreen->setEnabled(m_router.IsFullScreen());
    return result;
}

void CMainFrame::PostUserMessage(const CUserMessage& message) {
    // The message is copied into the queued call: nothing of the sender's memory is read later.
    QMetaObject::invokeMethod(
        this, [this, message] { DeliverPosted(message); }, Qt::QueuedConnection);
}

void CMainFrame::DeliverPosted(const CUserMessage& message) {
    if (COpCheckMessageQueue::IsWriteRunPumping()) {
        COpCheckMessageQueue::AfterRun([frame = QPointer<CMainFrame>(this), message] {
            if (frame) frame->DeliverPosted(message);
        });
        return;
    }
    CErrorBoundary::Run(this, [this, &message] { SendUserMessage(message); });
}

void CMainFrame::ShowHelp(int topic) {
    ShowHelpTopic(m_programFolder, topic);
}

int CMainFrame::ActiveHelpTopic() const {
    const auto* frame = qobject_cast<const CFrameBase*>(m_area->activeSubWindow());
    return frame ? frame->HelpTopic() : 0;
}

void CMainFrame::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp(ActiveHelpTopic());
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void CMainFrame::SetFullScreenBars(bool fullScreen) {
    if (m_toolBar) m_toolBar->setVisible(!fullScreen);
    statusBar()->setVisible(!fullScreen);
}

void CMainFrame::PrintKeywordList() {
    if (CAppData* appData = CAppData::Installed()) zv::PrintKeywordList(this, *appData, Printer());
}

int CMainFrame::Look() const {
    if (CAppData* appData = CAppData::Installed()) return appData->GetOptionMisc().GetGuiLook();
    return m_store.GetInt(kMisc, QStringLiteral("GuiLook"), 8);
}

void CMainFrame::ApplyLook(int look) {
    {
        const CWaitCursor wait;
        ApplyLookStyle(look);
    }
    // The pictures take the new look's colour.
    for (const QList<QAction*>& actions : std::as_const(m_actions))
        for (QAction* action : actions) PresentAction(action);
    update();
}

void CMainFrame::OnLook(int commandId) {
    const int look = LookForCommand(commandId);
    ApplyLook(look);
    // The general options hold the look; they are written at once, as a whole.
    if (CAppData* appData = CAppData::Installed()) {
        appData->GetOptionMisc().SetGuiLook(look);
        appData->GetOptionMisc().Save(m_store);
    } else {
        m_store.PutInt(kMisc, QStringLiteral("GuiLook"), look);
    }
    UpdateCommandStates();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    m_windows.WriteOpenAtStart();
    CAppData* appData = CAppData::Installed();
    const bool ask = appData
                         ? appData->GetOptionMisc().GetShowMessageAppCloseSizePosChanged() != 0
                         : m_store.GetInt(kMisc, QStringLiteral("ShowMessageAppCloseSizePosChanged"), 1) != 0;
    if (ask && m_windows.AnyPlacementChanged()) {
        CDiaMsgBoxYesNo question(this);
        question.SetText(LoadString(Str::AskSavePlacements));
        if (question.DoModal() == IDOK) m_windows.SavePlacements();
        if (question.GetDontAskAgain() != 0) {
            if (appData) {
                appData->GetOptionMisc().SetShowMessageAppCloseSizePosChanged(0);
                appData->GetOptionMisc().Save(m_store);
            } else {
                m_store.PutInt(kMisc, QStringLiteral("ShowMessageAppCloseSizePosChanged"), 0);
            }
        }
    }
    m_router.CloseWindow(WindowKind::LightTable, true);
    event->accept();
}

}  // namespace zv
