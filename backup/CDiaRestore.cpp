/*
 * Rebuilds one backup file from pieces that lie on successive volumes. For each volume, from 1 on,
 * OnStart waits for the source folder and the marker file of that number, appends the piece to the
 * target and then decides whether another volume follows. SetFilePath and SetSourcePath have to be
 * called before the start, since the target, the name of the pieces and the folder come from them.
 * Declining one of the prompts for a volume ends the dialog with IDCANCEL.
 */
#include "CDiaRestore.h"

#include <QFile>

#include "CDiaStatus.h"
#include "COpCheckMessageQueue.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaRestore.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {
namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr int kHelpTopic = 36;
// Only the range of the total bar, as the number of volumes is not known beforehand: volume 3
// stands at 3 of 10. The loop in OnStart has no such limit.
constexpr int kVolumesShown = 10;

}  // namespace

CDiaRestore::CDiaRestore(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaRestore::kTemplate), parent) {}

// The bare name is kept as well because each volume holds its piece under the name of the target
// file.
void CDiaRestore::SetFilePath(const QString& path) {
    m_targetPath = path;
    m_fileName = FileNameOfPath(path);
}

void CDiaRestore::SetSourcePath(const QString& folder) {
    m_source = folder;
}

bool CDiaRestore::OnInitDialog() {
    SetDlgItemText(DlgCDiaRestore::VolumeText, QStringLiteral("1"));
    SetDlgItemText(DlgCDiaRestore::DriveText, m_source);
    return true;
}

void CDiaRestore::OnCommand(int id) {
    if (id == DlgCDiaRestore::StartButton) OnStart();
}

void CDiaRestore::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

// A negative answer of the query means that the volume is not there. Zero free bytes pass, since a
// full volume can still be read. The query runs again after each OK.
bool CDiaRestore::MakeVolumeReady() {
    while (m_freeSpace(m_source) < 0) {
        if (ZvMessageBox(this, FormatC(qPrintable(LoadString(Str::InsertVolume)), qPrintable(m_source)),
                         LoadString(Str::CaptionInformation), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            return false;
        }
    }
    return true;
}

bool CDiaRestore::WaitForVolume(int volume, qint64* length) {
    for (;;) {
        // Asked again in every round, because the user may have taken the medium out while the
        // message below was open.
        if (!MakeVolumeReady()) return false;
        QFile marker(VolumeMarkerPath(m_source, volume));
        if (marker.open(QIODevice::ReadOnly)) {
            bool ok = false;
            // "12345" with a line end gives 12345. Empty text or text that is no number gives -1,
            // which makes OnStart judge by the last block instead.
            const qint64 value = marker.readAll().trimmed().toLongLong(&ok);
            *length = ok ? value : -1;
            return true;
        }
        if (ZvMessageBox(
                this, FormatC(qPrintable(LoadString(Str::WrongVolume)), volume, volume, qPrintable(m_source)),
                LoadString(Str::CaptionInformation), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            return false;
        }
    }
}

void CDiaRestore::OnStart() {
    QFile target(m_targetPath);
    // The backup rebuilt from its volumes holds the archive: the owner's alone.
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly)) {
        EndDialog(IDCANCEL);
        return;
    }
    // Also when an earlier file stood there; media without owners refuse it harmlessly.
    target.setPermissions(kOwnerOnly);
    // Counts over all volumes, because the marker gives the length of the whole file; copied
    // starts again with each piece and drives only the part bar. The target stays open throughout,
    // so each piece lands behind the one before and the volumes must come in order.
    qint64 copiedTotal = 0;
    for (int volume = 1;; ++volume) {
        SetDlgItemText(DlgCDiaRestore::VolumeText, QString::number(volume));
        qint64 totalLength = -1;
        if (!WaitForVolume(volume, &totalLength)) {
            EndDialog(IDCANCEL);
            return;
        }
        // The name is the same on every volume and only the marker tells them apart, so the piece
        // is opened after the marker was found.
        QFile piece(m_source + QLatin1Char('/') + m_fileName);
        if (!piece.open(QIODevice::ReadOnly)) {
            EndDialog(IDCANCEL);
            return;
        }
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetTotalText(LoadString(Str::TotalLabel));
        progress.SetTotalRange(kVolumesShown);
        progress.SetTotalPos(volume);
        progress.SetPartText(FormatC(qPrintable(LoadString(Str::CopyVolume)), volume));
        // Counted in blocks instead of bytes, which keeps the size of a large piece within the int
        // the bar takes.
        progress.SetPartRange(static_cast<int>(piece.size() / kVolumeBlock));
        qint64 copied = 0;
        // Stays false for an empty piece, which therefore counts as the last one when the length
        // is unknown.
        bool lastBlockFull = false;
        for (QByteArray block = piece.read(kVolumeBlock); !block.isEmpty();
             block = piece.read(kVolumeBlock)) {
            if (target.write(block) != block.size()) {
                EndDialog(IDCANCEL);
                return;
            }
            copied += block.size();
            copiedTotal += block.size();
            lastBlockFull = block.size() == kVolumeBlock;
            progress.SetPartPos(static_cast<int>(copied / kVolumeBlock));
            COpCheckMessageQueue::PumpMessages();
        }
        // Markers of this system know the file's length; older ones leave only the full last block.
        const bool anotherVolume = totalLength >= 0 ? copiedTotal < totalLength : lastBlockFull;
        // With a length of 250 and pieces of 100, 100 and 50 bytes the total goes 100, 200, 250,
        // and the third volume ends the loop.
        if (!anotherVolume) {
            // QFile buffers its writes, so a full disk may show only at this flush; IDOK has to
            // wait for it.
            EndDialog(target.flush() ? IDOK : IDCANCEL);
            return;
        }
        if (ZvMessageBox(
                this,
                FormatC(qPrintable(LoadString(Str::InsertVolumeNumber)), volume + 1, qPrintable(m_source)),
                LoadString(Str::CaptionInformation), MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
            EndDialog(IDCANCEL);
            return;
        }
    }
}

}  // namespace zv
