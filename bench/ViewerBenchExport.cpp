/*
 * Builds a synthetic viewer export: one binary data file and one small JPEG. The records go out
 * one after another through a single CFileZv: header, settings, pictures, info text, keywords,
 * links, then the content tree. The values are worked out from the loop counters, so each run
 * writes the same export. A failure ends the process with exit code 2.
 */
#include "ViewerBenchExport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdlib>

#include "CDataBild.h"
#include "CDataContent.h"
#include "CDataLnkBildStichwort.h"
#include "CDataMedium.h"
#include "CDataMisc.h"
#include "CDataStichwort.h"
#include "CFileZv.h"

namespace zv::bench {

void WriteViewerBenchExport(const QString& folder) {
    QFile device(QDir(folder).filePath(QStringLiteral("bildcd.dat")));
    if (!device.open(QIODevice::WriteOnly)) std::exit(2);
    CFileZv file(&device);
    file.WriteHeader(1, 3);
    CDataMisc misc;
    misc.SetMode(0);
    misc.Write(file);
    // The number of records goes before the records, here and for the keywords, links and nodes,
    // so each count must match its loop.
    file.WriteInt32(kViewerPictures);
    CDataBild picture;
    for (int i = 0; i < kViewerPictures; ++i) {
        // One picture object serves all records, so each field that varies must be set anew on
        // each turn.
        picture.SetNr(i + 1);
        picture.SetNummer(QStringLiteral("ZV-%1").arg(i + 1, 6, 10, QLatin1Char('0')));
        picture.SetDatum(QStringLiteral("Sommer"));
        // Places repeat after 500 pictures, so many pictures share one.
        picture.SetPlace(QStringLiteral("Ort %1").arg(i % 500));
        picture.SetDescription(QStringLiteral("Beschreibung des Bildes %1 mit etwas Text").arg(i));
        picture.SetPictureFile(QStringLiteral("img_%1.jpg").arg(i + 1));
        picture.SetWidth(4000);
        picture.SetHeight(3000);
        picture.SetTitle(QStringLiteral("Titel %1").arg(i));
        picture.SetDate(40000 + i % 3000);
        picture.SetTime(i % 86400);
        picture.Write(file);
    }
    CDataInfoText info;
    info.SetText(QStringLiteral("Bench"));
    info.Write(file);
    file.WriteInt32(kViewerKeywords);
    for (int k = 1; k <= kViewerKeywords; ++k) {
        CDataStichwort keyword;
        keyword.SetNr(k);
        keyword.SetName(QStringLiteral("STICHWORT %1").arg(k));
        keyword.Write(file);
    }
    file.WriteInt32(kViewerPictures * kViewerLinksPerPicture);
    for (int i = 0; i < kViewerPictures; ++i) {
        for (int l = 0; l < kViewerLinksPerPicture; ++l) {
            CDataLnkBildStichwort link;
            link.SetBildNr(i + 1);
            // The step of 131 gives a picture five different keywords, with 2,000 keywords as with
            // 200. For i = 1 and 2,000 keywords they are 8, 139, 270, 401 and 532.
            link.SetStichwortNr(1 + (i * 7 + l * 131) % kViewerKeywords);
            link.Write(file);
        }
    }
    file.WriteInt32(0);
    file.WriteInt32(0);
    file.WriteInt32(kViewerNodes);
    for (int n = 0; n < kViewerNodes; ++n) {
        CDataContent node;
        node.SetNr(n + 1);
        node.SetStichwortNr(1 + n % kViewerKeywords);
        // Levels run 1, 2, 3, 1, ..., so each node of level 1 is followed by one of level 2 and
        // one of level 3.
        node.SetLevel(static_cast<std::int16_t>(1 + n % 3));
        node.SetSortId(n + 1);
        node.SetName(QStringLiteral("Knoten %1").arg(n));
        node.Write(file);
    }
    file.WriteInt32(0);
    // The single check for all the writes above.
    if (file.WriteFailed()) std::exit(2);
    QDir(folder).mkpath(QStringLiteral("pics"));
    QImage first(400, 300, QImage::Format_RGB32);
    first.fill(Qt::darkCyan);
    // The name must match the file name set in the first picture record. QImage::save makes no
    // folders, hence the mkpath before it.
    if (!first.save(QDir(folder).filePath(QStringLiteral("pics/img_1.jpg")), "JPEG")) std::exit(2);
}

}  // namespace zv::bench
