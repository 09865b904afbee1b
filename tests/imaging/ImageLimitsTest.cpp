/*
 * Tests the memory limit for decoding from both sides: a large honest scan must load and decode,
 * while a header claiming more than the limit must give no picture, together with a German reason
 * for the user.
 */
#include <gtest/gtest.h>

#include "CGdPictureImaging.h"
#include "ImageLimits.h"
#include "ImageTestSupport.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(ImageLimits, LargeScansAreReadAndForgedHeadersRefusedWithTheirReason) {
    const QString folder = test::MakeTempFolder("limits");
    // 6000 x 6000 at 32 bits: 144 MB decoded, past Qt's own default limit.
    QImage large(6000, 6000, QImage::Format_RGB32);
    large.fill(QColor(10, 200, 30));
    const QString png = folder + QStringLiteral("/scan.png");
    ASSERT_TRUE(large.save(png, "PNG", 0));
    // Frees the 144 MB before the same picture is decoded again from the file.
    large = QImage();
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(png);
    ASSERT_NE(id, 0);
    const QImage read = imaging.CreateGdiPlusBitmap(id);
    EXPECT_EQ(read.size(), QSize(6000, 6000));
    EXPECT_TRUE(TooLargeReason(png).isEmpty());

    const QString forged = test::WriteForgedHeader(folder);
    const int forgedId = imaging.LoadFromFile(forged);
    // The refusal may come from the load or only from decoding; either counts.
    EXPECT_TRUE(forgedId == 0 || imaging.CreateGdiPlusBitmap(forgedId).isNull());
    // Four bytes a pixel: 20000 x 20000 x 4 = 1,600,000,000 bytes, or 1525.9 MB of 1048576 bytes,
    // rounded to 1526.
    EXPECT_EQ(
        TooLargeReason(forged),
        QStringLiteral("Bild zu gross: 20000 × 20000 Bildpunkte brauchen 1526 MB Speicher, gelesen werden "
                       "Bilder bis 1024 MB"));
    EXPECT_EQ(DecodedBytes(QSize(5400, 3600), QImage::Format_RGBA64), 5400LL * 3600 * 8);
}

}  // namespace
}  // namespace zv
