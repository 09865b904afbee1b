/*
 * Copies the pictures of an export into "pics" below the target, and the viewer's files into the
 * target itself. The records are read medium by medium, the names follow the list order, and a
 * file is then re-encoded or copied unchanged, first under an aside name and then by rename over
 * the final one. Names and CopyPictures share NamesOf, so data file and copies agree as long as
 * picture list, image parameters and records are the same for both calls. Problem lines and
 * counters are not set back here and add up over several calls.
 */
#include "COpCdromCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "CDataMediumBildLst.h"
#include "CGdPictureImaging.h"
#include "CImgSign.h"
#include "CImgTransform.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "CStringTable.h"
#include "CopyNewFile.h"
#include "FolderBelowTarget.h"
#include "PicsFileNames.h"
#include "PictureFilePath.h"
#include "PictureRotation.h"
#include "StringIds.h"
#include "SystemReason.h"

namespace zv {

// The fields that naming and copying need, taken out of the record so that it can be closed before
// the long copy run.
struct COpCdromCopy::Row {
    qint32 nr = 0;
    qint16 medium = 0;
    QString storedFile;
    QString creator;
    int rotate = 0;
    int flip = 0;
};

COpCdromCopy::COpCdromCopy(QString databasePath, CGdPictureImaging& imaging)
    : m_databasePath(std::move(databasePath)), m_imaging(imaging) {}

std::vector<COpCdromCopy::Row> COpCdromCopy::ReadRows() const {
    // Medium by medium, each picture once; pictures that are gone are left out.
    CDataMediumBildLst pairs(m_databasePath);
    pairs.Build(m_pictures);
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(pairs.GetCount()));
    CRecBild picture(m_databasePath);
    picture.Open();
    for (T_ONode* node = pairs.GetHead(); node; node = node->GetNext()) {
        const auto* pair = static_cast<const CDataMediumBild*>(node);
        // A picture that is gone yields no row, so the count passed to the step runs up to the
        // number of rows, which can be less than the list.
        if (!picture.SeekNr(pair->GetBildNr())) continue;
        rows.push_back({picture.BI_Nr, picture.BI_DigiMedium, picture.BI_DigiFilePict, picture.BI_Creator,
                        picture.BI_DigiRotate, picture.BI_DigiFlip});
    }
    picture.Close();
    return rows;
}

bool COpCdromCopy::ImageChanges() const {
    return m_params.resizeOn != 0 || m_params.signOn != 0 || m_params.sharpenOn != 0 ||
           m_params.compressOn != 0;
}

QHash<qint32, QString> COpCdromCopy::NamesOf(const std::vector<Row>& rows) const {
    QHash<qint32, const Row*> byNr;
    for (const Row& row : rows) byNr.insert(row.nr, &row);
    // In list order, as the data file asks: the names then agree whatever the copies' order.
    std::vector<PicsPicture> pictures;
    pictures.reserve(m_pictures.size());
    for (const qint32 nr : m_pictures) {
        const Row* row = byNr.value(nr);
        if (!row) continue;
        const bool turned = RotationCode({row->rotate, row->flip}) != 0;
        // The flag says that the copy will be made anew. It has to stay the same test as reencoded
        // in CopyPictures, or a name would be chosen for another kind of copy than the one
        // written.
        pictures.push_back({nr, row->storedFile, ImageChanges() || turned});
    }
    const std::vector<QString> names = PicsFileNames(pictures);
    QHash<qint32, QString> byPicture;
    for (size_t i = 0; i < names.size(); ++i) byPicture.insert(pictures[i].nr, names[i]);
    return byPicture;
}

QHash<qint32, QString> COpCdromCopy::Names() const {
    return NamesOf(ReadRows());
}

bool COpCdromCopy::CopyPictures() {
    const std::vector<Row> rows = ReadRows();
    // Without a picture there is nothing to copy and no "pics" folder.
    if (rows.empty()) return true;
    const QHash<qint32, QString> names = NamesOf(rows);

    QString reason;
    const QString pics = FolderBelowTarget(m_target, QStringLiteral("pics"), &reason);
    // Without the folder no picture can be written: one line gives the reason, but 40 rows add 40
    // to both counters. The result is still true, because false means that the step asked to stop.
    if (pics.isEmpty()) {
        m_problems << reason;
        m_failed += static_cast<int>(rows.size());
        m_unwritten += static_cast<int>(rows.size());
        return true;
    }
    CImgTransform transform;
    transform.SetImageParams(m_params);
    CRecMedium medium(m_databasePath);
    medium.Open();
    int current = -1;
    QString mediumPath;
    bool mediumFound = true;
    int count = 0;
    bool stop = false;
    for (const Row& row : rows) {
        if (stop) break;
        ++count;
        // The answer is looked at when the next round begins: true at count 3 still copies the
        // third picture. True at the last picture makes the result false although the loop went
        // through the whole list.
        if (m_step) stop = m_step(count);
        if (row.medium != current) {
            current = row.medium;
            // A number of 0 or less means no medium and counts as found, with an empty path; a
            // positive number without a record fails its pictures below.
            mediumFound = row.medium <= 0 || medium.SeekNr(row.medium);
            mediumPath = row.medium > 0 && mediumFound ? medium.ME_Path : QString();
        }
        const QString name = names.value(row.nr);
        reason.clear();
        if (!mediumFound) {
            Problem(Str::CopyProblemMedium, name, QString::number(row.medium));
            continue;
        }
        const QString source = PictureFilePath(mediumPath, row.storedFile);
        // A fresh copy of the common settings, so that rotation and watermark of one picture do
        // not reach the next.
        CImgTransform picture = transform;
        picture.SetRotation(row.rotate, row.flip);
        if (m_params.signOn) {
            picture.SetWatermark(CImgSign::Expand(m_params.sign, row.creator, m_year), m_params.font,
                                 m_params.color, m_params.signPos, m_params.signAlpha);
        }
        const QString target = QDir(pics).filePath(name);
        // Made aside and put over an earlier export's copy only when whole: a full disk leaves the old one.
        const QString aside = AsideName(pics, name);
        // Run gets a variable of its own, so that a changed name can be told from aside
        // afterwards.
        QString written = aside;
        const bool reencoded = ImageChanges() || RotationCode({row.rotate, row.flip}) != 0;
        int result = CImgTransform::kDone;
        if (reencoded) {
            result = picture.Run(source, written, m_imaging);
            if (result == CImgTransform::kSaveFailed) reason = m_imaging.LastWriteError();
        } else {
            // Nothing to change: the file itself.
            int failure = 0;
            switch (CopyNewFile(source, aside, &failure)) {
                case ECopyResult::kDone:
                    break;
                // Treated like a missing source, which keeps it out of m_unwritten: that counter
                // stands for trouble on the target side.
                case ECopyResult::kSourceUnreadable:
                    result = CImgTransform::kSourceMissing;
                    break;
                default:
                    result = CImgTransform::kSaveFailed;
                    reason = SystemReason(failure);
                    break;
            }
        }
        if (result == CImgTransform::kDone && written != aside) {
            // The aside name keeps the copy's extension, so the writer never renames it; should it, the
            // copy is not the one the data file names.
            QFile::remove(written);
            result = CImgTransform::kCopyFailed;
        }
        // On Linux std::rename replaces an existing file in one step, where QFile::rename would
        // refuse. errno is read at once, before another call can change it.
        if (result == CImgTransform::kDone &&
            std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData()) != 0) {
            reason = SystemReason(errno);
            result = CImgTransform::kSaveFailed;
        }
        if (result != CImgTransform::kDone) QFile::remove(aside);
        switch (result) {
            case CImgTransform::kDone:
                break;
            case CImgTransform::kLoadFailed:
                Problem(Str::CopyProblemLoad, source);
                break;
            case CImgTransform::kSourceMissing:
                Problem(Str::CopyProblemSourceMissing, source);
                break;
            // Failed saves, copies and renames end here and count as unwritten as well as failed.
            default:
                ++m_unwritten;
                if (reason.isEmpty())
                    Problem(Str::CopyProblemCopy, target);
                else
                    Problem(Str::CopyProblemSaveReason, target, reason);
                break;
        }
    }
    medium.Close();
    return !stop;
}

bool COpCdromCopy::CopyViewerFiles(const QString& viewerFolder) {
    return CopyViewerBundle(viewerFolder, m_target, m_problems);
}

bool CopyViewerBundle(const QString& viewerFolder, const QString& target, QStringList& problems) {
    const QDir folder(viewerFolder);
    if (viewerFolder.isEmpty() || !folder.exists()) {
        problems << LoadString(Str::MsgViewerFolderMissing).arg(viewerFolder);
        return false;
    }
    // A folder without the program (the archive manager was built alone) gives no viewer at all.
    const QString program = folder.filePath(QStringLiteral("ZvView"));
    if (!QFileInfo(program).isFile()) {
        problems << LoadString(Str::MsgViewerProgramMissing).arg(program);
        return false;
    }
    // The program and its help pages, sub-folders included; links are not followed out of the bundle, nor
    // into a folder below the target.
    QDirIterator it(viewerFolder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = folder.relativeFilePath(source);
        // For "help/de/index.html" the separator is at 7, which gives the folder "help/de" and the
        // name "index.html". A file at the top, such as "ZvView", gives -1: max makes the folder
        // part empty and mid starts at 0.
        const qsizetype separator = relative.lastIndexOf(QLatin1Char('/'));
        QString reason;
        const QString into =
            FolderBelowTarget(target, relative.left(std::max<qsizetype>(separator, 0)), &reason);
        if (into.isEmpty()) {
            problems << reason;
            continue;
        }
        const QString name = relative.mid(separator + 1);
        const QString destination = QDir(into).filePath(name);
        // Aside first, then over the file of the same name: an earlier viewer stays whole on a full disk.
        const QString aside = AsideName(into, name);
        int failure = 0;
        if (CopyNewFile(source, aside, &failure) == ECopyResult::kDone) {
            if (std::rename(QFile::encodeName(aside).constData(),
                            QFile::encodeName(destination).constData()) == 0)
                continue;
            // Reached when the copy was whole but the rename failed; a failed copy keeps the code
            // from CopyNewFile. Both go on to the same clean-up.
            failure = errno;
        }
        reason = SystemReason(failure);
        QFile::remove(aside);
        problems << LoadString(Str::CopyProblemViewerFile).arg(destination) + QLatin1Char(' ') + reason;
    }
    // True even when single files failed; the caller learns of those from problems alone.
    return true;
}

// With two texts, arg fills both marks in one pass, so a "%2" inside a file name stays as it is.
void COpCdromCopy::Problem(int stringId, const QString& subject, const QString& detail) {
    ++m_failed;
    m_problems << (detail.isEmpty() ? LoadString(stringId).arg(subject)
                                    : LoadString(stringId).arg(subject, detail));
}

}  // namespace zv
