#pragma once
#include <QString>
#include <QStringList>

namespace zv {

class CGdPictureImaging;
class COptionThumb;

// Progress of a thumbnail run: the dialog's progress window, or nothing.
class CThumbProgress {
  public:
    virtual ~CThumbProgress() = default;
    virtual void SetRange(int count) = 0;
    virtual void SetPos(int position) = 0;
    // What the run is at, for the user ("123 von 2.000").
    virtual void SetText(const QString& text) = 0;
    // Lets the window repaint and answers whether the user cancelled.
    virtual bool Cancelled() = 0;
};

// Writes thumbnails: a JPEG of the picture as stored (never turned), its longer edge the thumbnail size,
// named by ThumbnailFilePath. Set up with the options, then run one of the operations. Pictures left
// without a thumbnail and files that could not be deleted are collected as problem lines.
class COpThumbCreate {
  public:
    explicit COpThumbCreate(const QString& databasePath) : m_databasePath(databasePath) {}
    virtual ~COpThumbCreate() = default;

    // Not owned; without options every operation does nothing.
    void SetThumbOptions(const COptionThumb* options) { m_options = options; }

    // The transformation's result (0 done, 1000 unreadable, 1001 missing, 1002 not written); an error
    // thrown while it runs gives 1002. 0 without options.
    int CreateThumbnail(const QString& source, const QString& destination, CGdPictureImaging& imaging) const;
    // The thumbnail of one picture; 0 without options, for an unknown picture or one without a file.
    int CreateForPicture(int pictureNr, CGdPictureImaging& imaging) const;
    // Thumbnails for the pictures on a medium (below 1: every picture), each picture's file found by its
    // own medium. With onlyMissing an existing thumbnail stays. Stops after the picture at which the
    // progress reports a cancel.
    void CreateForMedium(int mediumNr, CThumbProgress* progress, bool onlyMissing);
    // Deletes the files "<number>.jpg" (any letter case, number positive and written without leading
    // zeros) of the thumbnail folder below 200000 bytes whose picture does not exist. Other files stay.
    void DeleteOrphans(CThumbProgress* progress);

    // One line per picture left without a thumbnail ("number: path: reason") and per file that could
    // not be deleted, in the order met.
    const QStringList& Problems() const { return m_problems; }
    // Thumbnails written, and pictures with a file left without one, by the runs so far.
    int Made() const { return m_made; }
    int Failed() const { return m_failed; }
    // The run's end for the user: how many were made and how many not, then the problem lines.
    QString Summary() const;

    // The JPEG quality of a quality setting: 97 (0), 90 (1), 80 (any other).
    static int JpegQuality(int qualitySetting);
    // Why a transformation's result left the source without a thumbnail, for the user.
    static QString ReasonText(int result, const QString& source);
    // The picture number of a thumbnail file name, 0 when the name is not one.
    static int ThumbnailNumber(const QString& fileName);

  private:
    QString m_databasePath;
    const COptionThumb* m_options = nullptr;
    QStringList m_problems;
    int m_made = 0;
    int m_failed = 0;
};

}  // namespace zv
