/*
 * Starts the viewer: without a JPEG reader it shows two messages and gives up, otherwise it builds
 * the main frame, restores its placement and shows it. From there the run takes one of two ways.
 * Normally the About box may follow; with the report variable set, the window's contents are
 * written to a file once a picture is loaded, and the program queues its own end.
 */
#include "CZvViewApp.h"

#include <QCoreApplication>
#include <QImageReader>
#include <functional>

#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CViewBildLst.h"
#include "CViewContent.h"
#include "CViewImage.h"
#include "CWholeFile.h"
#include "ViewerStringIds.h"
#include "WinTypes.h"

namespace zv::viewer {

CZvViewApp::CZvViewApp(const QString& programFolder) : m_programFolder(programFolder) {}

// Defined here because the header only declares CMainFrame, and the unique_ptr needs the complete
// type to delete it.
CZvViewApp::~CZvViewApp() = default;

bool CZvViewApp::IsImagingComponentInstalled() {
    // Qt finds its image formats partly through plugins, so a missing one shows up only at run
    // time.
    return QImageReader::supportedImageFormats().contains("jpeg");
}

bool CZvViewApp::InitInstance() {
    if (!IsImagingComponentInstalled()) {
        ZvMessageBox(nullptr, LoadString(Str::ImagePluginMissing), LoadString(Str::AppTitle),
                     MB_OK | MB_ICONERROR);
        ZvMessageBox(nullptr, LoadString(Str::ViewerEnds), LoadString(Str::AppTitle), MB_OK);
        return false;
    }
    const QString reportPath = qEnvironmentVariable(kReportVariable);
    m_frame = std::make_unique<CMainFrame>(m_store, m_programFolder);
    // A request from the frame passes false, so the box appears even when it is switched off for
    // the start.
    connect(m_frame.get(), &CMainFrame::AboutRequested, this, [this] { ShowAboutBox(false); });
    if (!reportPath.isEmpty()) {
        const auto report = [this, reportPath] {
            // PictureLoaded can arrive again before the queued quit runs; the flag keeps the
            // report to a single writing.
            if (m_reported) return;
            m_reported = true;
            WriteReport(reportPath);
            // The report can run before the event loop has started, where a direct quit would have
            // no effect; the queued call waits until the loop runs.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        };
        // Building the frame may already have loaded a picture, and its signal would be missed
        // here, so a path that is already set reports at once. Otherwise the queued connection
        // lets the code that emitted the signal finish first.
        if (m_frame->ImageView()->LastPath().isEmpty())
            connect(m_frame->ImageView(), &CViewImage::PictureLoaded, this, report, Qt::QueuedConnection);
        else
            report();
    }
    m_frame->RestorePlacement();
    m_frame->show();
    if (reportPath.isEmpty()) ShowAboutBox(true);
    return true;
}

void CZvViewApp::ShowAboutBox(bool atStart) {
    COptions& options = m_frame->Data().GetOptions();
    // Any value but 0 in this option suppresses the box at the start.
    if (atStart && options.GetShowAboutDlg() != 0) return;
    CAboutDlg about(options, m_frame.get());
    about.DoModal();
    options.Save(m_store);
}

void CZvViewApp::WriteReport(const QString& path) {
    QString text = m_frame->windowTitle() + QLatin1Char('\n');
    const CPictureListModel& model = m_frame->ListView()->Model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.data(model.index(row, column)).toString();
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // The content tree depth first, two blanks per level.
    std::function<void(const QTreeWidgetItem*, int)> tree = [&](const QTreeWidgetItem* item, int depth) {
        // An item at depth 2 gives "tree", a tab, four blanks and its text. The lambda is held in
        // a std::function so that it can call itself for the children.
        text += QStringLiteral("tree\t") + QString(qsizetype{2} * depth, QLatin1Char(' ')) + item->text(0) +
                QLatin1Char('\n');
        for (int child = 0; child < item->childCount(); ++child) tree(item->child(child), depth + 1);
    };
    const CViewContent& content = *m_frame->ContentView();
    for (int top = 0; top < content.topLevelItemCount(); ++top) tree(content.topLevelItem(top), 0);
    text += QStringLiteral("picture\t") + m_frame->ImageView()->LastPath() + QLatin1Char('\n');
    // The test reading the report sees a missing file as the failure.
    CWholeFile::Write(path, text.toUtf8());
}

}  // namespace zv::viewer
