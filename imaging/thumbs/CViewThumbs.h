#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "CThreadThumbLoadWork.h"
#include "CThumbList.h"
#include "CThumbLoader.h"
#include "CThumbTileModel.h"
#include "CThumbTiles.h"
#include "CUserMessageReceiver.h"

class QListView;

namespace zv {

class COptionThumb;

// The light table: the pictures of the picture window's or the folder window's list as 150 x 150 tiles
// captioned with their numbers, loaded by a thread of their own. A click makes a picture current
// everywhere; the table talks to other windows only through the main frame's messages.
class CViewThumbs : public QWidget, public CUserMessageReceiver, public CCommandTarget {
    Q_OBJECT
  public:
    enum Source { kPictureList = 0, kFolderList = 1 };

    explicit CViewThumbs(const QString& databasePath, QWidget* parent = nullptr);
    ~CViewThumbs() override;

    void SetPictureList(CThumbList* list);
    void SetFolderList(CThumbList* list);
    void SetThumbOptions(const COptionThumb* options) { m_options = options; }
    void SetSource(int source) { m_source = source; }
    int GetSource() const { return m_source; }
    int NavigationTarget() const { return m_navigationTarget; }

    void Refresh();
    void StopLoader();
    // Selects the picture's tile and sets its orientation; negative turns or mirror take the stored one.
    void SelectPicture(qint32 pictureNr, int turns, int mirror);
    void SetSelectedRotation(int turns, int mirror);
    void ResetChanges();
    void ResetThumbPrevItem(int index);
    // The tile a click or a navigation key made current.
    void OnTileClicked();

    QListView* TileList() const { return m_list; }
    CThumbTileModel& Tiles() { return m_model; }
    const CThreadThumbLoadWork& Work() const { return m_work; }
    bool IsLoading() const { return m_loader.IsRunning(); }
    // True while the rows of a long list are still being read.
    bool IsFilling() const { return m_fillTimer.isActive(); }
    int SelectedIndex() const { return m_selected; }

    qintptr OnUserMessage(const CUserMessage& message) override;
    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  signals:
    // Every tile has been loaded once since the last refresh.
    void AllTilesLoaded();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Reads the rows of the list shown: a short list at once (true when there is a list), a long one in
    // steps from the event loop, which then shows its tiles and starts the loader (false meanwhile).
    bool Fill();
    void FillStep();
    // Shows the rows read.
    // rows and the loader's tiles of them, one per row.
    void ShowRows(std::vector<CThumbTileRow> rows, std::vector<CThumbTile> tiles);
    void StartLoader(int startIndex);
    void SetTileOrientation(int index, int turns, int mirror);
    void Navigate(ThumbNavigation step, int message);
    void AddToFolder();
    void ShowContextMenu(const QPoint& position);
    void RotateFocused(int code);
    void OnTilesLoaded();
    void OnScrolled();
    // Loads the tiles of the picture (every tile for 0) again, those on screen first.
    void ReloadThumbnails(qint32 pictureNr);
    // Tells the model the rows on screen; false when the list is not laid out yet.
    bool UpdateVisibleRows();
    int FocusedIndex() const;
    void SelectTile(int index);
    qintptr Send(int message, const QVariant& wParam = 0, const QVariant& lParam = 0) const;
    void Post(int message, const QVariant& wParam = 0, const QVariant& lParam = 0) const;

    QString m_databasePath;
    CThumbTiles m_reader;
    QPointer<CThumbList> m_pictureList;
    QPointer<CThumbList> m_folderList;
    const COptionThumb* m_options = nullptr;
    CThumbTileModel m_model;
    QListView* m_list = nullptr;
    CThreadThumbLoadWork m_work;
    // Tiles loaded but not yet handed to the model; shared with the loader's hand-over.
    struct CPendingTiles {
        std::mutex lock;
        std::vector<std::pair<int, QImage>> tiles;
    };
    std::shared_ptr<CPendingTiles> m_pending = std::make_shared<CPendingTiles>();
    CThumbLoader m_loader{m_work, CThumbLoader::ReaderThreads()};
    int m_source = kPictureList;
    int m_selected = -1;
    int m_navigationTarget = 0;
    std::vector<char> m_seen;
    int m_seenCount = 0;
    // A long list read in steps: its keys, whether they are folder links, how far the reading got.
    std::vector<qint32> m_fillKeys;
    bool m_fillLinks = false;
    size_t m_fillNext = 0;
    std::vector<CThumbTileRow> m_fillRows;
    std::vector<CThumbTile> m_fillTiles;
    QTimer m_fillTimer;
};

}  // namespace zv
