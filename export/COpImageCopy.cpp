#include "COpImageCopy.h"

#include <QDir>
#include <QFileInfo>

#include "CDataMediumBildLst.h"
#include "CGdPictureImaging.h"
#include "CImgSign.h"
#include "CImgTransform.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "CStringTable.h"
#include "CopyNewFile.h"
#include "FolderHelpers.h"
#include "PictureFilePath.h"
#include "PictureRotation.h"
#include "SafeFileName.h"
#include "StringIds.h"
#include "SystemReason.h"

namespace zv {

struct COpImageCopy::Picture {
    qint32 nr = 0;
    QString number;
    QString storedFile;
    QString creator;
    int rotate = 0;
    int flip = 0;
};

COpImageCopy::COpImageCopy(QString databasePath, CGdPictureImaging& imaging)
    : m_databasePath(std::move(databasePath)), m_imaging(imaging) {}

QString COpImageCopy::CopyName(const QString& storedFile, const QString& number, bool byNumber) {
    // Stored paths may come from Windows.
    const qsizetype separator =
        std::max(storedFile.lastIndexOf(QLatin1Char('\\')), storedFile.lastIndexOf(QLatin1Char('/')));
    const QString bare = storedFile.mid(separator + 1);
    if (!byNumber) return SafeFileName(bare);
    // A leading point starts a hidden name, not an extension.
    const qsizetype dot = bare.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? bare.mid(dot) : QString();
    return SafeFileName(SafeFileName(number) + extension);
}

bool COpImageCopy::Reencodes(int rotate, int flip) const {
    const bool turned = m_flipRotate && RotationCode({rotate, flip}) != 0;
    return turned || m_params.resizeOn != 0 || m_params.signOn != 0 || m_params.sharpenOn != 0 ||
           m_params.compressOn != 0;
}

bool COpImageCopy::Run() {
    m_problems.clear();
    m_copied = 0;
    // Medium by medium, each picture once; pictures that are gone are left out.
    CDataMediumBildLst pairs(m_databasePath);
    pairs.Build(m_pictures);
    if (pairs.GetCount() == 0) return true;
    if (!CreateFolderPath(m_target)) {
        m_problems << LoadString(Str::MsgFolderNotCreated).arg(m_target);
        return true;
    }

    CRecBild record(m_databasePath);
    record.Open();
    CRecMedium medium(m_databasePath);
    medium.Open();
    int current = -1;
    QString mediumPath;
    bool mediumFound = true;
    int count = 0;
    bool stop = false;
    for (T_ONode* node = pairs.GetHead(); node && !stop; node = node->GetNext()) {
        const auto* pair = static_cast<const CDataMediumBild*>(node);
        ++count;
        if (m_step) stop = m_step(count);
        if (pair->GetMediumNr() != current) {
            current = pair->GetMediumNr();
            mediumFound = current <= 0 || medium.SeekNr(static_cast<qint16>(current));
            mediumPath = current > 0 && mediumFound ? medium.ME_Path : QString();
        }
        if (!record.SeekNr(pair->GetBildNr())) continue;
        const Picture picture{record.BI_Nr,      record.BI_Nummer,     record.BI_DigiFilePict,
                              record.BI_Creator, record.BI_DigiRotate, record.BI_DigiFlip};
        // Without its medium's folder the file cannot be found; the drive's root is no stand-in.
        if (!mediumFound) {
            m_problems << LoadString(Str::CopyProblemMedium)
                              .arg(CopyName(picture.storedFile, picture.number, m_nameByNumber),
                                   QString::number(current));
            continue;
        }
        CopyOne(picture, mediumPath);
    }
    medium.Close();
    record.Close();
    // The copies are written without a sync each; one sync makes them all durable before success is said.
    if (m_copied > 0 && !SyncFileSystemOf(m_target))
        m_problems << LoadString(Str::CopyProblemSync).arg(m_target);
    return !stop;
}

void COpImageCopy::CopyOne(const Picture& picture, const QString& mediumPath) {
    const QString source = PictureFilePath(mediumPath, picture.storedFile);
    QString destination =
        QDir(m_target).filePath(CopyName(picture.storedFile, picture.number, m_nameByNumber));
    if (!Reencodes(picture.rotate, picture.flip)) {
        // Nothing to change: the file itself, copied by the kernel where it can; the copy itself refuses
        // an existing name.
        int failure = 0;
        switch (CopyNewFile(source, destination, &failure)) {
            case ECopyResult::kDone:
                ++m_copied;
                break;
            case ECopyResult::kSourceUnreadable:
                m_problems << LoadString(Str::CopyProblemSourceMissing).arg(source);
                break;
            case ECopyResult::kDestinationExists:
                m_problems << LoadString(Str::CopyProblemExists).arg(destination);
                break;
            case ECopyResult::kFailed:
                m_problems << LoadString(Str::CopyProblemSaveReason).arg(destination, SystemReason(failure));
                break;
        }
        return;
    }
    if (!FileExists(source)) {
        m_problems << LoadString(Str::CopyProblemSourceMissing).arg(source);
        return;
    }
    // A format that cannot be written becomes JPEG under another name: that name is the one kept or not.
    if (!CGdPictureImaging::IsWritableFormat(CGdPictureImaging::GetFormatFromFileName(destination)))
        destination = CImgTransform::JpegDestination(destination);
    // Never replaced: an earlier copy, another picture's file of the same name or a link stays as it is.
    const QFileInfo existing(destination);
    if (existing.exists() || existing.isSymLink()) {
        m_problems << LoadString(Str::CopyProblemExists).arg(destination);
        return;
    }

    CImgTransform transform;
    transform.SetImageParams(m_params);
    if (m_flipRotate) transform.SetRotation(picture.rotate, picture.flip);
    if (m_params.signOn != 0) {
        transform.SetWatermark(CImgSign::Expand(m_params.sign, picture.creator, m_year), m_params.font,
                               m_params.color, m_params.signPos, m_params.signAlpha);
    }
    switch (transform.Run(source, destination, m_imaging)) {
        case CImgTransform::kDone:
            ++m_copied;
            break;
        case CImgTransform::kLoadFailed:
            m_problems << LoadString(Str::CopyProblemLoad).arg(source);
            break;
        case CImgTransform::kSourceMissing:
            m_problems << LoadString(Str::CopyProblemSourceMissing).arg(source);
            break;
        case CImgTransform::kSaveFailed:
            m_problems << (m_imaging.LastWriteError().isEmpty()
                               ? LoadString(Str::CopyProblemSave).arg(destination)
                               : LoadString(Str::CopyProblemSaveReason)
                                     .arg(destination, m_imaging.LastWriteError()));
            break;
        default:
            m_problems << LoadString(Str::CopyProblemCopy).arg(destination);
            break;
    }
}

}  // namespace zv
