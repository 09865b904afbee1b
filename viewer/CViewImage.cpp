/*
 * Shows one picture at a time in an embedded viewer control. ShowPicture finds the record and its
 * medium in the data, has ImagePathOf form the path and passes it with rotation and flip to
 * LoadPicture, which displays the file and emits PictureLoaded. InitialUpdate creates the control
 * and has to run first; without it LoadPicture only records what it was given and the format code.
 * m_currentNr is kept between calls so that the same picture can be shown again.
 */
#include "CViewImage.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include "CGdViewerCtrl.h"
#include "COpCheckMessageQueue.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CViewerMessages.h"
#include "CWaitCursor.h"
#include "CZvData.h"
#include "ImagePaths.h"
#include "ViewerDataFormat.h"
#include "ViewerStringIds.h"
#include "WinTypes.h"

namespace zv::viewer {

namespace {
constexpr int kHelpTopic = 3;
}

CViewImage::CViewImage(CViewerMessages& messages, QWidget* parent) : QWidget(parent), m_messages(messages) {}

void CViewImage::InitialUpdate() {
    // A repeated call keeps the existing control and sets its zoom anew.
    if (!m_control) m_control = CGdViewerCtrl::CreateIn(this);
    if (m_data && m_data->GetOptions().GetImageType() == COptions::kPreviewPicture)
        m_control->SetPreviewZoom();
    else
        m_control->ZoomFit();
    // The empty path resets the remembered path, rotation and flip; LoadPicture returns before it
    // touches the control.
    LoadPicture(QString(), 0, 0);
}

void CViewImage::ShowPicture(int pictureNr, bool previewZoom) {
    COpCheckMessageQueue::PumpMessages();
    const CWaitCursor wait;
    // A negative number stands for the current picture. Only then is the zoom changed; with a
    // number from 0 up, previewZoom has no effect.
    if (pictureNr < 0) {
        pictureNr = m_currentNr;
        if (m_control) {
            if (previewZoom)
                m_control->SetPreviewZoom();
            else
                m_control->ZoomFit();
        }
    }
    // Stored before the lookup, so the number is kept even if there is no data yet or the picture
    // is not found.
    m_currentNr = pictureNr;
    if (pictureNr < 0 || !m_data) return;
    const CDataBild* picture = m_data->FindPicture(pictureNr);
    if (!picture) return;
    CImageSource source;
    source.mode = m_data->GetMode();
    source.imageType = m_data->GetOptions().GetImageType();
    source.viewerFolder = m_data->GetFolder();
    source.thumbnailFolder = m_data->GetThumbFolder();
    source.pictureFile = picture->GetPictureFile();
    source.pictureNr = picture->GetNr();
    if (const CDataMedium* medium = m_data->FindMedium(picture->GetMedium())) {
        // Lets ImagePathOf tell a missing medium from one whose path is empty.
        source.mediumFound = true;
        source.mediumPath = medium->GetPath();
    }
    LoadPicture(ImagePathOf(source), picture->GetRotate(), picture->GetFlip());
}

void CViewImage::LoadPicture(const QString& path, int rotation, int flip) {
    m_path = path;
    m_rotation = rotation;
    m_flip = flip;
    if (path.isEmpty()) return;
    m_formatCode = GetImageFormatCode(path);
    // With format code 0 nothing is displayed and PictureLoaded is not sent, though m_path already
    // names the new file.
    if (m_formatCode == 0 || !m_control) return;
    m_control->DisplayFromFile(path);
    // A code outside 1 to 7 leaves the picture as it was loaded.
    if (const int code = RotateFlipCode(rotation, flip); code >= 1 && code <= 7) m_control->RotateFlip(code);
    emit PictureLoaded(path);
}

bool CViewImage::CopyToClipboard() {
    // The picture may still be on its way.
    if (m_control) m_control->WaitForPicture();
    if (!m_control || m_control->Picture().isNull()) {
        ZvMessageBox(this, LoadString(Str::NoPictureShown), LoadString(Str::Information),
                     MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_control->CopyToClipboard();
    ZvMessageBox(this, LoadString(Str::CopiedToClipboard), LoadString(Str::Information),
                 MB_OK | MB_ICONINFORMATION);
    return true;
}

void CViewImage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) emit m_messages.ShowHelp(kHelpTopic);
    QWidget::keyPressEvent(event);
}

void CViewImage::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_data) return;
    QMenu menu(this);
    // The entries only raise signals on m_messages; this view does not do the work itself.
    connect(menu.addAction(LoadString(Str::Properties)), &QAction::triggered, &m_messages,
            &CViewerMessages::PictureProperties);
    menu.addSeparator();
    if (m_data->GetMode() == kModeLan)
        connect(menu.addAction(LoadString(Str::CopyPictureFileMenu)), &QAction::triggered, &m_messages,
                &CViewerMessages::CopyPictureFile);
    menu.exec(event->globalPos());
}

}  // namespace zv::viewer
