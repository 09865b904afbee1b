/*
 * Turns a ViewerExport into the bytes of a viewer data file and puts such bytes, or small JPEGs,
 * on disk. Bytes and LinksSectionOffset each run WriteAll into a fresh in-memory Writer, so both
 * describe the same layout as long as the fields do not change between the calls. WriteTo stores
 * whatever bytes it is handed, which is how a test gets a cut file onto the disk. A failed write
 * throws, so a test does not go on with half a fixture.
 */
#include "ViewerExport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <stdexcept>

#include "CDataBild.h"
#include "CDataContent.h"
#include "CDataLnkBildStichwort.h"
#include "CDataMedium.h"
#include "CDataMisc.h"
#include "CDataStichwort.h"
#include "CFileZv.h"

namespace zv::viewer::fixture {

namespace {

// The members are built in the order they stand: buffer keeps the address of bytes and file that
// of buffer, so reordering them would hand out addresses of members not yet built.
struct Writer {
    QByteArray bytes;
    QBuffer buffer{&bytes};
    CFileZv file{&buffer};
    qint64 linksOffset = 0;

    Writer() { buffer.open(QIODevice::WriteOnly); }
};

// The order of the sections is the file format, and a list section starts with its count as 32
// bits.
void WriteAll(const ViewerExport& data, Writer& w) {
    w.file.WriteHeader(data.kind, data.version);
    CDataMisc misc;
    misc.SetMode(data.mode);
    misc.SetFolder(data.thumbFolder);
    misc.Write(w.file);
    w.file.WriteInt32(static_cast<std::int32_t>(data.pictures.size()));
    for (const auto& p : data.pictures) {
        CDataBild record;
        record.SetNr(p.nr);
        record.SetNummer(p.number);
        record.SetDatum(p.dateNote);
        record.SetPlace(p.place);
        record.SetDescription(p.description);
        record.SetPictureFile(p.file);
        record.SetRotate(p.rotation);
        record.SetFlip(p.flip);
        record.SetWidth(p.width);
        record.SetHeight(p.height);
        record.SetMedium(p.medium);
        record.SetTitle(p.title);
        record.SetDate(p.date);
        record.SetTime(p.time);
        record.Write(w.file);
    }
    CDataInfoText info;
    info.SetText(data.infoText);
    info.Write(w.file);
    w.file.WriteInt32(static_cast<std::int32_t>(data.keywords.size()));
    for (const auto& [nr, name] : data.keywords) {
        CDataStichwort record;
        record.SetNr(nr);
        record.SetName(name);
        record.Write(w.file);
    }
    // Taken before the count is written, so the offset points at the count and not at the first
    // link.
    w.linksOffset = w.file.GetPosition();
    w.file.WriteInt32(static_cast<std::int32_t>(data.links.size()));
    for (const auto& [picture, keyword] : data.links) {
        CDataLnkBildStichwort record;
        record.SetBildNr(picture);
        record.SetStichwortNr(keyword);
        record.Write(w.file);
    }
    w.file.WriteInt32(static_cast<std::int32_t>(data.aliases.size()));
    for (const auto& [nr, name] : data.aliases) {
        CDataAlias record;
        record.SetNr(nr);
        record.SetName(name);
        record.Write(w.file);
    }
    w.file.WriteInt32(static_cast<std::int32_t>(data.aliasLinks.size()));
    for (const auto& [keyword, alias] : data.aliasLinks) {
        CDataLnkStichwortAlias record;
        record.SetStichwortNr(keyword);
        record.SetAliasNr(alias);
        record.Write(w.file);
    }
    w.file.WriteInt32(static_cast<std::int32_t>(data.nodes.size()));
    for (const auto& n : data.nodes) {
        CDataContent record;
        record.SetNr(n.nr);
        record.SetStichwortNr(n.keyword);
        record.SetLevel(n.level);
        // Nesting rests on the level and the order of the nodes; the parent is written as 0
        // throughout.
        record.SetParentNr(0);
        record.SetSortId(n.sortId);
        record.SetName(n.name);
        record.Write(w.file);
    }
    w.file.WriteInt32(static_cast<std::int32_t>(data.media.size()));
    for (const auto& m : data.media) {
        CDataMedium record;
        record.SetNr(m.nr);
        record.SetPath(m.path);
        record.Write(w.file);
    }
    if (w.file.WriteFailed()) throw std::runtime_error("fixture not written");
}

}  // namespace

QByteArray ViewerExport::Bytes() const {
    Writer w;
    WriteAll(*this, w);
    return w.bytes;
}

qint64 ViewerExport::LinksSectionOffset() const {
    Writer w;
    WriteAll(*this, w);
    return w.linksOffset;
}

void ViewerExport::WriteTo(const QString& folder, const QByteArray& bytes) const {
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QStringLiteral("bildcd.dat")));
    // Opening with WriteOnly alone empties an earlier file, so a shorter export leaves no old tail
    // behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("fixture not written");
}

void WriteJpeg(const QString& path, int width, int height, unsigned rgb) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    // The format is given by name, so it does not depend on the suffix of path.
    if (!image.save(path, "JPEG")) throw std::runtime_error("picture not written");
}

}  // namespace zv::viewer::fixture
