/*
 * Renames the image files of one folder in two passes. The first lists the folder once, sets XMP
 * sidecars aside by stem and puts each image into a sorted list with its name and a time. The
 * second walks that list in order, builds each new name from the prefix and either a running
 * number or the old stem, and renames without replacing. After an image is renamed, its sidecars
 * are claimed and follow it. Failures are gathered as text and do not stop the run.
 */
#include "COpRenameFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <cerrno>
#include <cstdio>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTime>
#include <vector>

#include "CFileRenameNode.h"
#include "CGdPictureImaging.h"
#include "CMetaTags.h"
#include "COpBildNr.h"
#include "T_OSrtList.h"

namespace zv {

namespace {

constexpr int kCaptureTimeTag = 36867;

// Cuts at the last point, so "IMG_1.CR2.xmp" gives "IMG_1.CR2"; together with ExtensionOf, which
// keeps the point, it gives back the whole name.
QString StemOf(const QString& name) {
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? name : name.left(point);
}

QString ExtensionOf(const QString& name) {
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : name.mid(point);
}

bool IsSidecar(const QString& name) {
    return CGdPictureImaging::GetFormatFromFileName(name) == ImageFormat::kXmp;
}

// The sidecars of the folder by the stem they belong to: "IMG_1.xmp" to "IMG_1", "IMG_1.CR2.xmp" to
// "IMG_1.CR2" (matched against the image's stem and its whole name).
class CSidecars {
  public:
    void Add(const QString& name) { m_byStem[StemOf(name)].push_back(name); }
    // Takes the sidecars of an image: each goes with the first image that claims it.
    std::vector<QString> Take(const QString& stemOrName) {
        const auto found = m_byStem.find(stemOrName);
        if (found == m_byStem.end()) return {};
        // Moved out first, because erasing the entry destroys the vector.
        std::vector<QString> names = std::move(found.value());
        m_byStem.erase(found);
        return names;
    }

  private:
    QHash<QString, std::vector<QString>> m_byStem;
};

// The caller guarantees that the text reaches from + count. The flag is only ever cleared, so one
// flag can collect the outcome of several calls.
int DigitsAt(const QString& text, int from, int count, bool* ok) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) *ok = false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

std::optional<int> COpRenameFiles::ParseFirstNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    // Eight characters hold the maximum and keep toInt from overflowing: "99999999" passes here
    // and is refused by the range check below. Leading zeros count towards the length.
    if (trimmed.isEmpty() || trimmed.size() > 8) return std::nullopt;
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int number = trimmed.toInt();
    if (number > kMaxFirstNumber) return std::nullopt;
    return number;
}

bool COpRenameFiles::IsPrefixAllowed(const QString& prefix) {
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QLatin1Char('\\')) ||
        prefix.contains(QLatin1String("..")))
        return false;
    for (const QChar c : prefix)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

std::optional<std::int64_t> COpRenameFiles::ParseCaptureTime(const QString& text) {
    if (text.size() < 19) return std::nullopt;
    bool ok = true;
    const int year = DigitsAt(text, 0, 4, &ok);
    const int month = DigitsAt(text, 5, 2, &ok);
    const int day = DigitsAt(text, 8, 2, &ok);
    const int hour = DigitsAt(text, 11, 2, &ok);
    const int minute = DigitsAt(text, 14, 2, &ok);
    const int second = DigitsAt(text, 17, 2, &ok);
    // "0000:00:00 00:00:00" ends here with year 0, blanks with the flag cleared.
    if (!ok || year < 1900) return std::nullopt;
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // Seconds since the epoch put capture times on the same scale as the last change, so files
    // with and without one sort together.
    const QDateTime local(date, time, Qt::LocalTime);
    if (!local.isValid()) return std::nullopt;
    return local.toSecsSinceEpoch();
}

bool COpRenameFiles::RenameNoReplace(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // The kernel checks and renames in one step here.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // Only these errors mean that the flag or the call is unsupported; another one, such as an
    // existing target, is the final answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // A file system without the flag: a plain rename would replace the target silently.
    struct stat status {};
    // lstat does not follow links, so a dangling link also counts as an existing target.
    if (::lstat(target.constData(), &status) == 0 || errno != ENOENT) return false;
    return std::rename(source.constData(), target.constData()) == 0;
}

std::int64_t COpRenameFiles::SortTime(const QString& path, std::int64_t lastWrite) const {
    // The other orders never use the capture time, which spares opening every file.
    if (m_sortOrder != kByTaken) return lastWrite;
    CMetaTags tags;
    if (!tags.ReadFile(path)) return lastWrite;
    for (int i = 1; i <= tags.GetExifTagCount(); ++i) {
        if (tags.GetExifTagId(i) != kCaptureTimeTag) continue;
        // A camera without a clock writes blanks or zeros: such a file keeps its last change.
        return ParseCaptureTime(tags.GetExifTagValueString(i)).value_or(lastWrite);
    }
    return lastWrite;
}

COpRenameFiles::CResult COpRenameFiles::Run() {
    CResult result;
    result.nextNumber = m_firstNumber;
    // Every file would get its own name again.
    if (!m_useNumber && m_prefix.isEmpty()) return result;

    const QDir folder(m_folder);
    T_OSrtList files;
    CSidecars sidecars;
    // The listing is complete before the first rename, so a renamed file is not met again under
    // its new name.
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::NoSort)) {
        const QString name = info.fileName();
        if (IsSidecar(name)) {
            sidecars.Add(name);
            continue;
        }
        // Only image files are renamed, so only they need their capture time.
        if (CGdPictureImaging::GetFormatFromFileName(name) == ImageFormat::kNone) continue;
        const QDateTime modified = info.lastModified();
        const std::int64_t lastWrite = modified.isValid() ? modified.toSecsSinceEpoch() : 0;
        files.Insert(new CFileRenameNode(name, SortTime(info.filePath(), lastWrite)),
                     static_cast<std::int16_t>(m_sortOrder));
    }

    const COpBildNr numbers;
    int number = m_firstNumber;
    for (T_ONode* node = files.GetHead(); node; node = node->GetNext()) {
        const QString& name = static_cast<const CFileRenameNode*>(node)->GetName();
        const QString stem = StemOf(name);
        QString newStem = m_prefix;
        if (m_useNumber) {
            // A number is used up even when its rename fails: from 7 with three files, the second
            // failing, the names get 7 and 9 and the next number is 10.
            QString text = QString::number(number++);
            numbers.PadWithZeros(text, m_padding, m_length);
            newStem += text;
        } else {
            newStem += stem;
        }
        const QString newName = newStem + ExtensionOf(name);
        // An unchanged name skips the rename, which would refuse the file as its own target, and
        // still counts as renamed. After a failure the sidecars stay unclaimed, so a later image
        // of the same stem can take them.
        if (newName != name && !RenameNoReplace(folder.filePath(name), folder.filePath(newName))) {
            result.failures += name + QStringLiteral("\r\n");
            continue;
        }
        ++result.renamed;
        // With "IMG_1.CR2" becoming "A001.CR2", the first pair turns "IMG_1.xmp" into "A001.xmp",
        // the second "IMG_1.CR2.xmp" into "A001.CR2.xmp".
        for (const auto& [sidecarStem, newSidecarStem] :
             {std::pair{stem, newStem}, std::pair{name, newName}}) {
            for (const QString& sidecar : sidecars.Take(sidecarStem)) {
                const QString newSidecar = newSidecarStem + ExtensionOf(sidecar);
                // A sidecar that fails is listed under its own name; its image keeps the new name
                // and stays counted.
                if (newSidecar != sidecar &&
                    !RenameNoReplace(folder.filePath(sidecar), folder.filePath(newSidecar)))
                    result.failures += sidecar + QStringLiteral("\r\n");
            }
        }
    }
    result.nextNumber = number;
    return result;
}

}  // namespace zv
