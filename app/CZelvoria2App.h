#pragma once
#include <QString>
#include <functional>
#include <future>
#include <memory>

#include "IPasswordVault.h"

namespace zv {

class CAppData;
class CAppDataScope;
class CMainFrame;
class CSingleInstance;

// The application object of Zelvoria400: it owns the application data and the main frame and runs the
// start-up (InitInstance) step by step, writing each step to the log.
class CZelvoria2App {
  public:
    // Runs the database options page on the application data; true when it closed with OK.
    using DatabasePage = std::function<bool(CAppData&)>;
    // Whether the imaging component is installed (CGdPictureImaging::IsComponentInstalled by default); the
    // start runs it on a thread of its own.
    using ImagingCheck = std::function<bool()>;

    explicit CZelvoria2App(std::unique_ptr<IPasswordVault> vault = nullptr);
    ~CZelvoria2App();
    CZelvoria2App(const CZelvoria2App&) = delete;
    CZelvoria2App& operator=(const CZelvoria2App&) = delete;

    // The start-up; false ends the program before its event loop runs.
    bool InitInstance();
    int ExitInstance();

    CAppData& GetAppData() { return *m_appData; }
    // The folder of the running program, without a trailing "/".
    QString GetProgramFolder() const { return m_programFolder; }
    // Where the template database, the About box's picture and the help pages are found.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    void SetDatabasePage(DatabasePage page) { m_databasePage = std::move(page); }
    void SetImagingCheck(ImagingCheck check) { m_imagingCheck = std::move(check); }

    bool CheckImagingComponent();
    bool CheckDatabase();
    bool ActivateRunningInstance();

  private:
    QString m_programFolder;
    std::unique_ptr<CAppData> m_appData;
    std::unique_ptr<CAppDataScope> m_appDataScope;
    std::unique_ptr<CSingleInstance> m_singleInstance;
    std::unique_ptr<CMainFrame> m_mainFrame;
    DatabasePage m_databasePage;
    ImagingCheck m_imagingCheck;
    std::future<bool> m_imagingLookup;  // the check, begun early in the start
};

}  // namespace zv
