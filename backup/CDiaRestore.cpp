#include "CDiaRestore.h"

#include <QFile>
#include <QTemporaryFile>

#include "CDiaStatus.h"
#include "CErrorBoundary.h"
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

constexpr int kHelpTopic = 36;
constexpr int kVolumesShown = 10;

}  // namespace

CDiaRestore::CDiaRestore(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaRestore::kTemplate), parent) {}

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
        if (!MakeVolumeReady()) return false;
        QFile marker(VolumeMarkerPath(m_source, volume));
        if (marker.open(QIODevice::ReadOnly)) {
            bool ok = false;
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

void CDiaRestore::Fail(const QString& path, const QString& reason) {
    CErrorBoundary::Report(this, QStringLiteral("%1: %2").arg(path, reason));
    EndDialog(IDCANCEL);
}

void CDiaRestore::OnStart() {
    // The rebuilt backup holds the archive (owner-only) and takes its name only when whole: a failure
    // keeps the file that stood there and leaves no partial one.
    QTemporaryFile target(TemporaryBeside(m_targetPath));
    if (!target.open()) {
        Fail(m_targetPath, target.errorString());
        return;
    }
    qint64 copiedTotal = 0;
    for (int volume = 1;; ++volume) {
        SetDlgItemText(DlgCDiaRestore::VolumeText, QString::number(volume));
        qint64 totalLength = -1;
        if (!WaitForVolume(volume, &totalLength)) {
            EndDialog(IDCANCEL);
            return;
        }
        QFile piece(m_source + QLatin1Char('/') + m_fileName);
        if (!piece.open(QIODevice::ReadOnly)) {
            Fail(piece.fileName(), piece.errorString());
            return;
        }
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetTotalText(LoadString(Str::TotalLabel));
        progress.SetTotalRange(kVolumesShown);
        progress.SetTotalPos(volume);
        progress.SetPartText(FormatC(qPrintable(LoadString(Str::CopyVolume)), volume));
        progress.SetPartRange(static_cast<int>(piece.size() / kVolumeBlock));
        qint64 copied = 0;
        bool lastBlockFull = false;
        for (QByteArray block = piece.read(kVolumeBlock); !block.isEmpty();
             block = piece.read(kVolumeBlock)) {
            if (target.write(block) != block.size()) {
                Fail(m_targetPath, target.errorString());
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
        if (!anotherVolume) {
            if (const QString error = MoveIntoPlace(target, m_targetPath); !error.isEmpty()) {
                Fail(m_targetPath, error);
                return;
            }
            EndDialog(IDOK);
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
