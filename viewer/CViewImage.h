#pragma once
#include <QString>
#include <QWidget>

namespace zv {
class CGdViewerCtrl;
}

namespace zv::viewer {

class CZvData;
class CViewerMessages;

// The picture pane: shows the current picture from its file (by export mode and picture kind), turned
// and mirrored as stored, fitted or at preview zoom, and copies it to the clipboard.
class CViewImage : public QWidget {
    Q_OBJECT
  public:
    explicit CViewImage(CViewerMessages& messages, QWidget* parent = nullptr);

    void SetData(CZvData* data) { m_data = data; }
    // Hosts the picture control with the zoom of the picture kind; shows nothing yet.
    void InitialUpdate();
    // Shows the picture with that record number; a negative number shows the current one again and sets
    // the zoom from the flag (preview zoom or fitted).
    void ShowPicture(int pictureNr, bool previewZoom);
    void LoadPicture(const QString& path, int rotation, int flip);
    // Copies the shown picture; says whether it did, or that no picture is shown.
    bool CopyToClipboard();

    int GetCurrentPictureNr() const { return m_currentNr; }
    const QString& LastPath() const { return m_path; }
    int LastFormatCode() const { return m_formatCode; }
    CGdViewerCtrl* Control() const { return m_control; }

  signals:
    // A picture file was handed to the control.
    void PictureLoaded(const QString& path);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    CViewerMessages& m_messages;
    CZvData* m_data = nullptr;
    CGdViewerCtrl* m_control = nullptr;
    int m_currentNr = -1;
    QString m_path;
    int m_rotation = 0;
    int m_flip = 0;
    int m_formatCode = 0;
};

}  // namespace zv::viewer
