/*
 * Turns picture numbers, file paths and user messages into an image shown in the embedded viewer.
 * OnUserMessage leads to ShowPicture, which looks up the file and its orientation in the database
 * and passes them to ShowFile for loading and turning. In the other direction, navigation commands
 * and the turns picked from the context menu go out to the main frame's hub; without a hub they
 * have no effect. The navigation target comes from the last ShowPicture call and travels with the
 * step commands.
 */
#include "CFormImage.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

#include "CConnectionRegistry.h"
#include "CGdViewerCtrl.h"
#include "CMainFrameHub.h"
#include "COptionThumb.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "CommandIds.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"
#include "PictureRotation.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kFrameId = 2043;

struct CNavigationCommand {
    int id;
    int message;
};

// OnCommand and HandlesCommand both walk this table, so a command added here is handled and
// reported as known at once.
constexpr CNavigationCommand kNavigation[] = {
    {Cmd::NavFirst, UM_NAV_FIRST},        {Cmd::NavBackTen, UM_NAV_PREVIOUS10},
    {Cmd::NavPrevious, UM_NAV_PREVIOUS},  {Cmd::NavNext, UM_NAV_NEXT},
    {Cmd::NavForwardTen, UM_NAV_NEXT10},  {Cmd::NavLast, UM_NAV_LAST},
    {Cmd::NavToNumber, UM_NAV_BY_NUMBER},
};

qintptr Send(int message, const QVariant& wParam, const QVariant& lParam) {
    CMainFrameHub* hub = CMainFrameHub::Current();
    return hub ? hub->SendUserMessage({message, wParam, lParam}) : 0;
}

void Post(int message, const QVariant& wParam, const QVariant& lParam) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({message, wParam, lParam});
}

}  // namespace

CFormImage::CFormImage(const QString& databasePath, QWidget* parent)
    : QWidget(parent), m_databasePath(databasePath) {
    auto* frame = new QWidget(this);
    frame->setObjectName(QString::number(kFrameId));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new CGdViewerCtrl(frame);
    m_viewer->ZoomFit();
    m_viewer->BuildContextMenu();
    frameLayout->addWidget(m_viewer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    // The filter catches the viewer's context menu event, so that eventFilter can show the joined
    // menu in place of the viewer's own.
    m_viewer->installEventFilter(this);
}

QString CFormImage::ChooseFile(const QString& pictureFile, const QString& thumbnail, bool thumbnailsOn,
                               bool originalFirst, bool pictureFileExists) {
    // With thumbnails off the picture file is returned even when it is missing or its path is
    // empty. With thumbnails on and originals first, an existing original wins and a missing one
    // gives the thumbnail.
    if (!thumbnailsOn) return pictureFile;
    return !originalFirst || !pictureFileExists ? thumbnail : pictureFile;
}

void CFormImage::ShowPicture(int pictureNr, int turns, int mirror, int target) {
    if (pictureNr < 0) return;
    // Kept before the lookup, so navigation follows the new target even when the picture's row is
    // not found.
    m_navigationTarget = target;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture = db->Prepare(QStringLiteral(
        "SELECT BI_DigiFilePict, BI_DigiMedium, BI_DigiRotate, BI_DigiFlip FROM Tbl_Bild WHERE BI_Nr = ?"));
    picture.BindInt(1, pictureNr);
    if (!picture.Step()) return;
    const QString stored = picture.ColumnText(0);
    const int mediumNr = picture.ColumnInt(1);
    // Negative values stand for the orientation stored with the picture.
    if (turns < 0 || mirror < 0) {
        // One negative value replaces both: turns 1 with mirror -1 takes the stored pair, not a
        // mix of the two.
        turns = picture.ColumnInt(2);
        mirror = picture.ColumnInt(3);
    }
    // Stays empty when the picture has no medium or the medium's row is gone; PictureFilePath then
    // has only the stored name to go by.
    QString mediumPath;
    if (mediumNr > 0) {
        CSqliteStatement medium =
            db->Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
        medium.BindInt(1, mediumNr);
        if (medium.Step()) mediumPath = medium.ColumnText(0);
    }
    // A picture without a stored file gives an empty path, which can still be replaced by the
    // thumbnail below.
    QString file = stored.isEmpty() ? QString() : PictureFilePath(mediumPath, stored);
    if (m_options) {
        file = ChooseFile(file, ThumbnailFilePath(m_options->GetFolder(), pictureNr), m_options->GetOn() != 0,
                          m_options->GetOriginalFirst() != 0, !file.isEmpty() && FileExists(file));
    }
    ShowFile(file, turns, mirror);
}

void CFormImage::ShowFile(const QString& path, int turns, int mirror) {
    // With no path the viewer keeps the picture it has.
    if (path.isEmpty()) return;
    const CWaitCursor wait;
    // Painting is off until the turn is done, so the picture does not flash up unturned first.
    setUpdatesEnabled(false);
    m_viewer->DisplayFromFile(path);
    const int code = RotationCode({turns, mirror});
    if (code != 0) m_viewer->RotateFlip(code);
    setUpdatesEnabled(true);
}

void CFormImage::RotateClockwise() {
    // The codes for RotateFlip are a different set from those OnRightClick posts: 2 is the
    // clockwise turn here, but goes with the left turn in the menu.
    m_viewer->RotateFlip(2);
}

void CFormImage::RotateCounterClockwise() {
    m_viewer->RotateFlip(6);
}

void CFormImage::FlipHorizontal() {
    m_viewer->RotateFlip(1);
}

void CFormImage::FlipVertical() {
    m_viewer->RotateFlip(5);
}

void CFormImage::Copy() {
    // Emptied first, so an older image on the clipboard is not taken for the result of this copy.
    QApplication::clipboard()->clear();
    m_viewer->CopyToClipboard();
    const bool copied = !QApplication::clipboard()->image().isNull();
    ZvMessageBox(this, LoadString(copied ? Str::MsgBitmapCopied : Str::MsgNothingCopied),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CFormImage::OnRightClick(const QPoint& globalPosition) {
    if (m_fullScreen == 1) {
        // In full-screen mode 1 a right click sends this step message and opens no menu.
        Send(UM_FOLDER_STEP, 1, 0);
        return;
    }
    // The turn and mirror commands go to the main frame, as its menu's do; the view's own entries follow.
    QMenu menu(this);
    const auto add = [&menu](int stringId, int code) {
        QAction* action = menu.addAction(LoadString(stringId));
        // The action is the connection's context object, so the connection ends when the menu and
        // its actions go.
        connect(action, &QAction::triggered, action, [code] { Post(UM_ROTATE_FLIP, code, 0); });
    };
    add(Str::ImageRotateLeft, 2);
    add(Str::ImageRotateRight, 1);
    menu.addSeparator();
    add(Str::ImageMirrorHorizontal, 3);
    add(Str::ImageMirrorVertical, 4);
    if (QMenu* own = m_viewer->ContextMenu()) {
        menu.addSeparator();
        // addActions does not take ownership: the viewer's actions are only shown here and outlive
        // this menu.
        menu.addActions(own->actions());
    }
    menu.exec(globalPosition);
}

bool CFormImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_viewer && event->type() == QEvent::ContextMenu) {
        OnRightClick(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CFormImage::OnCommand(int id) {
    if (id == Cmd::EditCopy) {
        Copy();
        return true;
    }
    for (const CNavigationCommand& command : kNavigation)
        if (command.id == id) {
            Post(command.message, command.message == UM_NAV_BY_NUMBER ? 0 : m_navigationTarget, 0);
            return true;
        }
    return false;
}

bool CFormImage::HandlesCommand(int id, bool* enabled) const {
    bool known = id == Cmd::EditCopy;
    for (const CNavigationCommand& command : kNavigation) known = known || command.id == id;
    // The pointer may be null and is written for known commands only. Navigation is always
    // reported as enabled, while copying needs a picture in the viewer.
    if (known && enabled) *enabled = id != Cmd::EditCopy || !m_viewer->Picture().isNull();
    return known;
}

qintptr CFormImage::OnUserMessage(const CUserMessage& message) {
    switch (message.message) {
        case UM_SHOW_PICTURE_IMAGE:
        case UM_SHOW_THUMB_IMAGE: {
            const CImageParams params = CImageParams::Unpack(message.lParam.toLongLong());
            // wParam is the picture number and lParam packs the orientation with the source, which
            // becomes the navigation target.
            ShowPicture(message.wParam.toInt(), params.turns, params.mirror, params.source);
            return 0;
        }
        case UM_SHOW_IMAGE_FILE:
            // A bare file comes without a stored orientation, so it is shown unturned, and the
            // navigation target stays as it was.
            ShowFile(message.wParam.toString(), 0, 0);
            return 0;
        case UM_IMAGE_ROTATE:
            // 1 is clockwise and any other value the opposite turn; the flip message below treats
            // horizontal and vertical the same way.
            if (message.wParam.toInt() == 1)
                RotateClockwise();
            else
                RotateCounterClockwise();
            return 0;
        case UM_IMAGE_FLIP:
            if (message.wParam.toInt() == 1)
                FlipHorizontal();
            else
                FlipVertical();
            return 0;
        case UM_IMAGE_FULLSCREEN:
            SetFullScreen(message.wParam.toInt());
            return 0;
        case UM_IMAGE_FULLSCREEN_END:
            SetFullScreen(0);
            return 0;
        default:
            return 0;
    }
}

}  // namespace zv
