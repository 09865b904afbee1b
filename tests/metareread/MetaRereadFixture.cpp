/*
 * Builds a small archive with image files beside it, runs the re-read on it and reads back what
 * was stored. SetUp must have run first, because each helper uses the database or the folder it
 * makes. Every read helper opens a record of its own, so tests see the stored rows and not values
 * left in a record they wrote through. Rows and files have to exist before Run, which takes the
 * pictures by number.
 */
#include "MetaRereadFixture.h"

#include "ArchiveFixture.h"
#include "COpMetaReread.h"
#include "CRecLnkBildStichwort.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "TestFiles.h"

namespace zv::test {

void MetaRereadFixture::SetUp() {
    m_db = NewArchive();
    m_folder = MakeTempFolder(QStringLiteral("pictures"));
}

void MetaRereadFixture::AddPicture(int nr, const QString& file, int medium, int rotate,
                                   const QString& description) {
    CRecBild picture(m_db);
    picture.Open();
    picture.AddNew();
    picture.BI_Nr = nr;
    picture.BI_Nummer = QStringLiteral("P-%1").arg(nr);
    picture.BI_DigiFilePict = file;
    // The medium, turn and medium number columns are 16 bits wide, hence the casts here and in
    // AddMedium.
    picture.BI_DigiMedium = static_cast<qint16>(medium);
    picture.BI_DigiRotate = static_cast<qint16>(rotate);
    picture.BI_Beschreibung = description;
    picture.Update();
}

void MetaRereadFixture::AddMedium(int nr, const QString& path) {
    CRecMedium medium(m_db);
    medium.Open();
    medium.AddNew();
    medium.ME_Nr = static_cast<qint16>(nr);
    medium.ME_Path = path;
    medium.Update();
}

QString MetaRereadFixture::WriteCamera(const QString& name, const CameraMeta& meta, QSize size) {
    return WriteBytes(name, BuildCameraJpeg(meta, TestPixels(size.width(), size.height())));
}

QString MetaRereadFixture::WriteBytes(const QString& name, const QByteArray& bytes) {
    const QString path = m_folder + u'/' + name;
    WriteFile(path, bytes);
    return path;
}

std::unique_ptr<CRecBild> MetaRereadFixture::Picture(int nr) {
    auto picture = std::make_unique<CRecBild>(m_db);
    picture->Open();
    // A missing row is reported but does not stop the test, so the record is still returned and
    // its fields then mean nothing.
    EXPECT_TRUE(picture->SeekNr(nr));
    return picture;
}

MetaRereadFixture::Object MetaRereadFixture::FindObject(int type, const QString& name) {
    CRecObject object(m_db);
    object.Open();
    // An empty table is caught before the search. The result is then number 0 and parent 0, while
    // a stored object without a parent has parent -1.
    if (object.IsTableEmpty() || !object.FindNameType(name, static_cast<qint16>(type))) return {};
    return {object.OB_Nummer, object.OB_Parent};
}

int MetaRereadFixture::FindKeyword(const QString& name) {
    CRecStichwort keyword(m_db);
    keyword.Open();
    // The condition covers both tests: the number is read only if the table has rows and the name
    // was found.
    return !keyword.IsTableEmpty() && keyword.SeekName(name) ? keyword.ST_Nummer : 0;
}

int MetaRereadFixture::LinksOfPicture(int pictureNr) {
    CRecLnkBildStichwort link(m_db);
    link.Open();
    int count = 0;
    if (link.IsTableEmpty() || !link.SeekFirstOfBild(pictureNr)) return 0;
    // Counting relies on the links of a picture standing next to each other from the first one on,
    // and it ends at the first link of another picture or at the end.
    while (!link.IsEOF() && link.LBS_BildNr == pictureNr) {
        ++count;
        link.MoveNext();
    }
    return count;
}

QStringList MetaRereadFixture::Run(const QList<int>& pictures, const QList<int>& exifItems,
                                   const QList<int>& iptcItems, bool overwrite, bool* completed) {
    COpMetaReread op(m_db);
    op.SetPictureList(pictures);
    op.SetExifItems(exifItems);
    op.SetIptcItems(iptcItems);
    op.SetOverwrite(overwrite);
    // If Run throws, the exception passes through and completed stays unset. After a cancel the
    // log up to that point is still returned.
    const bool done = op.Run();
    if (completed) *completed = done;
    return op.LogLines();
}

}  // namespace zv::test
