#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "CSettingsStore.h"

namespace zv::viewer {

class CMainFrame;

// The viewer program: checks that JPEG pictures can be read, makes the main window on the data file
// beside the program and shows the About box at start unless switched off.
class CZvViewApp : public QObject {
    Q_OBJECT
  public:
    // The environment variable of the test switch: names a file that gets the window title, the list's
    // rows (cells separated by tabs), the content tree ("tree" lines) and the shown picture file ("picture")
    // once the first picture is shown; the program then ends (and shows no About box at start).
    static constexpr char kReportVariable[] = "ZVVIEW_REPORT_FILE";

    explicit CZvViewApp(const QString& programFolder);
    ~CZvViewApp() override;

    // True when the event loop should run; false ends the program.
    bool InitInstance();
    // Whether the JPEG format of the picture files can be read.
    static bool IsImagingComponentInstalled();
    // The About box; at start only unless switched off. Saves the options after it was shown.
    void ShowAboutBox(bool atStart);
    CMainFrame* MainFrame() const { return m_frame.get(); }

  private:
    void WriteReport(const QString& path);

    QString m_programFolder;
    CSettingsStore m_store{QStringLiteral("ZvView")};
    std::unique_ptr<CMainFrame> m_frame;
    bool m_reported = false;
};

}  // namespace zv::viewer
