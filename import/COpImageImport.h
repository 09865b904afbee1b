#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CMainFrameHub.h"
#include "ImageImportInput.h"

namespace zv {

class CDataDefault;
class CGdPictureImaging;
class CImgExif;
class CImgIptc;
class COptionBildNr;
class COptionDigital;
class COptionExif;
class COptionThumb;
class CRecBild;

// The picture import run: every checked file of the input becomes a new picture with its number, medium
// and path, the metadata the options take over, its objects, keywords and keyword-tree links, and its
// thumbnail. Each file is written in its own transaction; a file's problems become report lines and the
// run goes on with the next one. Reading the files (metadata, thumbnail) runs on worker threads ahead of
// the database work, which stays on the caller's thread in file order: the result is that of one thread.
// Set up, then Run once per input.
class COpImageImport {
  public:
    // Called after each file: advances the progress, lets the window repaint and answers whether the user
    // cancelled; a cancel ends the run there.
    using StepCallback = std::function<bool()>;

    struct COptions {
        const COptionDigital* digital = nullptr;
        const COptionExif* exif = nullptr;
        const CDataDefault* defaults = nullptr;
        // May be absent: no padding of running numbers, no thumbnails.
        const COptionBildNr* bildNr = nullptr;
        const COptionThumb* thumb = nullptr;
        // Threads reading files ahead; 0: one per core; 1: everything on the caller's thread.
        int threads = 0;
    };

    struct CResult {
        int imported = 0;
        // Report lines, each ending in "\r\n"; empty after a run without problems.
        QStringList report;
        // The running number after the run (numbering by running number).
        int runningNumber = 0;
        // The imported file names, sorted.
        QStringList importedFiles;
        bool cancelled = false;
        // Nothing was done: a run of this operation was still going.
        bool refused = false;
    };

    COpImageImport(const QString& databasePath, const COptions& options);

    void SetStepCallback(StepCallback step) { m_step = std::move(step); }

    // Imports the checked files; the input passed ValidateImageImport. Called again while it runs (from
    // the step callback's message pump) it refuses and does nothing.
    CResult Run(const CImageImportInput& input);
    bool IsRunning() const { return m_running; }

    // The picture number of a file named by mode 0: the name up to its first "." (none when the name
    // starts with it), at most 20 characters.
    static QString NumberFromFileName(const QString& fileName);
    // Whether that number is the name cut short.
    static bool IsNumberCut(const QString& fileName);

  private:
    struct CFileMeta;
    // Imports one file under its number: false, with its report line, when it got no picture.
    bool ImportFile(const CImageImportInput& input, const CImportFile& file, const QString& number,
                    CFileMeta& meta);
    // Which numbers cannot get a picture whatever the file holds: empty, or held by the archive already.
    std::vector<bool> RefusedByNumber(const std::vector<QString>& numbers) const;
    CResult RunFiles(const CImageImportInput& input);
    // What a worker thread does for one file: its metadata and its thumbnail under a name of its own.
    void Prepare(const QString& path, int index, CFileMeta& meta) const;
    void TakeThumbnail(CFileMeta& meta, int pictureNr) const;
    int ThreadCount() const;
    void TakeExif(const CImgExif& exif, CFileMeta& meta);
    void FillRow(CRecBild& row, const CImageImportInput& input, const CImportFile& file,
                 const CFileMeta& meta);
    std::vector<qint32> KeywordsOf(const CImageImportInput& input, const CFileMeta& meta);
    qint16 FindOrAddObject(qint16 type, const QString& name, qint16 parent);
    QString NextNumber(const CImageImportInput& input, const QString& fileName);
    bool MetadataWanted() const;
    void Report(int stringId, const QString& first, const QString& second = QString());

    QString m_databasePath;
    COptions m_options;
    StepCallback m_step;
    bool m_running = false;
    QString m_mediumFolder;
    int m_runningNumber = 0;
    QStringList* m_report = nullptr;
    // Messages of the file being written, sent after its commit.
    std::vector<CUserMessage> m_messages;
};

}  // namespace zv
