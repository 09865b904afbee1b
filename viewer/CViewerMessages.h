#pragma once
#include <QObject>
#include <QString>

namespace zv::viewer {

// The main frame's six messages: views and dialogs never call each other, they emit these and the frame
// acts on them (a message does nothing while its view is missing).
class CViewerMessages : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    // The image view shows the picture with that record number.
    void ShowPicture(int pictureNr);
    // The content search runs over a keyword text ("12#5#7#", empty for all pictures); the list refills.
    void ContentSearch(const QString& keywordText);
    void ShowHelp(int topic);
    void PictureProperties();
    void CopyPictureFile();
    void CopyToClipboard();
};

}  // namespace zv::viewer
