#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "CMainFrameHub.h"

namespace zv {

class CImgExif;
class CImgIptc;
class CRecBild;

// The run of the metadata re-read: takes the ticked EXIF, GPS and IPTC values from the image files of
// the listed pictures into their records, finds or adds the objects and keywords they name and collects
// the log lines. Nothing is written into image files. Each picture is written in its own transaction, so a
// cancel or an error keeps every picture finished before it. Set up, then Run.
class COpMetaReread {
  public:
    // Called before each picture: advances the progress, lets the window repaint and answers whether the
    // user cancelled; a cancel ends the loop after that picture.
    using StepCallback = std::function<bool()>;

    explicit COpMetaReread(const QString& databasePath);

    // Record numbers (BI_Nr) in list order.
    void SetPictureList(const QList<int>& pictureNrs) { m_pictures = pictureNrs; }
    // The ticked items of the two check lists, in list order.
    void SetExifItems(const QList<int>& items) { m_exifItems = items; }
    void SetIptcItems(const QList<int>& items) { m_iptcItems = items; }
    void SetOverwrite(bool overwrite) { m_overwrite = overwrite; }
    void SetStepCallback(StepCallback step) { m_step = std::move(step); }

    // True when the loop ran to the end, false when it was cancelled. Database errors raise the engine
    // exception; the picture being written is rolled back.
    bool Run();
    const QStringList& LogLines() const { return m_log; }

    // The camera object's name from make and model (the model alone when its first word is in the make),
    // each without its padding, inner runs of blanks as one.
    static QString CameraName(const QString& make, const QString& model);
    // BI_Format of a picture: 0 portrait, 1 square, 2 landscape, 3 panorama (wider than 1.6 : 1).
    static qint16 PictureFormat(int width, int height);

  private:
    void TakeExif(const CImgExif& exif, CRecBild& picture, int width, int height);
    void TakeIptc(const CImgIptc& iptc, const CImgExif& exif, CRecBild& picture);
    void ImportKeywords(const CImgIptc& iptc, qint32 pictureNr);
    qint16 FindOrAddObject(qint16 type, const QString& name, qint16 parent);
    void Log(int stringId, const QString& number, const QString& path = QString());

    QString m_databasePath;
    QList<int> m_pictures;
    QList<int> m_exifItems;
    QList<int> m_iptcItems;
    bool m_overwrite = false;
    StepCallback m_step;
    QStringList m_log;
    // Messages of the picture being written, sent after its commit.
    std::vector<CUserMessage> m_messages;
};

}  // namespace zv
