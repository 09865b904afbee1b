/*
 * Runs the start-up as one fixed sequence in InitInstance; a false from the instance check, the
 * frame, the imaging check or the database check ends it before the event loop. The settings are
 * loaded only once the window exists, and the path repairs, the take-over and the database check
 * then work on the loaded data with the window as parent of their messages. The imaging check runs
 * on a thread beside the window's construction, and its result is collected afterwards.
 */
#include "CZelvoria2App.h"

#include <QCoreApplication>

#include "CAppData.h"
#include "CDbException.h"
#include "CFrameWiring.h"
#include "CGdPictureImaging.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "COpCheckDatabase.h"
#include "CServices.h"
#include "CSingleInstance.h"
#include "CStringTable.h"
#include "IPasswordVault.h"
#include "StartupSteps.h"
#include "StringIds.h"
#include "SystemInfo.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

const QString kSupportAddress = QStringLiteral("support@example.org");

void Log(const QString& text) {
    CLogFile::GetInstance().Log(text);
}

}  // namespace

// The scope refers to *m_appData, which the member order in the header creates first. The default
// database page reads m_mainFrame only when it is called, so it gets the window that InitInstance
// makes later.
CZelvoria2App::CZelvoria2App(std::unique_ptr<IPasswordVault> vault)
    : m_programFolder(QCoreApplication::applicationDirPath()),
      m_appData(std::make_unique<CAppData>(std::move(vault))),
      m_appDataScope(std::make_unique<CAppDataScope>(*m_appData)),
      m_databasePage(
          [this](CAppData& appData) { return RunDatabasePageAtStart(appData, m_mainFrame.get()); }) {}

CZelvoria2App::~CZelvoria2App() {
    // The frame was built with the settings store of m_appData, so it goes while that data still
    // exists; the scope follows for the same reason.
    m_mainFrame.reset();
    m_appDataScope.reset();
}

bool CZelvoria2App::ActivateRunningInstance() {
    // Kept as a member because the destructor closes the listening socket and removes its name: a
    // local object would stop answering later starts on return.
    m_singleInstance =
        std::make_unique<CSingleInstance>(CMainFrame::GetWindowClassName(), m_appData->GetDataFolder());
    return m_singleInstance->ActivateRunningInstance();
}

bool CZelvoria2App::InitInstance() {
    const QString dataFolder = m_appData->GetDataFolder();
    CreateDataFolders(dataFolder);
    // A second start ends here, before it could empty the running instance's log.
    if (!ActivateRunningInstance()) return false;
    // The name is appended without a separator, so the data folder has to end with "/" here.
    CLogFile::GetInstance().SetPath(dataFolder + QStringLiteral("logfile.txt"));
    CLogFile::GetInstance().Clear();

    // The image formats are looked for while the window is built: loading their plugins takes a while.
    m_imagingLookup = std::async(std::launch::async, [check = m_imagingCheck] {
        // The lambda owns a copy of the check, so the thread reads no member of this object. An
        // unset check falls back to the component's own test.
        return check ? check() : CGdPictureImaging::IsComponentInstalled();
    });
    m_mainFrame = std::make_unique<CMainFrame>(m_appData->GetSettingsStore(), m_programFolder);
    if (!m_mainFrame->LoadFrame()) return false;
    RegisterProgramCommands(*m_mainFrame, *m_appData);
    // Set only now because the handler uses m_mainFrame. Until then an incoming request is taken
    // and closed without showing anything.
    m_singleInstance->SetShowHandler([this] {
        Log(QStringLiteral("Shown at the request of a second start"));
        m_mainFrame->showMaximized();
        m_mainFrame->raise();
        m_mainFrame->activateWindow();
    });
    m_mainFrame->showMaximized();

    if (!CheckImagingComponent()) return false;

    m_appData->Load();
    // EnsureDatabaseFile below copies the template database from this folder, so it has to be
    // known before that call.
    m_appData->SetProgramFolder(m_programFolder);
    Log(LoadString(Str::AppVersionTitle));
    Log(GetWindowsDescription());

    bool changed = EnsureDatabaseFile(*m_appData);
    Log(QStringLiteral("Filename database:") + m_appData->GetDatabasePath());
    // The call stands left of || so that it runs even when changed is already true; the other way
    // round, a new database path would skip the thumbnail folder.
    changed = EnsureThumbnailFolder(*m_appData) || changed;
    Log(QStringLiteral("Folder thumbnails:") + m_appData->GetOptionThumb().GetFolder());

    COptionMisc& misc = m_appData->GetOptionMisc();
    if (misc.GetPrevVersionChecked() == 0) {
        if (HasPreviousVersion()) {
            if (ZvMessageBox(m_mainFrame.get(), LoadString(Str::AskTakeOverSettings),
                             LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) == IDYES) {
                TakeOverPreviousVersion(*m_appData, m_mainFrame.get());
                ZvMessageBox(m_mainFrame.get(), LoadString(Str::MsgDatabaseMaintenanceHint),
                             LoadString(Str::CaptionInformation), MB_OK);
            }
        } else {
            m_mainFrame->ResetWindowLayout();
        }
        // Set after the take-over, which reloads the application data from the old profile and
        // could overwrite the flag. It is saved whatever the answer was, so a refusal is
        // remembered too.
        misc.SetPrevVersionChecked(1);
        m_appData->Save();
    }
    if (changed) m_appData->Save();
    Log(QStringLiteral("Start settings") + m_appData->GetSettingsSummary());

    Log(QStringLiteral("Check version database"));
    if (!CheckDatabase()) return false;

    Log(QStringLiteral("Display About-Dialog"));
    m_mainFrame->ShowAboutAtStart();

    Log(QStringLiteral("Check database fields"));
    // A database error here is only logged and the start goes on, unlike a failed CheckDatabase.
    try {
        EnsureStandardFieldRows(m_appData->GetDatabasePath());
    } catch (const CDbException& e) {
        Log(QStringLiteral("Check database fields exception: ") + e.Message());
    }

    Log(QStringLiteral("Open windows"));
    m_mainFrame->OpenWindowsAtStart();

    if (m_appData->GetSettingsNavigator().GetHide() == 0)
        m_mainFrame->PostUserMessage(CUserMessage{UM_SHOW_NAVIGATOR, 0, 0});
    return true;
}

int CZelvoria2App::ExitInstance() {
    // Placements and options are saved where they change; nothing more to write here.
    m_mainFrame.reset();
    return 0;
}

bool CZelvoria2App::CheckImagingComponent() {
    bool installed = false;
    // get() waits for the lookup begun in InitInstance and leaves the future invalid, so a further
    // call, or one without InitInstance, runs the check on the calling thread.
    if (m_imagingLookup.valid())
        installed = m_imagingLookup.get();
    else
        installed = m_imagingCheck ? m_imagingCheck() : CGdPictureImaging::IsComponentInstalled();
    if (installed) {
        Log(QStringLiteral("Image formats JPEG and TIFF are installed."));
        return true;
    }
    Log(QStringLiteral("Image formats not installed: JPEG, TIFF"));
    ZvMessageBox(m_mainFrame.get(),
                 LoadString(Str::MsgImageFormatMissing).arg(QStringLiteral("JPEG, TIFF"), kSupportAddress),
                 LoadString(Str::AppTitle), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CZelvoria2App::CheckDatabase() {
    const QString path = m_appData->GetDatabasePath();
    COpCheckDatabase check;
    check.SetPath(path);
    int outcome = check.Run();
    if (outcome == COpCheckDatabase::kOk) {
        try {
            EnsureMainFolderRow(path);
            return true;
        } catch (const CDbException& e) {
            Log(QStringLiteral("Check DB version exception: ") + e.Message().left(1023));
            // A file that passed the check but cannot take the main folder row is handled like one
            // of bad format: it gets text 696 and then the database page.
            outcome = COpCheckDatabase::kBadFormat;
        }
    } else {
        Log(check.GetLogText());
    }
    const int text = outcome == COpCheckDatabase::kMissing        ? 697
                     : outcome == COpCheckDatabase::kWrongVersion ? 549
                                                                  : 696;
    ZvMessageBox(m_mainFrame.get(), LoadString(text), LoadString(Str::AppTitle), MB_OK | MB_ICONINFORMATION);
    // An unset page counts as a refusal, so the result is false after the message.
    return m_databasePage && m_databasePage(*m_appData);
}

}  // namespace zv
