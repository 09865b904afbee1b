#pragma once
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

#include "CDialogBase.h"
#include "CImageImportSettings.h"
#include "CImportedNames.h"

class QListWidget;
class QListWidgetItem;
class QTreeWidgetItem;

namespace zv {

class CDataDefault;
class CFolderTree;
class CGdViewerCtrl;
class CKeywordListPanel;
class CKeywordTreePanel;
class COpImageImport;
class COptionBildNr;
class COptionDigital;
class COptionExif;
class COptionThumb;
class CSettingsStore;
struct CKeywordChoice;

// "Digitale Bilder importieren": the user picks a folder, marks and looks at its image files, chooses
// medium, numbering, default values, keywords and keyword-tree nodes, and "Importieren" runs the import
// with them. The choices are kept in section "Import" by each run, never when the dialog closes.
class CDiaImageImport : public CDialogBase {
    Q_OBJECT
  public:
    // The tall layout, and the lower one (without "Ganzes Bild") for screens of little height.
    static QString TallTemplate() { return QStringLiteral("CDiaImageImport"); }
    static QString LowTemplate() { return QStringLiteral("CDiaImageImportLow"); }
    // The layout for a screen whose free area is availableHeight pixels high.
    static QString TemplateFor(int availableHeight);

    CDiaImageImport(const QString& templateName, const QString& databasePath, CSettingsStore& store,
                    QWidget* parent = nullptr);
    ~CDiaImageImport() override;

    void SetOptionBildNr(const COptionBildNr* options) { m_bildNr = options; }
    void SetOptionDigital(const COptionDigital* options) { m_digital = options; }
    void SetOptionExif(const COptionExif* options) { m_exif = options; }
    void SetOptionThumb(const COptionThumb* options) { m_thumb = options; }
    void SetDataDefault(const CDataDefault* defaults) { m_defaults = defaults; }
    // Threads reading files ahead in a run (0: one per core).
    void SetThreads(int threads) { m_threads = threads; }

    // Whether an entry was added to or deleted from the keyword tree while the dialog was open.
    bool IsKeywordTreeChanged() const { return m_treeChanged; }

    // Reads section "Import" into the controls; the medium to select.
    int LoadSettings();
    // Writes the controls' choices into section "Import".
    void SaveSettings();
    // Lists the folder's image files, unchecked, each with no turn.
    void FillFileList(const QString& folder);

    QString Folder() const { return m_folder; }
    CGdViewerCtrl* Viewer() const { return m_viewer; }
    bool IsRunning() const { return m_running; }
    // True until the opening steps that wait for the filled window (timer 123) have run.
    bool IsStartPending() const { return m_startTimer.isActive(); }

  protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    QListWidget* Files() const;
    void ApplySettings();
    CImageImportSettings CurrentSettings() const;
    void OnStartTimer();
    void OnFolderSelected(QTreeWidgetItem* item);
    void SelectFile(QListWidgetItem* item);
    void ShowCurrent();
    void Rotate(int quarterTurns);
    void MoveInList(int id);
    void CheckSelected(bool check);
    void CheckAll(bool check);
    void OnHideImported();
    void OnMediumChanged();
    void FillMedia(int select);
    void EnableNumbering();
    void OnCalendar();
    void OnKeywordCommand(int id);
    void TakeKeywords(const std::optional<CKeywordChoice>& choice);
    void OnImport();
    // Says how many checked files get a cut or clashing number from their names and offers running
    // numbers instead; true when the run goes on as chosen.
    bool AcceptNumbers(const CImageImportInput& input);
    void AfterRun(int imported, const QStringList& importedFiles, int runningNumber);
    void Inform(int textId);
    void ClearDefaultKeywordSelection();

    QString m_databasePath;
    CSettingsStore& m_store;
    const COptionBildNr* m_bildNr = nullptr;
    const COptionDigital* m_digital = nullptr;
    const COptionExif* m_exif = nullptr;
    const COptionThumb* m_thumb = nullptr;
    const CDataDefault* m_defaults = nullptr;
    int m_threads = 0;

    CImageImportSettings m_settings;
    QString m_folder;
    // Taken from the settings, used once when the dialog has opened.
    QString m_startFolder;
    QString m_startFile;
    CImportedNames m_imported;
    // Image files of the folder that cannot be imported by their names, for the run's report.
    QStringList m_unreachable;
    bool m_treeChanged = false;
    bool m_running = false;
    QTimer m_startTimer;

    CFolderTree* m_folderTree = nullptr;
    CKeywordListPanel* m_keywords = nullptr;
    CKeywordTreePanel* m_treePanel = nullptr;
    CGdViewerCtrl* m_viewer = nullptr;
    std::unique_ptr<COpImageImport> m_run;
};

}  // namespace zv
