// The viewer's start on an export of 100,000 pictures (5 keyword links each, a content tree of 1,000
// nodes): from the start of loading until the list shows its first row and the first picture is handed to
// the image view, against a plain loop reading the same file into simple structs. Prints
// "RATIO viewer_start <ours/reference>" and "PEAK_MB viewer_start <MB>"; fails when the two read different
// counts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <vector>

#include "BenchHome.h"
#include "BenchTiming.h"
#include "CMainFrame.h"
#include "CSettingsStore.h"
#include "CViewBildLst.h"
#include "CViewImage.h"
#include "PeakMemory.h"
#include "ViewerBenchExport.h"

using namespace zv;

namespace {

// The reference: the same file read with plain pointer arithmetic into simple structs.
struct PlainPicture {
    // Grouped by type, not in file order; the order of reading is set by ReadPlain alone.
    std::int32_t nr;
    QString number, dateText, place, description, file, title;
    std::int16_t rotation, flip, medium;
    std::int32_t width, height, date, time;
};
struct PlainData {
    std::vector<PlainPicture> pictures;
    std::vector<std::pair<std::int32_t, QString>> keywords;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    std::vector<std::pair<std::int32_t, QString>> nodes;
};

// A cursor over bytes it does not own: the array must outlive the reader and stay unchanged. Both
// methods compare the bytes left with the bytes wanted before they move on, and end the program
// with code 3 when the data is too short, so a truncated file cannot yield a time.
class PlainReader {
  public:
    explicit PlainReader(const QByteArray& bytes) : m_p(bytes.constData()), m_end(m_p + bytes.size()) {}
    template <class T>
    T Number() {
        T value{};
        if (m_end - m_p < static_cast<std::ptrdiff_t>(sizeof(T))) std::exit(3);
        // Copied rather than read through a cast pointer, because numbers follow texts of any
        // length and may lie at unaligned addresses. The bytes are taken in the machine's own
        // order.
        std::memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return value;
    }
    QString Text() {
        const auto length = Number<std::int16_t>();
        // A length of zero or less means an empty text with no bytes after it. A length of 3 is
        // followed by three UTF-8 bytes, so the cursor moves five bytes in all.
        if (length < 1) return {};
        if (m_end - m_p < length) std::exit(3);
        QString text = QString::fromUtf8(m_p, length);
        m_p += length;
        return text;
    }

  private:
    const char* m_p;
    const char* m_end;
};

// Every read moves the cursor, so the calls must follow the file's order and widths exactly; one
// int16 read as int32 would shift everything after it. Values that are not kept still have to be
// read.
PlainData ReadPlain(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::exit(3);
    const QByteArray bytes = file.readAll();
    PlainReader in(bytes);
    PlainData data;
    in.Number<std::int32_t>();  // kind and version
    in.Number<std::int16_t>();
    in.Text();
    data.pictures.resize(static_cast<std::size_t>(in.Number<std::int32_t>()));
    for (PlainPicture& p : data.pictures) {
        p.nr = in.Number<std::int32_t>();
        p.number = in.Text();
        p.dateText = in.Text();
        p.place = in.Text();
        p.description = in.Text();
        p.file = in.Text();
        p.rotation = in.Number<std::int16_t>();
        p.flip = in.Number<std::int16_t>();
        p.width = in.Number<std::int32_t>();
        p.height = in.Number<std::int32_t>();
        p.medium = in.Number<std::int16_t>();
        p.title = in.Text();
        p.date = in.Number<std::int32_t>();
        p.time = in.Number<std::int32_t>();
    }
    in.Text();
    data.keywords.resize(static_cast<std::size_t>(in.Number<std::int32_t>()));
    for (auto& [nr, name] : data.keywords) {
        nr = in.Number<std::int32_t>();
        name = in.Text();
    }
    data.links.resize(static_cast<std::size_t>(in.Number<std::int32_t>()));
    for (auto& [picture, keyword] : data.links) {
        picture = in.Number<std::int32_t>();
        keyword = in.Number<std::int32_t>();
    }
    // Two sections this export leaves empty. Only their counts are read here, so a count other
    // than zero would leave records the loop cannot step over, and the program ends instead.
    for (int empty = 0; empty < 2; ++empty)
        if (in.Number<std::int32_t>() != 0) std::exit(3);
    data.nodes.resize(static_cast<std::size_t>(in.Number<std::int32_t>()));
    for (auto& [nr, name] : data.nodes) {
        nr = in.Number<std::int32_t>();
        // Four numbers, 14 bytes together, lie between a node's number and its name; they are read
        // only to reach the name.
        in.Number<std::int32_t>();
        in.Number<std::int16_t>();
        in.Number<std::int32_t>();
        in.Number<std::int32_t>();
        name = in.Text();
    }
    return data;
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    QApplication application(argc, argv);
    const QString folder = home.FilePath(QStringLiteral("export"));
    QDir().mkpath(folder);
    bench::WriteViewerBenchExport(folder);
    CSettingsStore store(QStringLiteral("ZvView"));

    // Reset after the export is written, so that the memory used for writing it does not count as
    // the viewer's.
    bench::ResetPeak();
    // Declared outside the timed call, so that tearing the window down is not measured, and after
    // application and store, so that it is destroyed before them.
    std::unique_ptr<viewer::CMainFrame> frame;
    const double ours = bench::TimeMs([&] { frame = std::make_unique<viewer::CMainFrame>(store, folder); });
    // Taken before the plain reading, whose own copy of the records would otherwise raise the
    // peak.
    const double peak = bench::PeakMb();
    PlainData plain;
    const double reference =
        bench::TimeMs([&] { plain = ReadPlain(QDir(folder).filePath(QStringLiteral("bildcd.dat"))); });

    const int rows = frame->ListView()->Model().rowCount();
    // No event loop runs between the constructor and this check, so the rows, the links, the tree
    // and the first picture's path must all be in place when the constructor returns. This is what
    // makes its duration the start time.
    if (rows != static_cast<int>(plain.pictures.size()) ||
        frame->Data().GetLinks().GetCount() != static_cast<int>(plain.links.size()) ||
        frame->Data().GetContents().GetCount() != static_cast<int>(plain.nodes.size()) ||
        frame->ImageView()->LastPath() != QDir(folder).filePath(QStringLiteral("pics/img_1.jpg"))) {
        std::fprintf(stderr, "viewer and reference differ: %d rows, %zu pictures\n", rows,
                     plain.pictures.size());
        return 1;
    }
    std::printf("viewer start %.0f ms, plain reading %.0f ms\n", ours, reference);
    std::printf("RATIO viewer_start %.2f\n", ours / reference);
    std::printf("PEAK_MB viewer_start %.0f\n", peak);
    return 0;
}
