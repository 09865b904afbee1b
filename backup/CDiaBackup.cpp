/*
 * Copies one file block by block onto as many volumes as it takes, all reached through the same
 * target folder; each gets a marker file and a piece named like the source. Source and target have
 * to be set before the dialog opens, since its initialisation already measures the first volume.
 * MakeVolumeReady admits each volume and leaves its free space in m_freeBytes, which decides where
 * a piece ends. The dialog closes with IDOK once the source is used up, and with IDCANCEL when a
 * prompt is refused or a piece cannot be written.
 */
#include "CDiaBackup.h"

#include <QFile>
#include <QFileInfo>

#include "CDiaStatus.h"
#include "COpCheckMessageQueue.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaBackup.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr int kHelpTopic = 34;

}  // namespace

CDiaBackup::CDiaBackup(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBackup::kTemplate), parent) {}

void CDiaBackup::SetFilePath(const QString& path) {
    m_sourcePath = path;
    m_fileName = FileNameOfPath(path);
}

void CDiaBackup::SetTargetPath(const QString& folder) {
    m_target = folder;
}

bool CDiaBackup::MakeVolumeReady() {
    // Each OK measures again, since the user may have changed the medium or made room. A negative
    // size asks for a volume, a size that is too small reports a full one, and m_freeBytes changes
    // only on success.
    for (;;) {
        const qint64 free = m_freeSpace(m_target);
        int textId = Str::InsertVolume;
        if (free >= 0) {
            if (!VolumeHasNoRoom(free)) {
                m_freeBytes = free;
                return true;
            }
            textId = Str::MsgVolumeFull;
        }
        if (ZvMessageBox(this, FormatC(qPrintable(LoadString(textId)), qPrintable(m_target)),
                         LoadString(Str::CaptionInformation), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            return false;
        }
    }
}

bool CDiaBackup::OnInitDialog() {
    if (!MakeVolumeReady()) {
        // Queued, so that the dialog ends from the event loop and not in the middle of its own
        // initialisation.
        QMetaObject::invokeMethod(
            this, [this] { EndDialog(IDCANCEL); }, Qt::QueuedConnection);
        return true;
    }
    m_length = QFileInfo(m_sourcePath).isFile() ? QFileInfo(m_sourcePath).size() : 0;
    // An estimate for display that takes every volume to have the room of the first. The copy loop
    // does not depend on it.
    m_volumeCount = VolumesNeeded(m_length, m_freeBytes);
    SetDlgItemText(DlgCDiaBackup::CountText, QString::number(m_volumeCount));
    SetDlgItemText(DlgCDiaBackup::VolumeText, QStringLiteral("1"));
    SetDlgItemText(DlgCDiaBackup::TargetText, m_target);
    return true;
}

void CDiaBackup::OnCommand(int id) {
    if (id == DlgCDiaBackup::StartButton) OnStart();
}

void CDiaBackup::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

void CDiaBackup::OnStart() {
    QFile source(m_sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        EndDialog(IDCANCEL);
        return;
    }
    qint64 copiedBefore = 0;
    // One block is read ahead throughout: an empty one means the end of the source, and one that
    // no longer fits stays in hand as the start of the next piece.
    QByteArray block = source.read(kVolumeBlock);
    for (int volume = 1;; ++volume) {
        SetDlgItemText(DlgCDiaBackup::VolumeText, QString::number(volume));
        // Volume 1 was already accepted when the dialog opened, so only later ones ask for a
        // change of medium.
        if (volume > 1 &&
            ZvMessageBox(this, FormatC(qPrintable(LoadString(Str::InsertNextVolume)), qPrintable(m_target)),
                         LoadString(Str::CaptionInformation), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            EndDialog(IDCANCEL);
            return;
        }
        if (!MakeVolumeReady()) {
            EndDialog(IDCANCEL);
            return;
        }
        // The marker names the volume and holds the whole file's length, so that the restore knows
        // when the last piece is in, also when that piece ends on a whole block.
        QFile marker(VolumeMarkerPath(m_target, volume));
        if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
            marker.write(QByteArray::number(m_length));
        marker.close();
        QFile piece(m_target + QLatin1Char('/') + m_fileName);
        // A piece of the backup holds the archive: the owner's alone.
        if (!piece.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) {
            EndDialog(IDCANCEL);
            return;
        }
        // Also when an earlier file stood there; media without owners refuse it harmlessly.
        piece.setPermissions(kOwnerOnly);
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetTotalText(LoadString(Str::TotalLabel));
        progress.SetTotalRange(static_cast<int>(m_volumeCount));
        progress.SetTotalPos(volume - 1);
        progress.SetPartText(FormatC(qPrintable(LoadString(Str::CopyVolume)), volume));
        // The part bar counts whole blocks of this piece: with 10 blocks left and room for 4, its
        // range is 4.
        progress.SetPartRange(
            static_cast<int>(std::min(m_length - copiedBefore, m_freeBytes) / kVolumeBlock));
        qint64 written = 0;
        while (!block.isEmpty() && VolumeTakesBlock(written, m_freeBytes)) {
            if (piece.write(block) != block.size()) {
                EndDialog(IDCANCEL);
                return;
            }
            written += block.size();
            progress.SetPartPos(static_cast<int>(written / kVolumeBlock));
            COpCheckMessageQueue::PumpMessages();
            block = source.read(kVolumeBlock);
        }
        copiedBefore += written;
        // QFile buffers what it writes, so a failure may show only here; without this test the
        // backup could end with IDOK on an incomplete piece.
        if (!piece.flush()) {
            EndDialog(IDCANCEL);
            return;
        }
        // Tested after the piece is written, so an empty source still leaves one marker and one
        // empty piece.
        if (block.isEmpty()) {
            EndDialog(IDOK);
            return;
        }
    }
}

}  // namespace zv
