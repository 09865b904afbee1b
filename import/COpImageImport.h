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
// run goes on with the next one. Set up, then Run once per input.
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
    };

    COpImageImport(const QString& databasePath, const COptions& options);

    void SetStepCallback(StepCallback step) { m_step = std::move(step); }

    // Imports the checked files; the input passed ValidateImageImport.
    CResult Run(const CImageImportInput& input);

    // The picture number of a file named by mode 0: the name up to its first "." (none when the name
    // starts with it), at most 20 characters.
    static QString NumberFromFileName(const QString& fileName);

  private:
    struct CFileMeta;
    // Imports one file: false, with its report line, when it got no picture.
    bool ImportFile(const CImageImportInput& input, const CImportFile& file);
    void ReadMeta(const QString& path, CFileMeta& meta);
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
    QString m_mediumFolder;
    int m_runningNumber = 0;
    QStringList* m_report = nullptr;
    // Messages of the file being written, sent after its commit.
    std::vector<CUserMessage> m_messages;
};

}  // namespace zv
