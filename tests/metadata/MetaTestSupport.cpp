/*
 * Turns bytes in memory into tags, EXIF and IPTC values for the metadata tests, and offers
 * exiftool as a second opinion on files written to disk. ExifOf and IptcOf both go through TagsOf,
 * so all three see the same parse. Each call starts with a fresh holder, so nothing carries over
 * between inputs.
 */
#include "MetaTestSupport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include "CMetaByteSource.h"
#include "T_ODate.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv::test {

CMetaTags TagsOf(const QByteArray& bytes) {
    CMetaTags tags;
    tags.Read(CMemorySource(bytes));
    return tags;
}

CImgExif ExifOf(const QByteArray& bytes) {
    CImgExif exif;
    exif.ReadFromTags(TagsOf(bytes));
    return exif;
}

std::int32_t DayNumber(int year, int month, int day) {
    T_ODate date;
    // Month and day are narrowed to 16 bits, as Set expects.
    date.Set(year, static_cast<std::int16_t>(month), static_cast<std::int16_t>(day));
    return date.GetDayNumber();
}

CImgIptc IptcOf(const QByteArray& bytes) {
    CImgIptc iptc;
    iptc.ReadFromTags(TagsOf(bytes));
    return iptc;
}

QString WriteTestFile(const QString& name, const QByteArray& bytes) {
    const QString path = TestHome() + u'/' + name;
    WriteFile(path, bytes);
    return path;
}

QJsonObject ExifTool(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("exiftool"), {QStringLiteral("-j"), QStringLiteral("-n"), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "exiftool failed on " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    // With -j exiftool prints an array with one object for each file, and only one path was given.
    const QJsonArray files = QJsonDocument::fromJson(process.readAllStandardOutput()).array();
    return files.isEmpty() ? QJsonObject() : files.first().toObject();
}

}  // namespace zv::test
