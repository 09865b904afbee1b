#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <cstdint>

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CMetaTags.h"

namespace zv::test {

// The tags, EXIF and IPTC values of a file's bytes, read as the imaging adapter reads them.
CMetaTags TagsOf(const QByteArray& bytes);
CImgExif ExifOf(const QByteArray& bytes);
CImgIptc IptcOf(const QByteArray& bytes);
// Writes bytes into the test's HOME under name; the path.
QString WriteTestFile(const QString& name, const QByteArray& bytes);
// What exiftool reads from the file (numbers unconverted: -n), or an empty object with a test failure.
QJsonObject ExifTool(const QString& path);
// The archive's day number of a calendar date.
std::int32_t DayNumber(int year, int month, int day);

}  // namespace zv::test
