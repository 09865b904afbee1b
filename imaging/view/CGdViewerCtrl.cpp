/*
 * Shows a picture that a decoder delivers at reduced size, and asks for more pixels when the zoom
 * needs them. DisplayFromFile and SharpenWhenNeeded go through RequestDecode; TakeDecoded receives
 * the result, adds turns made meanwhile and may ask again. Tickets tell results for the present
 * file from older ones. Placement, marked area and picture size are kept in pixels of the whole
 * turned picture, never of the decoded one, so a sharper decode can replace m_picture without
 * moving anything on screen. Mouse positions are converted into those coordinates before they are
 * stored as a mark or a placement.
 */
#include "CGdViewerCtrl.h"

#include <QActionGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "RotatedImage.h"

namespace zv {
namespace {

constexpr double kZoomStep = 1.25;
// The lens side in view pixels. The magnification below multiplies the current zoom, so the lens
// enlarges what is on screen, not the file's own pixels.
constexpr int kMagnifierSide = 160;
constexpr double kMagnification = 2.0;

}  // namespace

CGdViewerCtrl* CGdViewerCtrl::CreateIn(QWidget* frame) {
    auto* view = new CGdViewerCtrl(frame);
    // A layout keeps the view on the frame's contents as the frame grows with its window.
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view);
    layout->activate();
    view->ZoomFit();
    view->BuildContextMenu();
    view->show();
    return view;
}

CGdViewerCtrl::CGdViewerCtrl(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
    // The signal only announces a result; TakeDecoded fetches it. That is why WaitForPicture can
    // call TakeDecoded itself without waiting for the signal.
    connect(&m_decoder, &CPictureDecoder::Finished, this, &CGdViewerCtrl::TakeDecoded);
}

void CGdViewerCtrl::DisplayFromFile(const QString& fileName) {
    m_fileName = fileName;
    m_picture = QImage();
    m_pictureSize = QSize();
    m_problem.clear();
    m_turns.clear();
    m_marked = QRect();
    // Must come before RequestDecode, which takes the next number. With 7 as the last ticket the
    // new file starts at 8, and a late result numbered 7 or less is dropped.
    m_fileTicket = m_lastTicket + 1;
    RequestDecode();
    update();
}

// m_requestedScale returns to 0 only when the result of the newest ticket has been taken, so the
// loop also covers a further decode that TakeDecoded starts.
void CGdViewerCtrl::WaitForPicture() {
    // A picture that arrives may ask for a sharper one at once.
    do {
        m_decoder.WaitUntilIdle();
        TakeDecoded();
    } while (m_requestedScale > 0);
}

void CGdViewerCtrl::RequestDecode() {
    CDecodeRequest request;
    request.ticket = ++m_lastTicket;
    request.path = m_fileName;
    // The whole list goes along, since each decode starts again from the file as stored. Turns
    // added after this point are made up for in TakeDecoded.
    request.turns = m_turns;
    request.view = size();
    request.zooming = m_zooming;
    // Outside free zooming this can be a value left from earlier, so the request carries the mode
    // and the view size as well.
    request.zoom = m_placement.zoom;
    request.devicePixelRatio = devicePixelRatioF();
    // Screen pixels needed per picture pixel, at most 1: zoom 0.1 on a display with ratio 2 gives
    // 0.2. Before the first result the size is unknown and 1.0 stands in, which also marks a
    // decode as running.
    m_requestedScale = m_pictureSize.isValid() ? std::min(1.0, Zoom() * devicePixelRatioF()) : 1.0;
    m_decoder.Request(std::move(request));
}

// Decoded pixels per picture pixel, from the widths alone: 1500 decoded of 6000 gives 0.25.
// Returns 0 without a picture, which also avoids dividing by zero.
double CGdViewerCtrl::DecodedScale() const {
    if (m_picture.isNull() || m_pictureSize.isEmpty()) return 0;
    return static_cast<double>(m_picture.width()) / m_pictureSize.width();
}

void CGdViewerCtrl::SharpenWhenNeeded() {
    if (m_fileName.isEmpty() || m_picture.isNull()) return;
    const double needed = std::min(1.0, Zoom() * devicePixelRatioF());
    // A pixel or so of rounding is no reason to decode again.
    const double tolerance = 1.0 / std::max(1, m_pictureSize.width());
    // The second test keeps repeated zoom steps from asking again while a running decode will
    // already suffice. For a picture 4000 wide the tolerance is 0.00025.
    if (DecodedScale() + tolerance >= needed || m_requestedScale + tolerance >= needed) return;
    RequestDecode();
}

void CGdViewerCtrl::TakeDecoded() {
    std::optional<CDecodedPicture> decoded = m_decoder.Take();
    // A result for a file shown before this one, or one not sharper than what is shown, is dropped.
    if (!decoded || decoded->ticket < m_fileTicket) return;
    // Done before looking at the pixels, so a failed decode also counts as finished and
    // WaitForPicture can end. An older ticket of the same file leaves the newer request marked as
    // running.
    if (decoded->ticket == m_lastTicket) m_requestedScale = 0;
    if (decoded->pixels.isNull()) {
        // A sharper picture that cannot be decoded leaves the one shown.
        if (m_picture.isNull()) m_problem = decoded->problem;
        update();
        return;
    }
    // Turns asked for while it was decoded.
    QSize pictureSize = decoded->size;
    // turnsApplied counts the turns already in the pixels. With 1 applied and 3 in the list, the
    // second and third are made here, before the width comparison below, so both pictures stand
    // the same way.
    for (size_t i = decoded->turnsApplied; i < m_turns.size(); ++i) {
        decoded->pixels = RotatedImage(decoded->pixels, m_turns[i]);
        // Codes 2, 3, 6 and 7 contain an odd number of quarter turns and swap width and height.
        // Code 5 is a half turn plus mirroring, so the sides stay.
        if ((m_turns[i] / 2) % 2 != 0) pictureSize.transpose();
    }
    if (!m_picture.isNull() && decoded->pixels.width() <= m_picture.width()) return;
    // Noted before m_picture is replaced. Only the first picture of a file is centred; a sharper
    // one keeps the place the user has moved to.
    const bool first = m_picture.isNull();
    m_picture = std::move(decoded->pixels);
    m_pictureSize = pictureSize;
    m_problem.clear();
    if (first)
        Place();
    else
        update();
    SharpenWhenNeeded();
}

void CGdViewerCtrl::RotateFlip(int rotationCode) {
    if (rotationCode < 1 || rotationCode > 7 || m_fileName.isEmpty()) return;
    // Recorded even while no picture is there yet, so that the decode still running gets the turn
    // when it arrives.
    m_turns.push_back(rotationCode);
    if (!m_picture.isNull()) {
        m_picture = RotatedImage(m_picture, rotationCode);
        if ((rotationCode / 2) % 2 != 0) m_pictureSize.transpose();
    }
    // The mark is in coordinates of the picture before the turn and would now cover a different
    // part.
    m_marked = QRect();
    Place();
}

// Waits first, so the size and turns are settled. When the view holds reduced pixels, it decodes
// again at zoom 1.0 on the calling thread and leaves m_picture as it is. A result of another size,
// such as a failed decode, falls back to the shown pixels.
QImage CGdViewerCtrl::FullPicture() {
    WaitForPicture();
    if (m_picture.isNull() || m_picture.size() == m_pictureSize) return m_picture;
    CDecodeRequest request;
    request.path = m_fileName;
    request.turns = m_turns;
    request.zooming = Zooming::Free;
    request.zoom = 1.0;
    QImage full = DecodeForView(request).pixels;
    return full.size() == m_pictureSize ? full : m_picture;
}

void CGdViewerCtrl::ZoomFit() {
    m_zooming = Zooming::Fit;
    Place();
    SharpenWhenNeeded();
}

void CGdViewerCtrl::SetPreviewZoom() {
    m_zooming = Zooming::Preview;
    Place();
    SharpenWhenNeeded();
}

void CGdViewerCtrl::ZoomIn() {
    SetZoom(Placement().zoom * kZoomStep);
}

void CGdViewerCtrl::ZoomOut() {
    SetZoom(Placement().zoom / kZoomStep);
}

void CGdViewerCtrl::ZoomActualSize() {
    SetZoom(1.0);
}

void CGdViewerCtrl::SetZoom(double zoom) {
    // Placement must be read before the mode changes: in a fitted mode it gives the fitted centre,
    // while afterwards it would return the old m_placement.
    m_placement = ViewPlacement{zoom, Placement().centre};
    m_zooming = Zooming::Free;
    update();
    SharpenWhenNeeded();
}

void CGdViewerCtrl::ZoomMarkedArea() {
    if (m_marked.isEmpty()) return;
    m_zooming = Zooming::Free;
    m_placement = AreaPlacement(m_marked, size());
    update();
    SharpenWhenNeeded();
}

void CGdViewerCtrl::CopyToClipboard() {
    const QImage full = FullPicture();
    if (!full.isNull()) QGuiApplication::clipboard()->setImage(full);
}

void CGdViewerCtrl::CopyMarkedAreaToClipboard() {
    // The mark counts whole-picture pixels, so it is cut from the full picture; the shown one may
    // be smaller.
    if (m_marked.isEmpty())
        CopyToClipboard();
    else if (const QImage full = FullPicture(); !full.isNull())
        QGuiApplication::clipboard()->setImage(full.copy(m_marked));
}

void CGdViewerCtrl::MoveWindow(const QRect& rectangle) {
    setGeometry(rectangle);
    repaint();
}

void CGdViewerCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A larger view may show more pixels than were decoded.
    SharpenWhenNeeded();
}

QAction* CGdViewerCtrl::AddItem(QMenu* menu, const QString& text, bool checkable) {
    QAction* action = menu->addAction(text);
    action->setCheckable(checkable);
    return action;
}

void CGdViewerCtrl::BuildContextMenu() {
    // Allows a second call: the old menu goes with its submenus and groups, and the new check
    // marks are taken from the present settings.
    delete m_menu;
    m_menu = new QMenu(this);
    connect(AddItem(m_menu, QStringLiteral("Markierten Ausschnitt in Zwischenablage kopieren"), false),
            &QAction::triggered, this, &CGdViewerCtrl::CopyMarkedAreaToClipboard);
    m_menu->addSeparator();
    connect(AddItem(m_menu, QStringLiteral("Vergrössern"), false), &QAction::triggered, this,
            &CGdViewerCtrl::ZoomIn);
    connect(AddItem(m_menu, QStringLiteral("Verkleinern"), false), &QAction::triggered, this,
            &CGdViewerCtrl::ZoomOut);
    connect(AddItem(m_menu, QStringLiteral("Originalgrösse"), false), &QAction::triggered, this,
            &CGdViewerCtrl::ZoomActualSize);
    connect(AddItem(m_menu, QStringLiteral("Markierten Ausschnitt"), false), &QAction::triggered, this,
            &CGdViewerCtrl::ZoomMarkedArea);
    connect(AddItem(m_menu, QStringLiteral("Ganzes Bild"), false), &QAction::triggered, this,
            &CGdViewerCtrl::ZoomFit);
    m_menu->addSeparator();

    QMenu* mouse = m_menu->addMenu(QStringLiteral("Maus Modus"));
    // An action group is exclusive by default, so checking one mode unchecks the others. The
    // quality group below relies on the same.
    auto* mouseGroup = new QActionGroup(mouse);
    const std::pair<const char*, MouseMode> modes[] = {{"Ausgeschaltet", MouseMode::Off},
                                                       {"Verschieben", MouseMode::Pan},
                                                       {"Bereich markieren", MouseMode::MarkArea},
                                                       {"Bereich zoomen", MouseMode::ZoomArea}};
    for (const auto& [text, mode] : modes) {
        QAction* action = mouseGroup->addAction(AddItem(mouse, QString::fromUtf8(text), true));
        action->setChecked(mode == m_mouseMode);
        // The binding is copied into a capture of its own, as the loop variable is gone when the
        // action fires. triggered comes from the user's choice, not from setChecked.
        connect(action, &QAction::triggered, this, [this, mode = mode] { SetMouseMode(mode); });
    }

    QMenu* quality = m_menu->addMenu(QStringLiteral("Viewer Qualität"));
    auto* qualityGroup = new QActionGroup(quality);
    const std::pair<const char*, Quality> qualities[] = {{"Automatisch", Quality::Automatic},
                                                         {"Tief", Quality::Low},
                                                         {"Mittel", Quality::Medium},
                                                         {"Hoch", Quality::High}};
    for (const auto& [text, level] : qualities) {
        QAction* action = qualityGroup->addAction(AddItem(quality, QString::fromUtf8(text), true));
        action->setChecked(level == m_quality);
        connect(action, &QAction::triggered, this, [this, level = level] { SetQuality(level); });
    }

    QAction* magnifier = AddItem(m_menu, QStringLiteral("Lupe"), true);
    magnifier->setChecked(m_magnifier);
    // Connected after setChecked, so setting the initial state does not call SetMagnifier.
    connect(magnifier, &QAction::toggled, this, &CGdViewerCtrl::SetMagnifier);
}

void CGdViewerCtrl::SetMouseMode(MouseMode mode) {
    m_mouseMode = mode;
    // Ends a drag begun in the old mode, so releasing the button does not mark or zoom under the
    // new one.
    m_dragging = false;
}

void CGdViewerCtrl::SetQuality(Quality quality) {
    m_quality = quality;
    update();
}

void CGdViewerCtrl::SetMagnifier(bool on) {
    m_magnifier = on;
}

double CGdViewerCtrl::Zoom() const {
    return Placement().zoom;
}

QRectF CGdViewerCtrl::PictureRect() const {
    if (m_picture.isNull()) return {};
    // Uses the whole picture's size, not the decoded one, so the rectangle stays put when a
    // sharper picture arrives. The zv:: prefix is needed because this method hides the free
    // function.
    return zv::PictureRect(m_pictureSize, size(), Placement());
}

ViewPlacement CGdViewerCtrl::Placement() const {
    // Fitted placements follow the view's size as it is now.
    if (m_zooming == Zooming::Fit) return FitPlacement(m_pictureSize, size());
    if (m_zooming == Zooming::Preview) return PreviewPlacement(m_pictureSize, size());
    return m_placement;
}

// Only a free placement has a stored centre to reset, and its zoom is kept. The fitted modes are
// worked out anew at each call of Placement and need just the repaint.
void CGdViewerCtrl::Place() {
    if (m_zooming == Zooming::Free)
        m_placement.centre = QRectF(QPointF(0, 0), QSizeF(m_pictureSize)).center();
    update();
}

Qt::TransformationMode CGdViewerCtrl::ScalingFor(double zoom) const {
    switch (m_quality) {
        case Quality::Low:
            return Qt::FastTransformation;
        case Quality::Automatic:
            // Enlarged pixels stay sharp; reduced pictures are smoothed.
            return zoom > 1.0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        // Both are smoothed alike here; they differ only in paintEvent, where High reduces the
        // picture in a step of its own.
        case Quality::Medium:
        case Quality::High:
            break;
    }
    return Qt::SmoothTransformation;
}

void CGdViewerCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull()) {
        if (!m_problem.isEmpty()) {
            painter.setPen(palette().color(QPalette::BrightText));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_problem);
        }
        return;
    }
    const QRectF target = PictureRect();
    const ViewPlacement placement = Placement();
    const Qt::TransformationMode scaling = ScalingFor(placement.zoom);
    if (m_quality == Quality::High && placement.zoom < 1.0) {
        // Area-averaged reduction, better than the painter's bilinear sampling.
        painter.drawImage(target.topLeft(), m_picture.scaled(target.size().toSize(), Qt::IgnoreAspectRatio,
                                                             Qt::SmoothTransformation));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, scaling == Qt::SmoothTransformation);
        // Stretches whatever is decoded over the target, so a picture with too few pixels appears
        // coarse at the right size until the sharper one comes.
        painter.drawImage(target, m_picture);
    }
    // The running drag is drawn in view pixels as it stands. A finished mark is converted back
    // from picture pixels: x 200 at zoom 0.5 with the picture's left edge at 30 is drawn at 130.
    if (m_dragging && (m_mouseMode == MouseMode::MarkArea || m_mouseMode == MouseMode::ZoomArea)) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DashLine));
        painter.drawRect(QRect(m_dragStart, m_dragNow).normalized());
    } else if (!m_marked.isEmpty()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DashLine));
        painter.drawRect(QRectF(target.topLeft() + QPointF(m_marked.topLeft()) * placement.zoom,
                                QSizeF(m_marked.size()) * placement.zoom));
    }
    if (m_dragging && m_magnifier) PaintMagnifier(painter);
}

void CGdViewerCtrl::PaintMagnifier(QPainter& painter) const {
    const ViewPlacement placement = Placement();
    const QPointF centre = PicturePoint(m_dragNow, size(), placement);
    // Picture pixels that fit in the lens: at zoom 0.5 this is 160 / (0.5 * 2) = 160, which
    // normally take 80 view pixels and now fill 160. With a decoded scale of 0.5 the source is 80
    // decoded pixels wide.
    const double side = kMagnifierSide / (placement.zoom * kMagnification);
    // The decoded pixels may be fewer than the picture's.
    const double scale = DecodedScale();
    const QRectF source((centre - QPointF(side / 2, side / 2)) * scale, QSizeF(side, side) * scale);
    const QRect lens(m_dragNow - QPoint(kMagnifierSide / 2, kMagnifierSide / 2),
                     QSize(kMagnifierSide, kMagnifierSide));
    // Near an edge the source reaches past the picture, and this colour fills the part of the lens
    // without pixels.
    painter.fillRect(lens, palette().dark());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(lens, m_picture, source);
    painter.setPen(palette().highlight().color());
    painter.drawRect(lens);
}

void CGdViewerCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_picture.isNull()) return;
    // Set in every mode, even Off, because the magnifier is painted only during a drag. Without a
    // picture no drag starts.
    m_dragging = true;
    m_dragStart = m_dragNow = event->position().toPoint();
    update();
}

void CGdViewerCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) return;
    const QPoint now = event->position().toPoint();
    // An active magnifier takes the drag for itself, so panning, marking and area zoom rest
    // meanwhile.
    if (m_mouseMode == MouseMode::Pan && !m_magnifier) {
        const ViewPlacement placement = Placement();
        // The movement since the last event is turned into picture pixels: 50 to the right at zoom
        // 0.5 moves the centre 100 to the left. m_dragNow is updated only afterwards, as it is the
        // start of this step.
        m_placement =
            ViewPlacement{placement.zoom, placement.centre - QPointF(now - m_dragNow) / placement.zoom};
        // Panning a fitted picture keeps its zoom but frees it from the view's size.
        m_zooming = Zooming::Free;
    }
    m_dragNow = now;
    update();
}

void CGdViewerCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    m_dragging = false;
    // Must precede DraggedPictureArea, which reads the end point from this field.
    m_dragNow = event->position().toPoint();
    if (!m_magnifier && m_mouseMode == MouseMode::MarkArea) {
        // A drag wholly outside the picture gives an empty area and so removes the earlier mark.
        // Area zoom ignores an empty area instead.
        m_marked = DraggedPictureArea();
    } else if (!m_magnifier && m_mouseMode == MouseMode::ZoomArea) {
        const QRect area = DraggedPictureArea();
        if (!area.isEmpty()) {
            m_zooming = Zooming::Free;
            m_placement = AreaPlacement(area, size());
            SharpenWhenNeeded();
        }
    }
    update();
}

QRect CGdViewerCtrl::DraggedPictureArea() const {
    const QPointF a = PicturePoint(m_dragStart, size(), Placement());
    const QPointF b = PicturePoint(m_dragNow, size(), Placement());
    // A drag may run in any direction, hence normalized. Partly covered pixels are included: 10.4
    // to 20.2 becomes 10 to 21, 11 pixels wide. The part outside the picture is cut off.
    return QRectF(a, b).normalized().toAlignedRect().intersected(QRect(QPoint(0, 0), m_pictureSize));
}

void CGdViewerCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The menu exists only after BuildContextMenu. popup returns at once, and the chosen action
    // arrives later through its signal.
    if (m_menu) m_menu->popup(event->globalPos());
}

}  // namespace zv
