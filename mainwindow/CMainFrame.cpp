#include "CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <utility>

#include "CAppData.h"
#include "CDiaAbout.h"
#include "CDiaMsgBoxYesNo.h"
#include "CLogFile.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "HelpTopics.h"
#include "Looks.h"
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

// A small tool-bar picture: a standard icon where the platform has a fitting one, else the command's
// initials on a tile.
QIcon CommandIcon(int id, const QString& tip) {
    QStyle* style = QApplication::style();
    switch (id) {
        case 32777:
            return style->standardIcon(QStyle::SP_MediaSkipBackward);
        case 32775:
            return style->standardIcon(QStyle::SP_MediaSeekBackward);
        case 32774:
            return style->standardIcon(QStyle::SP_ArrowLeft);
        case 32772:
            return style->standardIcon(QStyle::SP_ArrowRight);
        case 32773:
            return style->standardIcon(QStyle::SP_MediaSeekForward);
        case 32778:
            return style->standardIcon(QStyle::SP_MediaSkipForward);
        case 57603:
            return style->standardIcon(QStyle::SP_DialogSaveButton);
        case 32815:
            return style->standardIcon(QStyle::SP_TrashIcon);
        case 32814:
            return style->standardIcon(QStyle::SP_FileIcon);
        case 32855:
            return style->standardIcon(QStyle::SP_DirIcon);
        case 32887:
            return style->standardIcon(QStyle::SP_BrowserReload);
        case 32822:
            return style->standardIcon(QStyle::SP_DialogHelpButton);
        default:
            break;
    }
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

// Commands of the tool bar that have no menu item, with their tips.
QString ToolBarOnlyText(int id) {
    switch (id) {
        case 32895:
            return QStringLiteral("Navigator");
        case 32864:
            return QStringLiteral("Alle Bilder in Bildliste anzeigen");
        case 32815:
            return QStringLiteral("Aktuellen Datensatz löschen");
        case 32822:
            return QStringLiteral("Hilfe");
        default:
            return QString();
    }
}

}  // namespace

CMainFrame::CMainFrame(CSettingsStore& store, const QString& programFolder)
    : m_store(store),
      m_programFolder(programFolder),
      m_area(new QMdiArea(this)),
      m_windows(m_area, store),
      m_router(m_windows, *this),
      m_hubScope(this),
      m_printer(std::make_unique<QPrinter>()) {
    setObjectName(GetWindowClassName());
    setWindowTitle(LoadString(128));
    setCentralWidget(m_area);
    m_windows.SetClosedHandler([this](const CUserMessage& message) { m_router.Dispatch(message); });
    connect(&m_windows, &CWindowManager::WindowsChanged, this, &CMainFrame::UpdateCommandStates);
    connect(m_area, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommandStates);
    m_endFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_endFullScreen->setContext(Qt::ApplicationShortcut);
    m_endFullScreen->setEnabled(false);
    connect(m_endFullScreen, &QShortcut::activated, this, [this] {
        SendUserMessage(CUserMessage{UM_IMAGE_FULLSCREEN_END, 0, 0});
    });
}

CMainFrame::~CMainFrame() {
    // Child windows go first, while the table they report to still exists.
    m_area->closeAllSubWindows();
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
    // The test item of the menu is never offered.
    for (QAction* action : m_actions.take(32958)) {
        menuBar()->removeAction(action);
        delete action;
    }
    UpdateCommandStates();
    return true;
}

QAction* CMainFrame::MakeAction(int id, const QString& text) {
    QAction* action = new QAction(text, this);
    action->setData(id);
    const QString strings = LoadString(id);
    const QString tip = strings.isEmpty() ? PlainText(text) : strings.section(u'\n', 1);
    action->setStatusTip(strings.isEmpty() ? PlainText(text) : strings.section(u'\n', 0, 0));
    action->setToolTip(tip);
    action->setIcon(CommandIcon(id, tip));
    action->setIconVisibleInMenu(false);
    if (CommandForLook(LookForCommand(id)) == id) action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id].append(action);
    return action;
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
        QAction* action = actions.isEmpty() ? MakeAction(id, ToolBarOnlyText(id)) : actions.first();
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

void CMainFrame::SetViewFactory(WindowKind kind, CWindowManager::ViewFactory factory) {
    m_windows.SetViewFactory(kind, std::move(factory));
}

bool CMainFrame::OpenWindow(WindowKind kind) {
    return m_windows.Open(kind);
}

void CMainFrame::SetCommandHandler(int id, CommandHandler handler, CommandEnabler enabler) {
    m_handlers.insert(id, Handler{std::move(handler), std::move(enabler)});
    UpdateCommandStates();
}

QWidget* CMainFrame::ActiveView() const {
    QMdiSubWindow* active = m_area->activeSubWindow();
    return active ? active->widget() : nullptr;
}

void CMainFrame::RunCommand(int id) {
    if (auto* target = dynamic_cast<CCommandTarget*>(ActiveView()); target && target->OnCommand(id)) return;
    if (const auto handler = m_handlers.constFind(id); handler != m_handlers.cend()) {
        if (!handler->enabled || handler->enabled()) handler->run();
        return;
    }
    RunBuiltInCommand(id);
}

bool CMainFrame::IsCommandEnabled(int id) const {
    bool enabled = false;
    if (auto* target = dynamic_cast<const CCommandTarget*>(ActiveView());
        target && target->HandlesCommand(id, &enabled))
        return enabled;
    if (const auto handler = m_handlers.constFind(id); handler != m_handlers.cend())
        return !handler->enabled || handler->enabled();
    if (!IsBuiltInCommand(id)) return false;
    const bool pictureOpen = m_windows.IsOpen(WindowKind::Picture);
    if (const auto kind = KindForOpenCommand(id)) {
        if ((id == 32838 || id == 32884) && !pictureOpen) return false;
        return m_windows.HasViewFactory(*kind);
    }
    switch (id) {
        case 32777:
        case 32778:
        case 32772:
        case 32774:
        case 32773:
        case 32775:
            return pictureOpen;
        case 32839:
        case 32840:
        case 32841:
        case 32842:
            return m_windows.IsOpen(WindowKind::LightTable) || m_windows.IsOpen(WindowKind::Image);
        case 32867:
            return pictureOpen || m_windows.IsOpen(WindowKind::Folder);
        case 57680:
        case 57681:
            return !m_area->subWindowList().isEmpty();
        default:
            return true;
    }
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

bool CMainFrame::IsBuiltInCommand(int id) const {
    if (KindForOpenCommand(id)) return true;
    if (id >= 32933 && id <= 32943) return true;
    switch (id) {
        case 32777:
        case 32778:
        case 32772:
        case 32774:
        case 32773:
        case 32775:
        case 32839:
        case 32840:
        case 32841:
        case 32842:
        case 32786:
        case 32867:
        case 32951:
        case 32825:
        case 32822:
        case 32823:
        case 32954:
        case 57606:
        case 57664:
        case 57665:
        case 57680:
        case 57681:
        case 57634:
        case 57635:
        case 57637:
        case 57643:
            return true;
        default:
            return false;
    }
}

bool CMainFrame::RunBuiltInCommand(int id) {
    if (!IsBuiltInCommand(id) || !IsCommandEnabled(id)) return false;
    if (const auto kind = KindForOpenCommand(id)) {
        OpenWindow(*kind);
        return true;
    }
    if (id >= 32933 && id <= 32943) {
        OnLook(id);
        return true;
    }
    static constexpr std::pair<int, int> kNavigation[] = {{32777, UM_NAV_FIRST},  {32778, UM_NAV_LAST},
                                                          {32772, UM_NAV_NEXT},   {32774, UM_NAV_PREVIOUS},
                                                          {32773, UM_NAV_NEXT10}, {32775, UM_NAV_PREVIOUS10}};
    for (const auto& [command, message] : kNavigation) {
        if (command == id) {
            SendUserMessage({message, kNavTargetPictureWindow, 0});
            return true;
        }
    }
    QWidget* focus = QApplication::focusWidget();
    switch (id) {
        case 32839:
        case 32840:
        case 32841:
        case 32842: {
            // The picture window changes its current picture's stored orientation (code as UM_ROTATE_FLIP:
            // 1 clockwise, 2 counter-clockwise, 3 horizontal, 4 vertical); the image window turns its view.
            const int code = id == 32840 ? 1 : id == 32839 ? 2 : id == 32841 ? 3 : 4;
            m_windows.Deliver(WindowKind::Picture, CUserMessage{UM_ROTATE_FLIP, code, 0});
            m_windows.Deliver(WindowKind::LightTable, CUserMessage{UM_ROTATE_FLIP, code, 0});
            if (code <= 2)
                m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_ROTATE, code == 1 ? 1 : 0, 0});
            else
                m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_FLIP, code == 3 ? 1 : 0, 0});
            break;
        }
        case 32786:
            m_windows.SavePlacements();
            ZvMessageBox(this, LoadString(827), LoadString(143), MB_OK | MB_ICONINFORMATION);
            break;
        case 32867:
            for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder})
                if (auto* target = dynamic_cast<CCommandTarget*>(m_windows.View(kind))) target->OnCommand(id);
            break;
        case 32951:
            ResetWindowLayout();
            break;
        case 32825:
        case 32822:
            ShowHelp(0);
            break;
        case 32823:
            ShowHelp(43);
            break;
        case 32954:
            CServices::Launcher().OpenDocument(CLogFile::GetInstance().GetPath());
            break;
        case 57664: {
            CDiaAbout about(m_store, this);
            about.SetProgramFolder(m_programFolder);
            about.DoModal();
            break;
        }
        case 57606:
            CServices::PrintDialogs().Setup(this, *m_printer);
            break;
        case 57665:
            close();
            break;
        case 57680:
            m_area->activateNextSubWindow();
            break;
        case 57681:
            m_area->activatePreviousSubWindow();
            break;
        case 57634:
        case 57635:
        case 57637:
        case 57643:
            // The framework's edit commands act on the text field that has the focus.
            if (auto* line = qobject_cast<QLineEdit*>(focus)) {
                if (id == 57634) line->copy();
                if (id == 57635) line->cut();
                if (id == 57637) line->paste();
                if (id == 57643) line->undo();
            } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
                if (id == 57634) text->copy();
                if (id == 57635) text->cut();
                if (id == 57637) text->paste();
                if (id == 57643) text->undo();
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
                if (id == 57634) plain->copy();
                if (id == 57635) plain->cut();
                if (id == 57637) plain->paste();
                if (id == 57643) plain->undo();
            }
            break;
        default:
            return false;
    }
    return true;
}

void CMainFrame::ResetWindowLayout() {
    m_windows.ArrangeDefaultLayout(size());
    for (WindowKind kind :
         {WindowKind::Keyword, WindowKind::ProSearch, WindowKind::Object, WindowKind::Folder})
        m_router.CloseWindow(kind, true);
}

void CMainFrame::OpenWindowsAtStart() {
    for (const auto& [kind, logText] : m_windows.KindsToOpenAtStart()) {
        CLogFile::GetInstance().Log(logText);
        RunCommand(KindInfo(kind).openCommand);
    }
}

void CMainFrame::ShowAboutAtStart() {
    if (!CDiaAbout::IsShownAtStart(m_store)) return;
    CDiaAbout about(m_store, nullptr);
    about.SetProgramFolder(m_programFolder);
    about.DoModal();
}

void CMainFrame::RunNavigatorChoice(int choice) {
    static const std::vector<std::vector<int>> commands = {{32771, 32845}, {32771, 32843}, {32771},
                                                           {32771, 32884}, {32782},        {32786}};
    if (choice < 0 || choice >= static_cast<int>(commands.size())) return;
    for (int id : commands[choice]) RunCommand(id);
}

void CMainFrame::CloseWindowsAfter(int commandId) {
    using K = WindowKind;
    std::vector<WindowKind> kinds;
    switch (commandId) {
        case 32791:  // legacy restore
        case 32868:  // text import
        case 32902:  // date copy
            kinds = {K::LightTable, K::Picture, K::Keyword, K::ProSearch, K::Object, K::Image, K::Folder};
            break;
        case 32870:  // choice of database
            kinds = {K::LightTable, K::Image, K::Picture, K::Keyword, K::ProSearch, K::Object, K::Folder};
            break;
        case 32802:  // initialise
        case 32956:  // backup and restore
            kinds = {K::Picture, K::Keyword, K::ProSearch, K::Object, K::Image};
            break;
        default:
            break;
    }
    for (WindowKind kind : kinds) m_router.CloseWindow(kind, true);
}

qintptr CMainFrame::SendUserMessage(const CUserMessage& message) {
    const qintptr result = m_router.Dispatch(message);
    m_endFullScreen->setEnabled(m_router.IsFullScreen());
    return result;
}

void CMainFrame::PostUserMessage(const CUserMessage& message) {
    // The message is copied into the queued call: nothing of the sender's memory is read later.
    QMetaObject::invokeMethod(
        this, [this, message] { SendUserMessage(message); }, Qt::QueuedConnection);
}

void CMainFrame::ShowHelp(int topic) {
    ShowHelpTopic(m_programFolder, topic);
}

void CMainFrame::SetFullScreenBars(bool fullScreen) {
    if (m_toolBar) m_toolBar->setVisible(!fullScreen);
    statusBar()->setVisible(!fullScreen);
}

int CMainFrame::Look() const {
    if (CAppData* appData = CAppData::Installed()) return appData->GetOptionMisc().GetGuiLook();
    return m_store.GetInt(kMisc, QStringLiteral("GuiLook"), 8);
}

void CMainFrame::ApplyLook(int look) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ApplyLookStyle(look);
    QApplication::restoreOverrideCursor();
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
        question.SetText(LoadString(48001));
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
