/*
 * Decodes a picture for the view, on a worker thread, no larger than the view shows it. Request
 * puts a request in a one-place queue, Run takes it and calls the decode function without the
 * lock, and the result waits in m_done until Take fetches it. m_mutex guards the request, the
 * result and the two flags, and m_changed announces their changes. DecodeForView works on its
 * arguments alone and shares nothing with the thread.
 */
#include "CPictureDecoder.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "CGdPictureImaging.h"
#include "ImageLimits.h"
#include "ViewGeometry.h"

namespace zv {
namespace {

// The zoom the view shows the picture at, in device pixels per picture pixel.
double ShownScale(QSize picture, const CDecodeRequest& request) {
    // Free zooming keeps this value; the two other modes replace it.
    double zoom = request.zoom;
    if (request.zooming == CDecodeRequest::Zooming::Fit) zoom = FitPlacement(picture, request.view).zoom;
    if (request.zooming == CDecodeRequest::Zooming::Preview)
        zoom = PreviewPlacement(picture, request.view).zoom;
    return zoom * std::max(request.devicePixelRatio, 0.1);
}

}  // namespace

CDecodedPicture DecodeForView(const CDecodeRequest& request) {
    CDecodedPicture result;
    result.ticket = request.ticket;
    result.turnsApplied = request.turns.size();
    try {
        CGdPictureImaging imaging;
        const int id = imaging.LoadFromFile(request.path);
        if (id == 0) return result;
        // Turned before the size is read, since a quarter turn swaps width and height and the fit
        // depends on them.
        for (int code : request.turns) imaging.RotateFlip(id, code);
        const QSize size(imaging.GetWidth(id), imaging.GetHeight(id));
        const double scale = ShownScale(size, request);
        if (scale < 1.0) {
            // Rounded up and held at one pixel or more: 4001 x 3 at scale 0.25 becomes 1001 x 1.
            const QSize shown(std::max(1, static_cast<int>(std::ceil(size.width() * scale))),
                              std::max(1, static_cast<int>(std::ceil(size.height() * scale))));
            if (imaging.Resize(id, shown.width(), shown.height(), 0) != ImagingStatus::Ok) {
                result.problem = TooLargeReason(request.path);
                return result;
            }
        }
        result.pixels = imaging.TakePixels(id);
        if (result.pixels.isNull())
            result.problem = TooLargeReason(request.path);
        else
            result.size = size;
    } catch (const std::exception&) {
        // Memory refused on the way: the view stays empty and says why when it can.
        result = CDecodedPicture{request.ticket, {}, {}, request.turns.size(), TooLargeReason(request.path)};
    }
    return result;
}

// m_worker is the last member declared, so the mutex, flags and slots exist before Run starts
// using them.
CPictureDecoder::CPictureDecoder(DecodeFunction decode, QObject* parent)
    : QObject(parent), m_decode(std::move(decode)), m_worker([this] { Run(); }) {}

CPictureDecoder::~CPictureDecoder() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    }
    m_changed.notify_all();
    // A decode already running is waited for, as Run looks at m_stop only between pictures.
    m_worker.join();
}

void CPictureDecoder::Request(CDecodeRequest request) {
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(request);
    }
    m_changed.notify_all();
}

std::optional<CDecodedPicture> CPictureDecoder::Take() {
    const std::lock_guard lock(m_mutex);
    std::optional<CDecodedPicture> done = std::move(m_done);
    // A moved-from optional still holds a value, so without the reset a second Take would return
    // an empty shell.
    m_done.reset();
    return done;
}

void CPictureDecoder::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_busy; });
}

void CPictureDecoder::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_waiting; });
        if (m_stop) return;
        const CDecodeRequest request = std::move(*m_waiting);
        m_waiting.reset();
        // Set under the same lock that empties m_waiting, so WaitUntilIdle cannot see a gap
        // between waiting and running.
        m_busy = true;
        lock.unlock();
        CDecodedPicture decoded = m_decode(request);
        lock.lock();
        m_busy = false;
        m_done = std::move(decoded);
        m_changed.notify_all();
        // Queued to the owner's thread; dropped with the decoder when it is gone by then.
        QMetaObject::invokeMethod(this, &CPictureDecoder::Finished, Qt::QueuedConnection);
    }
}

}  // namespace zv
