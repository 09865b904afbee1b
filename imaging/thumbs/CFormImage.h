#pragma once
#include <QString>
#include <QWidget>

#include "CUserMessageReceiver.h"

namespace zv {

class CGdViewerCtrl;
class COptionThumb;

// The digital-image window: shows the current picture's image file (or its thumbnail) large in the
// picture view, turns and mirrors the display only, copies it to the clipboard, serves as the slide
// show's full-screen display and passes navigation back to the window whose list it follows.
class CFormImage : public QWidget, public CUserMessageReceiver, public CCommandTarget {
    Q_OBJECT
  public:
    explicit CFormImage(const QString& databasePath, QWidget* parent = nullptr);

    void SetThumbOptions(const COptionThumb* options) { m_options = options; }
    // Shows a picture; negative turns or mirror show it turned as stored. target: the navigation target.
    void ShowPicture(int pictureNr, int turns, int mirror, int target);
    void ShowFile(const QString& path, int turns, int mirror);
    void RotateClockwise();
    void RotateCounterClockwise();
    void FlipHorizontal();
    void FlipVertical();
    void SetFullScreen(int mode) { m_fullScreen = mode; }
    int FullScreen() const { return m_fullScreen; }
    int NavigationTarget() const { return m_navigationTarget; }
    CGdViewerCtrl* Viewer() const { return m_viewer; }
    // Copies the shown picture and says whether the clipboard got it.
    void Copy();

    // The file to show: the picture's image file, or the thumbnail when thumbnails are on and either the
    // original does not come first or the image file does not exist.
    static QString ChooseFile(const QString& pictureFile, const QString& thumbnail, bool thumbnailsOn,
                              bool originalFirst, bool pictureFileExists);

    qintptr OnUserMessage(const CUserMessage& message) override;
    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnRightClick(const QPoint& globalPosition);

    QString m_databasePath;
    const COptionThumb* m_options = nullptr;
    int m_fullScreen = 0;
    int m_navigationTarget = 0;
    CGdViewerCtrl* m_viewer = nullptr;
};

}  // namespace zv
