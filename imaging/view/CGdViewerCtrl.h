#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

#include "CPictureDecoder.h"
#include "ViewGeometry.h"

class QAction;
class QMenu;

namespace zv {

// The picture view of the digital-image window, the image import and the viewer program: shows a file as
// stored (never turned by a camera orientation), turns and mirrors it by rotation code, zooms, copies to
// the clipboard and has a context menu for zoom, mouse modes, display quality and a magnifier. Pictures are
// decoded off the window's thread at the size shown; the whole picture only when a zoom needs it.
class CGdViewerCtrl : public QWidget {
    Q_OBJECT

  public:
    enum class MouseMode { Off, Pan, MarkArea, ZoomArea };
    enum class Quality { Automatic, Low, Medium, High };

    // A view filling the frame (also after the frame was resized), showing whole pictures, with its
    // context menu. The frame must have no layout of its own.
    static CGdViewerCtrl* CreateIn(QWidget* frame);
    explicit CGdViewerCtrl(QWidget* parent = nullptr);

    // Shows the file once it is decoded; a file that cannot be read leaves the view empty (with the reason
    // when the picture is too large). The name is kept either way. A newer file replaces one still
    // being decoded.
    void DisplayFromFile(const QString& fileName);
    // Blocks until the picture asked for last is decoded and shown (tests, copying).
    void WaitForPicture();
    QString GetFileName() const { return m_fileName; }
    // Codes 1 to 7 turn and mirror the shown picture (code / 2 quarter turns clockwise, then mirrored
    // when odd); 0 and any other value do nothing.
    void RotateFlip(int rotationCode);
    void ZoomFit();
    // Actual size, or the whole picture when it is larger than the view.
    void SetPreviewZoom();
    void ZoomIn();
    void ZoomOut();
    void ZoomActualSize();
    // Zooms to the marked area (nothing when none is marked).
    void ZoomMarkedArea();
    // The whole shown picture to the clipboard, at full size.
    void CopyToClipboard();
    // The marked area, or the whole picture when none is marked.
    void CopyMarkedAreaToClipboard();
    void MoveWindow(const QRect& rectangle);

    // The context menu's texts in the order the Part gives them.
    void BuildContextMenu();
    QMenu* ContextMenu() const { return m_menu; }

    void SetMouseMode(MouseMode mode);
    MouseMode GetMouseMode() const { return m_mouseMode; }
    void SetQuality(Quality quality);
    Quality GetQuality() const { return m_quality; }
    void SetMagnifier(bool on);
    bool GetMagnifier() const { return m_magnifier; }

    // The pixels shown: the picture at the size it is shown, or larger; null until decoded.
    const QImage& Picture() const { return m_picture; }
    // The whole picture's size after the turns; invalid until decoded or when the file cannot be read.
    QSize PictureSize() const { return m_pictureSize; }
    // Why the shown file has no picture, when the user can be told; empty otherwise.
    QString Problem() const { return m_problem; }
    double Zoom() const;
    // The picture's rectangle in the view; empty without a picture.
    QRectF PictureRect() const;
    QRect MarkedArea() const { return m_marked; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    using Zooming = CDecodeRequest::Zooming;
    void Place();
    // Asks for the picture decoded for the view as it is now.
    void RequestDecode();
    // Asks for more pixels when the zoom shows more than the decoded picture holds.
    void SharpenWhenNeeded();
    void TakeDecoded();
    // The whole picture as shown, turned; decoded at full size when the view holds fewer pixels.
    QImage FullPicture();
    double DecodedScale() const;
    ViewPlacement Placement() const;
    void SetZoom(double zoom);
    void PaintMagnifier(class QPainter& painter) const;
    QRect DraggedPictureArea() const;
    Qt::TransformationMode ScalingFor(double zoom) const;
    QAction* AddItem(QMenu* menu, const QString& text, bool checkable);

    QString m_fileName;
    QImage m_picture;
    QSize m_pictureSize;
    QString m_problem;
    // The turns asked for since the file was shown.
    std::vector<int> m_turns;
    CPictureDecoder m_decoder;
    quint64 m_lastTicket = 0;
    quint64 m_fileTicket = 0;
    // The scale of the decode still running for the shown file; 0 when none runs.
    double m_requestedScale = 0;
    // The placement while zooming freely; fitted placements are worked out from the view's size.
    ViewPlacement m_placement;
    Zooming m_zooming = Zooming::Fit;
    MouseMode m_mouseMode = MouseMode::Off;
    Quality m_quality = Quality::Automatic;
    bool m_magnifier = false;
    QRect m_marked;
    bool m_dragging = false;
    QPoint m_dragStart;
    QPoint m_dragNow;
    QMenu* m_menu = nullptr;
};

}  // namespace zv
