/*
 * Streams XML files from a folder into a zip archive that minizip writes through callbacks into a
 * CWholeFile. WriteWebDataZip opens that file first, hands its address to minizip in the callback
 * table, then lets AddEntry copy one input after the other. Closing the zip writes the central
 * directory, so it has to come before Commit. Every early return skips Commit, and an earlier
 * archive stays as it was.
 */
#include "WebDataZip.h"

#include <minizip/zip.h>

#include <QDateTime>
#include <QFile>
#include <memory>

#include "CWholeFile.h"

namespace zv {

// The leading "/" does double duty: it is part of the entry name and also the separator when the
// name is appended to the folder, so "/tmp/x" gives "/tmp/x/Tbl_User.xml".
const char* const kWebZipEntryNames[kWebZipEntries] = {
    "/Tbl_User.xml",
    "/Tbl_Stichwort.xml",
    "/Tbl_Object.xml",
    "/Tbl_LnkUserBild.xml",
    "/Tbl_LnkStichwortAlias.xml",
    "/Tbl_LnkBildStichwort.xml",
    "/Tbl_Content.xml",
    "/Tbl_Bild.xml",
    "/Tbl_Alias.xml",
};

namespace {

constexpr qint64 kChunkBytes = qint64{256} * 1024;

// minizip writes through these into the whole-or-nothing file.
voidpf OpenDevice(voidpf opaque, const void* /*name*/, int /*mode*/) {
    // The opaque pointer is the CWholeFile from the callback table; returned here, it reaches the
    // other callbacks as their stream.
    return opaque;
}

uLong ReadDevice(voidpf /*opaque*/, voidpf /*stream*/, void* /*buffer*/, uLong /*size*/) {
    return 0;
}

uLong WriteDevice(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
    const qint64 written =
        static_cast<CWholeFile*>(stream)->write(static_cast<const char*>(buffer), static_cast<qint64>(size));
    // A failed write gives -1, which would turn into a huge unsigned count. As 0 it is a short
    // count, and minizip reports an error.
    return written < 0 ? 0 : static_cast<uLong>(written);
}

ZPOS64_T TellDevice(voidpf /*opaque*/, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<CWholeFile*>(stream)->pos());
}

// minizip goes back to an entry's local header to fill in checksum and sizes once the data is
// written, so the file must be seekable.
long SeekDevice(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
    auto* file = static_cast<CWholeFile*>(stream);
    qint64 target = static_cast<qint64>(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) target += file->pos();
    if (origin == ZLIB_FILEFUNC_SEEK_END) target += file->size();
    return file->seek(target) ? 0 : -1;
}

int CloseDevice(voidpf /*opaque*/, voidpf /*stream*/) {
    // Leaves the file open: WriteWebDataZip owns it and still has to commit it after zipClose.
    return 0;
}

int DeviceError(voidpf /*opaque*/, voidpf /*stream*/) {
    return 0;
}

zip_fileinfo EntryInfo() {
    // The clock is read once, so that time and date belong together even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    zip_fileinfo info{};
    info.tmz_date.tm_sec = static_cast<uInt>(now.time().second());
    info.tmz_date.tm_min = static_cast<uInt>(now.time().minute());
    info.tmz_date.tm_hour = static_cast<uInt>(now.time().hour());
    info.tmz_date.tm_mday = static_cast<uInt>(now.date().day());
    // minizip counts months from 0, Qt from 1: December is 12 here and becomes 11.
    info.tmz_date.tm_mon = static_cast<uInt>(now.date().month() - 1);
    info.tmz_date.tm_year = static_cast<uInt>(now.date().year());
    return info;
}

// Adds one file under entry; false with the reason.
bool AddEntry(zipFile zip, const char* entry, const QString& source, QString* reason) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        *reason = input.errorString();
        return false;
    }
    const zip_fileinfo info = EntryInfo();
    // Must be known before the entry is opened: from 4294967295 bytes on, the sizes no longer fit
    // the 32-bit fields of a plain zip header.
    const int zip64 = input.size() >= 0xffffffffLL ? 1 : 0;
    if (zipOpenNewFileInZip64(zip, entry, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, zip64) != ZIP_OK) {
        *reason = QStringLiteral("zip");
        return false;
    }
    bool written = true;
    while (written && !input.atEnd()) {
        const QByteArray chunk = input.read(kChunkBytes);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError) {
            *reason = input.errorString();
            written = false;
        } else if (!chunk.isEmpty() && zipWriteInFileInZip(zip, chunk.constData(),
                                                           static_cast<unsigned>(chunk.size())) != ZIP_OK) {
            *reason = QStringLiteral("zip");
            written = false;
        }
    }
    // The close stands first in the condition so that the entry is also closed after a failed
    // chunk.
    return zipCloseFileInZip(zip) == ZIP_OK && written;
}

}  // namespace

bool WriteWebDataZip(const QString& xmlFolder, const QString& zipPath, QString* error) {
    CWholeFile file(zipPath, CWholeFile::Access::OwnerOnly);
    if (!file.Open()) {
        if (error) *error = QStringLiteral("%1: %2").arg(zipPath, file.ErrorString());
        return false;
    }
    zlib_filefunc64_def device{&OpenDevice, &ReadDevice,  &WriteDevice, &TellDevice,
                               &SeekDevice, &CloseDevice, &DeviceError, &file};
    zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &device);
    if (zip == nullptr) {
        if (error) *error = QStringLiteral("%1: zip").arg(zipPath);
        return false;
    }
    for (const char* entry : kWebZipEntryNames) {
        // The entry's name without its "/" is the file's.
        const QString source = xmlFolder + QLatin1String(entry);
        QString reason;
        if (!AddEntry(zip, entry, source, &reason)) {
            // Only releases minizip's handle; its result no longer matters, as the file is not
            // committed.
            zipClose(zip, nullptr);
            if (error) *error = QStringLiteral("%1: %2").arg(source, reason);
            return false;
        }
    }
    if (zipClose(zip, nullptr) != ZIP_OK) {
        if (error) *error = QStringLiteral("%1: zip").arg(zipPath);
        return false;
    }
    if (!file.Commit()) {
        if (error) *error = QStringLiteral("%1: %2").arg(zipPath, file.ErrorString());
        return false;
    }
    return true;
}

}  // namespace zv
