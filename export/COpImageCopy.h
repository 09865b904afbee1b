#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CImageParams.h"

namespace zv {

class CGdPictureImaging;

// The run of "Bilddateien kopieren": each listed picture's file into one folder, medium by medium, through
// the image transformation (size, watermark, sharpening, JPEG quality and, on request, the stored turn),
// named by its file name or by its picture number. An existing file is never replaced. What could not be
// copied becomes a line (GetProblems) and the run goes on.
class COpImageCopy {
  public:
    COpImageCopy(QString databasePath, CGdPictureImaging& imaging);
    virtual ~COpImageCopy() = default;

    // Record numbers (BI_Nr) in the window's order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    void SetTargetFolder(const QString& folder) { m_target = folder; }
    void SetImageParams(const CImageParams& params) { m_params = params; }
    // Writes each picture's stored turn and mirror into its copy.
    void SetFlipRotate(bool on) { m_flipRotate = on; }
    // Names each copy by its picture number and the file's own extension.
    void SetNameByNumber(bool on) { m_nameByNumber = on; }
    // Today's year for the watermark's %J.
    void SetYear(int year) { m_year = year; }
    // Called before each picture with the count so far (1, 2, ...); true ends the loop after that picture.
    void SetStep(std::function<bool(int)> step) { m_step = std::move(step); }

    // False when the step asked to stop (the picture at hand was finished).
    bool Run();

    // One line per picture that was not copied.
    const QStringList& GetProblems() const { return m_problems; }
    int GetFailedCount() const { return static_cast<int>(m_problems.size()); }
    int GetCopiedCount() const { return m_copied; }

    // The copy's file name: the stored file's last part, or the picture number with the text after the
    // last "." of that part ("2004-001.jpeg"; no extension when it has none); made safe either way.
    static QString CopyName(const QString& storedFile, const QString& number, bool byNumber);

  private:
    struct Picture;
    void CopyOne(const Picture& picture, const QString& mediumPath);
    bool Reencodes(int rotate, int flip) const;

    QString m_databasePath;
    CGdPictureImaging& m_imaging;
    std::vector<qint32> m_pictures;
    QString m_target;
    CImageParams m_params;
    bool m_flipRotate = true;
    bool m_nameByNumber = false;
    int m_year = 0;
    std::function<bool(int)> m_step;
    QStringList m_problems;
    int m_copied = 0;
};

}  // namespace zv
