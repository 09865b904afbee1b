/*
 * Sharpens images by pushing each colour value away from an average of its surroundings. Both
 * public functions first convert to a 32-bit format, so that pixels can be read as QRgb, and limit
 * their results with Clamp255. Sharpened compares with the eight direct neighbours and reads from
 * an untouched source. UnsharpMasked takes the colour channels one by one, blurs a float copy of
 * each with a Gaussian kernel in two passes and applies the difference.
 */
#include "Sharpening.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv {
namespace {

// Rounds before limiting: 109.5 becomes 110, 260 becomes 255 and -3 becomes 0.
int Clamp255(double value) {
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

// ARGB32 is not premultiplied, so colours can change without regard to alpha. The result may
// therefore have another format than the image passed in.
QImage Working(const QImage& image) {
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// One pass of a normalised 1-D kernel along rows (horizontal) or columns, on channel planes.
void BlurPass(std::vector<float>& plane, int width, int height, const std::vector<float>& kernel,
              bool horizontal) {
    // The kernel length must be odd, so that it has a middle weight.
    const int half = int(kernel.size() / 2);
    // Results collect here first; written straight into the plane, they would feed into the sums
    // of the following pixels.
    std::vector<float> line(size_t(horizontal ? width : height));
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? plane[size_t(l) * size_t(width) + size_t(i)]
                              : plane[size_t(i) * size_t(width) + size_t(l)];
        };
        for (int i = 0; i < length; ++i) {
            float sum = 0;
            // Clamping repeats the edge value: at i = 0 with half = 2 the positions read are 0, 0,
            // 0, 1, 2.
            for (int k = 0; k < int(kernel.size()); ++k)
                sum += kernel[size_t(k)] * at(std::clamp(i + k - half, 0, length - 1));
            line[size_t(i)] = sum;
        }
        for (int i = 0; i < length; ++i) at(i) = line[size_t(i)];
    }
}

// For half = 1 sigma is 0.5 and the raw weights are about 0.135, 1, 0.135; divided by their total
// of 1.271 they become 0.107, 0.787, 0.107.
std::vector<float> GaussianKernel(int half) {
    const double sigma = std::max(0.5, half / 2.0);
    std::vector<float> kernel(size_t(2 * half + 1));
    double total = 0;
    for (size_t index = 0; index < kernel.size(); ++index) {
        const int k = int(index) - half;
        total += kernel[index] = float(std::exp(-k * k / (2 * sigma * sigma)));
    }
    // With weights that add up to 1, even areas keep their brightness.
    for (float& value : kernel) value = float(value / total);
    return kernel;
}

}  // namespace

QImage Sharpened(const QImage& image, double strength) {
    if (image.isNull()) return image;
    const QImage source = Working(image);
    // Shares the pixels only until the first scanLine call detaches result, so source keeps the
    // old values for the neighbour sums.
    QImage result = source;
    const int w = source.width();
    const int h = source.height();
    for (int y = 0; y < h; ++y) {
        // The first and last rows stand in for their missing neighbours, as the edge columns do in
        // xs.
        const QRgb* rows[3] = {reinterpret_cast<const QRgb*>(source.constScanLine(std::max(y - 1, 0))),
                               reinterpret_cast<const QRgb*>(source.constScanLine(y)),
                               reinterpret_cast<const QRgb*>(source.constScanLine(std::min(y + 1, h - 1)))};
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int xs[3] = {std::max(x - 1, 0), x, std::min(x + 1, w - 1)};
            int sum[3] = {0, 0, 0};
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    if (r == 1 && c == 1) continue;
                    const QRgb p = rows[r][xs[c]];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            }
            const QRgb p = rows[1][x];
            const int centre[3] = {qRed(p), qGreen(p), qBlue(p)};
            int channel[3];
            // A centre of 100 among neighbours averaging 90 becomes 110 at strength 1 and 120 at
            // strength 2.
            for (int i = 0; i < 3; ++i)
                channel[i] = Clamp255(centre[i] + strength * (centre[i] - sum[i] / 8.0));
            out[x] = qRgba(channel[0], channel[1], channel[2], qAlpha(p));
        }
    }
    return result;
}

QImage UnsharpMasked(const QImage& image, int radius, double amount, int threshold) {
    if (image.isNull() || radius < 1) return image;
    QImage result = Working(image);
    const int w = result.width();
    const int h = result.height();
    const std::vector<float> kernel = GaussianKernel(radius);
    // Bit positions of red, green and blue in a QRgb; alpha at 24 is left out and so stays as it
    // is.
    for (int shift : {16, 8, 0}) {
        std::vector<float> plane(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(result.constScanLine(y));
            for (int x = 0; x < w; ++x) plane[size_t(y) * w + x] = float((row[x] >> shift) & 0xFF);
        }
        // A Gaussian blur splits into a row pass and a column pass, which costs 2 * (2 * radius +
        // 1) products per pixel instead of the square of that width.
        BlurPass(plane, w, h, kernel, true);
        BlurPass(plane, w, h, kernel, false);
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const int value = int((row[x] >> shift) & 0xFF);
                const double difference = value - double(plane[size_t(y) * size_t(w) + size_t(x)]);
                // With value 100, blurred 90 and amount 0.5, a threshold of 10 or less gives 105,
                // while 11 leaves 100.
                if (std::abs(difference) < threshold) continue;
                const QRgb changed = QRgb(Clamp255(value + amount * difference)) << shift;
                // Replaces this channel's byte alone, so the channels still to come are read
                // unchanged from the same image.
                row[x] = (row[x] & ~(QRgb(0xFF) << shift)) | changed;
            }
        }
    }
    return result;
}

}  // namespace zv
