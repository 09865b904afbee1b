#pragma once
#include <QString>
#include <vector>

#include "CGdPictureImaging.h"
#include "CWizardPage.h"

namespace zv {

class COptionHTML;

// Web gallery, page 5: runs the generator with a progress window and shows what it made, what went
// wrong on the way, or why it stopped.
class CDiaHTMLStep5 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaHTMLStep5(QString databasePath, COptionHTML& option, QWidget* parent);

    void SetPictureList(const std::vector<qint32>& pictures) { m_pictures = pictures; }
    const std::vector<qint32>& GetPictureList() const { return m_pictures; }
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    // Writes the gallery of the saved settings; database errors are thrown.
    void Run();

    // The counts and the start page (or the reason of a stop) and the first problem lines, as the page
    // shows them.
    static QString ResultText(int result, int pages, int previews, int images, const QString& error,
                              const QStringList& problems, const QString& startPage = {});

  private:
    QString m_databasePath;
    COptionHTML& m_option;
    std::vector<qint32> m_pictures;
    QString m_programFolder;
    CGdPictureImaging m_imaging;
};

}  // namespace zv
