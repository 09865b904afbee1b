#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

#include "ArchiveTest.h"
#include "CGdPictureImaging.h"
#include "COpCreateHTMLOverview.h"
#include "COptionHTML.h"

namespace zv::test {

// An archive whose pictures share one small camera JPEG, the gallery settings of a fresh profile with the
// gallery folder in the test's HOME, and the templates the build places beside the program.
class WebGalleryFixture : public ArchiveTest {
  protected:
    WebGalleryFixture();
    void SetUp() override;

    struct Picture {
        QString number{};
        QString place{};
        QString description{};
        QString date{};
        int format = 1;
        QString file{};  // empty: the shared JPEG
        int rotate = 0;
    };
    void AddPicture(int nr, const Picture& picture);
    // Pictures 1..count numbered "P<nr>", each with a place, a note and a date.
    std::vector<qint32> AddPictures(int count);

    // Runs the generator on list; the counters and problems stay in m_run.
    int RunGallery(const std::vector<qint32>& list, COpCreateHTMLOverview::IProgress* progress = nullptr);
    QByteArray Page(const QString& name) const;
    QString GalleryFile(const QString& relative) const;

    COptionHTML m_option;
    QString m_gallery;
    QString m_source;
    CGdPictureImaging m_imaging;
    std::unique_ptr<COpCreateHTMLOverview> m_run;
};

}  // namespace zv::test
