/*
 * Makes thumbnail files for the pictures of a database and deletes those whose picture is gone. A
 * thumbnail belongs to its picture by file name alone, the picture number plus .jpg, which
 * ThumbnailNumber reads back when orphans are sought. CreateForPicture and CreateForMedium work
 * out the source and destination paths and leave the image work to CreateThumbnail. The medium run
 * and the orphan step add to the same problem list, so Summary belongs after both. The options
 * must be set first; without them nothing is created or deleted.
 */
#include "COpThumbCreate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <exception>
#include <vector>

#include "CConnectionRegistry.h"
#include "CGdPictureImaging.h"
#include "CImgTransform.h"
#include "COpCheckMessageQueue.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "FolderHelpers.h"
#include "ImageLimits.h"
#include "ImportThumbLeftovers.h"
#include "PictureFilePath.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

// In bytes. A file this large or larger is kept even when its name fits, which spares a big photo
// that happens to be called 1234.jpg.
constexpr qint64 kOrphanSizeLimit = 200000;
// The bar starts over after this many files: the 501st sets it back to 0.
constexpr int kOrphanProgressRange = 500;

struct CPictureFile {
    qint32 nr = 0;
    QString number;
    int medium = 0;
    QString file;
};

}  // namespace

QString COpThumbCreate::ReasonText(int result, const QString& source) {
    switch (result) {
        case CImgTransform::kSourceMissing:
            return LoadString(Str::ThumbSourceMissing);
        case CImgTransform::kLoadFailed: {
            // A picture past the memory limit is readable in itself: say so.
            const QString tooLarge = TooLargeReason(source);
            return tooLarge.isEmpty() ? LoadString(Str::ThumbSourceUnreadable) : tooLarge;
        }
        default:
            return LoadString(Str::ThumbNotWritten);
    }
}

int COpThumbCreate::JpegQuality(int qualitySetting) {
    // Any setting other than 0 and 1 gets 80, so an unknown value still gives a valid quality.
    return qualitySetting == 0 ? 97 : qualitySetting == 1 ? 90 : 80;
}

int COpThumbCreate::ThumbnailNumber(const QString& fileName) {
    if (!fileName.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive)) return 0;
    const QString stem = fileName.chopped(4);
    bool ok = false;
    // toInt accepts several spellings of a number: 012 and +12 both give 12, which turns back into
    // "12" and so fails the comparison below.
    const int number = stem.toInt(&ok);
    // Only the name the thumbnail of that number has: no sign, blank or leading zero.
    if (!ok || number <= 0 || QString::number(number) != stem) return 0;
    return number;
}

int COpThumbCreate::CreateThumbnail(const QString& source, const QString& destination,
                                    CGdPictureImaging& imaging) const {
    if (!m_options) return 0;
    CImgTransform transform;
    transform.SetMaxSize(m_options->GetSize());
    transform.SetSharpen(CImgTransform::kSharpenNormal);
    transform.SetJpegQuality(JpegQuality(m_options->GetQuality()));
    try {
        // Run works on a copy, so the caller's path stays as it was.
        QString target = destination;
        return transform.Run(source, target, imaging);
    } catch (const std::exception&) {
        // An exception becomes a result code, so one bad picture does not end a whole run;
        // ReasonText words it as not written.
        return CImgTransform::kSaveFailed;
    }
}

int COpThumbCreate::CreateForPicture(int pictureNr, CGdPictureImaging& imaging) const {
    // Without a thumbnail folder the name would be relative: the file would land wherever the program runs.
    if (!m_options || m_options->GetFolder().isEmpty()) return 0;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture =
        db->Prepare(QStringLiteral("SELECT BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild WHERE BI_Nr = ?"));
    picture.BindInt(1, pictureNr);
    // A missing row gives 0, as do missing options, an empty folder and a picture without a stored
    // file; no thumbnail is tried in these cases.
    if (!picture.Step()) return 0;
    const int mediumNr = picture.ColumnInt(0);
    const QString file = picture.ColumnText(1);
    if (file.isEmpty()) return 0;
    QString mediumPath;
    if (mediumNr > 0) {
        CSqliteStatement medium =
            db->Prepare(QStringLiteral("SELECT ME_Path FROM Tbl_Medium WHERE ME_Nr = ?"));
        medium.BindInt(1, mediumNr);
        if (medium.Step()) mediumPath = medium.ColumnText(0);
    }
    return CreateThumbnail(PictureFilePath(mediumPath, file),
                           ThumbnailFilePath(m_options->GetFolder(), pictureNr), imaging);
}

void COpThumbCreate::CreateForMedium(int mediumNr, CThumbProgress* progress, bool onlyMissing) {
    if (!m_options) return;
    // Rows and medium paths are read first: nothing of the database stays open while messages are pumped.
    std::vector<CPictureFile> pictures;
    // Medium number to path, so the loop below needs no query for each picture.
    QHash<int, QString> mediumPaths;
    {
        const auto db = CConnectionRegistry::ForPath(m_databasePath);
        CSqliteStatement media = db->Prepare(QStringLiteral("SELECT ME_Nr, ME_Path FROM Tbl_Medium"));
        while (media.Step()) mediumPaths.insert(media.ColumnInt(0), media.ColumnText(1));
        CSqliteStatement rows = db->Prepare(QStringLiteral(
            "SELECT BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict FROM Tbl_Bild ORDER BY rowid"));
        while (rows.Step())
            pictures.push_back(
                {rows.ColumnInt(0), rows.ColumnText(1), rows.ColumnInt(2), rows.ColumnText(3)});
    }
    if (pictures.empty()) return;
    const int total = static_cast<int>(pictures.size());
    if (progress) {
        progress->SetRange(total);
        progress->SetPos(0);
    }
    const QString folder = m_options->GetFolder();
    // One imaging object serves the whole run.
    CGdPictureImaging imaging;
    int position = 0;
    for (const CPictureFile& picture : pictures) {
        // Pumped for every picture, skipped ones included and also without a progress object, so
        // the windows keep responding.
        COpCheckMessageQueue::PumpMessages();
        if (progress) {
            // Skipped pictures count too: with 10 rows of which 3 are on the medium, the bar still
            // ends at 10.
            progress->SetPos(++position);
            progress->SetText(
                LoadString(Str::ThumbProgressCount).arg(FormatShownCount(position), FormatShownCount(total)));
            // Stopping here keeps the thumbnails, counts and problems gathered so far.
            if (progress->Cancelled()) break;
        }
        // A medium number below 1 lets every picture through. Pictures skipped here or by the next
        // test count neither as made nor as failed.
        if ((mediumNr >= 1 && picture.medium != mediumNr) || picture.file.isEmpty()) continue;
        const QString destination = ThumbnailFilePath(folder, picture.nr);
        // Only the file's presence is tested, so a thumbnail older than its picture is not renewed
        // in this mode.
        if (onlyMissing && FileExists(destination)) continue;
        // Each picture's own medium: a picture whose medium row is gone is taken by its stored file.
        const QString source =
            PictureFilePath(picture.medium > 0 ? mediumPaths.value(picture.medium) : QString(), picture.file);
        const int result = CreateThumbnail(source, destination, imaging);
        if (result == CImgTransform::kDone) {
            ++m_made;
        } else {
            ++m_failed;
            m_problems
                << QStringLiteral("%1: %2: %3").arg(picture.number, source, ReasonText(result, source));
        }
    }
}

void COpThumbCreate::DeleteOrphans(CThumbProgress* progress) {
    if (!m_options) return;
    // Thumbnails an import made ahead and a killed run left; they belong to no picture.
    RemoveImportThumbLeftovers(m_options->GetFolder());
    const QDir folder(m_options->GetFolder());
    // Lists the folder's own files, hidden ones included; subfolders are not entered.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden,
                                                     QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) return;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteStatement picture = db->Prepare(QStringLiteral("SELECT 1 FROM Tbl_Bild WHERE BI_Nr = ?"));
    if (progress) {
        // The pictures' count is over; this step has no count to show.
        progress->SetText(QString());
        progress->SetRange(kOrphanProgressRange);
        progress->SetPos(0);
    }
    int seen = 0;
    for (const QFileInfo& file : files) {
        if (progress) progress->SetPos(seen++ % kOrphanProgressRange);
        const int number = ThumbnailNumber(file.fileName());
        // Files whose name is not a plain picture number are passed over before the database is
        // asked, so other images in the folder stay.
        if (number <= 0 || file.size() >= kOrphanSizeLimit) continue;
        // SQLite refuses to bind on a statement that was stepped and not reset, so the reset has
        // to come before each new number.
        picture.Reset();
        picture.BindInt(1, number);
        // A row means the picture still exists, so its thumbnail is kept.
        if (picture.Step()) continue;
        if (!QFile::remove(file.filePath()))
            m_problems << QStringLiteral("%1: %2").arg(file.filePath(), LoadString(Str::ThumbNotDeleted));
    }
}

QString COpThumbCreate::Summary() const {
    QString text = LoadString(Str::ThumbRunSummary).arg(FormatShownCount(m_made), FormatShownCount(m_failed));
    // The list also holds orphans that could not be deleted, so it can appear when the failed
    // count is 0.
    if (!m_problems.isEmpty())
        text += QStringLiteral("\n\n") + LoadString(Str::ThumbProblemsTitle) + u'\n' + m_problems.join(u'\n');
    return text;
}

}  // namespace zv
