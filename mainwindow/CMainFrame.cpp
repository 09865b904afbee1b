#include "CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPageSetupDialog>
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
#include "CommandIds.h"
#include "HelpTopics.h"
#include "Looks.h"
#include "StringIds.h"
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
        case Cmd::NavFirst:
            return style->standardIcon(QStyle::SP_MediaSkipBackward);
        case Cmd::NavBackTen:
            return style->standardIcon(QStyle::SP_MediaSeekBackward);
        case Cmd::NavPrevious:
            return style->standardIcon(QStyle::SP_ArrowLeft);
        case Cmd::NavNext:
            return style->standardIcon(QStyle::SP_ArrowRight);
        case Cmd::NavForwardTen:
            return style->standardIcon(QStyle::SP_MediaSeekForward);
        case Cmd::NavLast:
            return style->standardIcon(QStyle::SP_MediaSkipForward);
        case Cmd::FileSave:
            return style->standardIcon(QStyle::SP_DialogSaveButton);
        case Cmd::DeleteCurrentRecord:
            return style->standardIcon(QStyle::SP_TrashIcon);
        case Cmd::RecordNew:
            return style->standardIcon(QStyle::SP_FileIcon);
        case Cmd::FilePictureFolder:
            return style->standardIcon(QStyle::SP_DirIcon);
        case Cmd::Refresh:
            return style->standardIcon(QStyle::SP_BrowserReload);
        case Cmd::Help:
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
        case Cmd::Navigator:
            return QStringLiteral("Navigator");
        case Cmd::ShowAllPictures:
            return QStringLiteral("Alle Bilder in Bildliste anzeigen");
        case Cmd::DeleteCurrentRecord:
            return QStringLiteral("Aktuellen Datensatz löschen");
        case Cmd::Help:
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
    setWindowTitle(LoadString(Str::AppVersionTitle));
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
        if ((id == Cmd::FileDigitalPicture || id == Cmd::FileLightTable) && !pictureOpen) return false;
        return m_windows.HasViewFactory(*kind);
    }
    switch (id) {
        case Cmd::NavFirst:
        case Cmd::NavLast:
        case Cmd::NavNext:
        case Cmd::NavPrevious:
        case Cmd::NavForwardTen:
        case Cmd::NavBackTen:
            return pictureOpen;
        case Cmd::RotateLeft:
        case Cmd::RotateRight:
        case Cmd::MirrorHorizontal:
        case Cmd::MirrorVertical:
            return m_windows.IsOpen(WindowKind::LightTable) || m_windows.IsOpen(WindowKind::Image);
        case Cmd::SaveColumnWidths:
            return pictureOpen || m_windows.IsOpen(WindowKind::Folder);
        case Cmd::NextPane:
        case Cmd::PreviousPane:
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
    if (id >= Cmd::LookWindows2000 && id <= Cmd::LookBlack) return true;
    switch (id) {
        case Cmd::NavFirst:
        case Cmd::NavLast:
        case Cmd::NavNext:
        case Cmd::NavPrevious:
        case Cmd::NavForwardTen:
        case Cmd::NavBackTen:
        case Cmd::RotateLeft:
        case Cmd::RotateRight:
        case Cmd::MirrorHorizontal:
        case Cmd::MirrorVertical:
        case Cmd::SaveWindowPlacements:
        case Cmd::SaveColumnWidths:
        case Cmd::ResetWindowPlacements:
        case Cmd::HelpManual:
        case Cmd::Help:
        case Cmd::HelpSupport:
        case Cmd::ShowLogFile:
        case Cmd::FilePrintSetup:
        case Cmd::AppAbout:
        case Cmd::AppExit:
        case Cmd::NextPane:
        case Cmd::PreviousPane:
        case Cmd::EditCopy:
        case Cmd::EditCut:
        case Cmd::EditPaste:
        case Cmd::EditUndo:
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
    if (id >= Cmd::LookWindows2000 && id <= Cmd::LookBlack) {
        OnLook(id);
        return true;
    }
    static constexpr std::pair<int, int> kNavigation[] = {
        {Cmd::NavFirst, UM_NAV_FIRST},       {Cmd::NavLast, UM_NAV_LAST},
        {Cmd::NavNext, UM_NAV_NEXT},         {Cmd::NavPrevious, UM_NAV_PREVIOUS},
        {Cmd::NavForwardTen, UM_NAV_NEXT10}, {Cmd::NavBackTen, UM_NAV_PREVIOUS10}};
    for (const auto& [command, message] : kNavigation) {
        if (command == id) {
            SendUserMessage({message, kNavTargetPictureWindow, 0});
            return true;
        }
    }
    QWidget* focus = QApplication::focusWidget();
    switch (id) {
        case Cmd::RotateLeft:
        case Cmd::RotateRight:
        case Cmd::MirrorHorizontal:
        case Cmd::MirrorVertical: {
            // The picture window changes its current picture's stored orientation (code as UM_ROTATE_FLIP:
            // 1 clockwise, 2 counter-clockwise, 3 horizontal, 4 vertical); the image window turns its view.
            const int code = id == Cmd::RotateRight        ? 1
                             : id == Cmd::RotateLeft       ? 2
                             : id == Cmd::MirrorHorizontal ? 3
                                                           : 4;
            m_windows.Deliver(WindowKind::Picture, CUserMessage{UM_ROTATE_FLIP, code, 0});
            m_windows.Deliver(WindowKind::LightTable, CUserMessage{UM_ROTATE_FLIP, code, 0});
            if (code <= 2)
                m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_ROTATE, code == 1 ? 1 : 0, 0});
            else
                m_windows.Deliver(WindowKind::Image, CUserMessage{UM_IMAGE_FLIP, code == 3 ? 1 : 0, 0});
            break;
        }
        case Cmd::SaveWindowPlacements:
            m_windows.SavePlacements();
            ZvMessageBox(this, LoadString(Str::MsgPlacementsSaved), LoadString(Str::CaptionInformation),
                         MB_OK | MB_ICONINFORMATION);
            break;
        case Cmd::SaveColumnWidths:
            for (WindowKind kind : {WindowKind::Picture, WindowKind::Folder})
                if (auto* target = dynamic_cast<CCommandTarget*>(m_windows.View(kind))) target->OnCommand(id);
            break;
        case Cmd::ResetWindowPlacements:
            ResetWindowLayout();
            break;
        case Cmd::HelpManual:
        case Cmd::Help:
            ShowHelp(0);
            break;
        case Cmd::HelpSupport:
            ShowHelp(43);
            break;
        case Cmd::ShowLogFile:
            CServices::Launcher().OpenDocument(CLogFile::GetInstance().GetPath());
            break;
        case Cmd::AppAbout: {
            CDiaAbout about(m_store, this);
            about.SetProgramFolder(m_programFolder);
            about.DoModal();
            break;
        }
        case Cmd::FilePrintSetup: {
            QPageSetupDialog setup(m_printer.get(), this);
            setup.exec();
            break;
        }
        case Cmd::AppExit:
            close();
            break;
        case Cmd::NextPane:
            m_area->activateNextSubWindow();
            break;
        case Cmd::PreviousPane:
            m_area->activatePreviousSubWindow();
            break;
        case Cmd::EditCopy:
        case Cmd::EditCut:
        case Cmd::EditPaste:
        case Cmd::EditUndo:
            // The framework's edit commands act on the text field that has the focus.
            if (auto* line = qobject_cast<QLineEdit*>(focus)) {
                if (id == Cmd::EditCopy) line->copy();
                if (id == Cmd::EditCut) line->cut();
                if (id == Cmd::EditPaste) line->paste();
                if (id == Cmd::EditUndo) line->undo();
            } else if (auto* text = qobject_cast<QTextEdit*>(focus)) {
                if (id == Cmd::EditCopy) text->copy();
                if (id == Cmd::EditCut) text->cut();
                if (id == Cmd::EditPaste) text->paste();
                if (id == Cmd::EditUndo) text->undo();
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
                if (id == Cmd::EditCopy) plain->copy();
                if (id == Cmd::EditCut) plain->cut();
                if (id == Cmd::EditPaste) plain->paste();
                if (id == Cmd::EditUndo) plain->undo();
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
    static const std::vector<std::vector<int>> commands = {{Cmd::FilePicture, Cmd::ImportDigitalPictures},
                                                           {Cmd::FilePicture, Cmd::QuickSearch},
                                                           {Cmd::FilePicture},
                                                           {Cmd::FilePicture, Cmd::FileLightTable},
                                                           {Cmd::FileKeyword},
                                                           {Cmd::SaveWindowPlacements}};
    if (choice < 0 || choice >= static_cast<int>(commands.size())) return;
    for (int id : commands[choice]) RunCommand(id);
}

void CMainFrame::CloseWindowsAfter(int commandId) {
    using K = WindowKind;
    std::vector<WindowKind> kinds;
    switch (commandId) {
        case Cmd::VolumeRestore:          // legacy restore
        case Cmd::ImportPictureDataText:  // text import
        case Cmd::DateCopy:               // date copy
            kinds = {K::LightTable, K::Picture, K::Keyword, K::ProSearch, K::Object, K::Image, K::Folder};
            break;
        case Cmd::OptionDatabase:  // choice of database
            kinds = {K::LightTable, K::Image, K::Picture, K::Keyword, K::ProSearch, K::Object, K::Folder};
            break;
        case Cmd::DatabaseInitialize:  // initialise
        case Cmd::BackupRestore:       // backup and restore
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
