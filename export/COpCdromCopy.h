#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CImageParams.h"

namespace zv {

class CGdPictureImaging;

// The copies of a CD-ROM export: each picture's file into "pics" through the image transformation
// (always turned upright), under the name PicsFileNames gives, and the viewer's files into the target.
// Problems of single pictures become lines (GetProblems) and the run goes on.
class COpCdromCopy {
  public:
    COpCdromCopy(QString databasePath, CGdPictureImaging& imaging);
    virtual ~COpCdromCopy() = default;

    // Record numbers (BI_Nr) in the window's order; the copies go medium by medium.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    void SetTargetFolder(const QString& folder) { m_target = folder; }
    void SetImageParams(const CImageParams& params) { m_params = params; }
    // Today's year for the watermark's %J.
    void SetYear(int year) { m_year = year; }
    // Called before each picture with the count so far (1, 2, ...); true ends the loop after that picture.
    void SetStep(std::function<bool(int)> step) { m_step = std::move(step); }

    // The pictures' names in "pics" by record number, as the data file names them (with the same image
    // parameters).
    QHash<qint32, QString> Names() const;
    // Copies into "<target>/pics"; false when the step asked to stop (the picture at hand was finished).
    bool CopyPictures();
    // Copies every file of the viewer's folder (with its sub-folders) into the target, replacing files of
    // the same name; false when the folder is missing (a line says so).
    bool CopyViewerFiles(const QString& viewerFolder);

    // One line per picture or file that was not copied.
    const QStringList& GetProblems() const { return m_problems; }
    int GetFailedCount() const { return m_failed; }
    // Pictures whose copy could not be written (not those whose source was missing or unreadable).
    int GetUnwrittenCount() const { return m_unwritten; }

  private:
    struct Row;
    std::vector<Row> ReadRows() const;
    QHash<qint32, QString> NamesOf(const std::vector<Row>& rows) const;
    // Resized, watermarked, sharpened or compressed: every copy is written anew.
    bool ImageChanges() const;
    void Problem(int stringId, const QString& subject, const QString& detail = QString());

    QString m_databasePath;
    CGdPictureImaging& m_imaging;
    std::vector<qint32> m_pictures;
    QString m_target;
    CImageParams m_params;
    int m_year = 0;
    std::function<bool(int)> m_step;
    QStringList m_problems;
    int m_failed = 0;
    int m_unwritten = 0;
};

// Copies every file of the viewer's folder (with its sub-folders) into target, each written aside and put
// over a file of the same name when whole; one line per file that was not copied goes to problems. False when
// the folder or the program "ZvView" in it is missing (a line says so; nothing is copied then).
bool CopyViewerBundle(const QString& viewerFolder, const QString& target, QStringList& problems);

}  // namespace zv
