#pragma once
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zv {

// What the picture view wants decoded: a file, the turns shown, and how large the picture is shown.
struct CDecodeRequest {
    enum class Zooming { Fit, Preview, Free };
    quint64 ticket = 0;
    QString path;
    // Rotation codes in the order they were asked for, applied after decoding.
    std::vector<int> turns;
    QSize view;
    Zooming zooming = Zooming::Fit;
    // The zoom when zooming freely.
    double zoom = 1.0;
    double devicePixelRatio = 1.0;
};

// The picture for a request: never more pixels than the view shows at its zoom, the whole picture's
// size (after the turns) beside it.
struct CDecodedPicture {
    quint64 ticket = 0;
    QImage pixels;
    // Invalid when the file cannot be read.
    QSize size;
    size_t turnsApplied = 0;
    // Why nothing could be decoded, when the user can be told (a picture too large); empty otherwise.
    QString problem;
};

// Decodes for the size shown: a JPEG at its reduced scale, the whole picture only when the zoom asks for it.
CDecodedPicture DecodeForView(const CDecodeRequest& request);

// Decodes off the window's thread, one picture at a time. A request replaces the one still waiting, so
// stepping quickly through pictures decodes the last one and never lets work pile up. Finished says
// that a result can be taken (on the thread that owns the decoder).
class CPictureDecoder : public QObject {
    Q_OBJECT
  public:
    using DecodeFunction = std::function<CDecodedPicture(const CDecodeRequest&)>;
    explicit CPictureDecoder(DecodeFunction decode = DecodeForView, QObject* parent = nullptr);
    ~CPictureDecoder() override;
    CPictureDecoder(const CPictureDecoder&) = delete;
    CPictureDecoder& operator=(const CPictureDecoder&) = delete;

    void Request(CDecodeRequest request);
    // The latest finished result not yet taken.
    std::optional<CDecodedPicture> Take();
    // Blocks until nothing waits or runs.
    void WaitUntilIdle();

  signals:
    void Finished();

  private:
    void Run();

    const DecodeFunction m_decode;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<CDecodeRequest> m_waiting;
    std::optional<CDecodedPicture> m_done;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_worker;
};

}  // namespace zv
