/*
 * Re-reads metadata from image files into picture records. For each listed picture, Run finds the
 * file, loads it through the imaging adapter and fills the EXIF and IPTC readers. In one
 * transaction it then settles the rotation, lets TakeExif and TakeIptc set the fields for the
 * ticked items, and updates the record. TakeExif and TakeIptc dispatch on item numbers, so the
 * cases must keep the order of the check lists. Log lines build up over the whole run, while the
 * messages for the main window are gathered per picture and sent after its commit.
 */
#include "COpMetaReread.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "CGdPictureImaging.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CMetaTags.h"
#include "CRecBild.h"
#include "CRecLnkBildStichwort.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CameraFillerText.h"
#include "PictureFileOrientation.h"
#include "PictureObjectTypes.h"
#include "StringIds.h"
#include "UserMessages.h"

namespace zv {

namespace {

// Releases an image of the adapter whichever way the picture's step ends.
struct CLoadedImage {
    // Held by reference, so the adapter must outlive this holder; Run declares it before the loop
    // for that reason.
    CGdPictureImaging& imaging;
    int id;
    ~CLoadedImage() {
        // Id 0 means the load failed and there is nothing to release.
        if (id != 0) imaging.ReleaseImage(id);
    }
};

// Runs of blanks between two words become one blank; blanks at the ends are left to the name's store.
QString CollapseInnerBlanks(const QString& text) {
    // The pattern needs two or more blanks with a non-blank on both sides, so "AB   12" becomes
    // "AB 12" while blanks at either end stay.
    static const QRegularExpression kInnerRun(QStringLiteral("(?<=\\S) {2,}(?=\\S)"));
    QString collapsed = text;
    return collapsed.replace(kInnerRun, QStringLiteral(" "));
}

}  // namespace

COpMetaReread::COpMetaReread(const QString& databasePath) : m_databasePath(databasePath) {}

// The readers and the adapter are created once and serve every picture of the run. A picture that
// cannot be found or read is skipped and the loop goes on with the next.
bool COpMetaReread::Run() {
    m_log.clear();
    CRecBild picture(m_databasePath);
    picture.Open();
    CImgExif exif;
    CImgIptc iptc;
    CGdPictureImaging imaging;
    bool cancelled = false;
    for (const int pictureNr : m_pictures) {
        if (cancelled) {
            break;
        }
        // The answer is tested only at the top of the next pass, so the picture at hand is still
        // finished. Without a callback the run cannot be cancelled.
        cancelled = m_step && m_step();
        // A number without a record is passed over without a log line; only file problems are
        // logged.
        if (!picture.SeekNr(pictureNr)) {
            continue;
        }
        const QString path = PictureImageFile(m_databasePath, picture);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            Log(Str::LogFileNotFound, picture.BI_Nummer, path);
            continue;
        }
        // The adapter reads the header only: size and metadata come without decoding the pixels.
        const CLoadedImage image{imaging, imaging.LoadFromFile(path)};
        // Leaving here is harmless for the holder, whose destructor skips id 0.
        if (image.id == 0) {
            Log(Str::LogFileUnreadable, picture.BI_Nummer, path);
            continue;
        }
        const int width = imaging.GetWidth(image.id);
        const int height = imaging.GetHeight(image.id);
        exif.ReadFromImage(imaging, image.id);
        iptc.ReadFromImage(imaging, image.id);
        // Damage is only logged; the picture still goes on with whatever values could be read.
        if (const CMetaTags* tags = imaging.GetMetaTags(image.id); tags && tags->IsDamaged()) {
            Log(Str::LogMetadataDamaged, picture.BI_Nummer, path);
        }
        // Dropped per picture, so that one picture's messages are not sent again with the next.
        m_messages.clear();
        // Opened before the first change, so that an exception on the way to Commit rolls the
        // picture back. The messages are then not sent either, as the exception leaves Run before
        // the hub is reached.
        CSqliteTransaction transaction(picture.Database());
        picture.Edit();
        // Before the size: a camera file turned upright stands the other way round.
        const CMetaTags* tags = imaging.GetMetaTags(image.id);
        // Changes the record only while it has neither turn nor mirror. Item 6 of TakeExif reads
        // the rotation set here to decide whether width and height change places.
        TakeExifRotation(picture, tags ? ExifOrientation(*tags) : std::nullopt);
        TakeExif(exif, picture, width, height);
        TakeIptc(iptc, exif, picture);
        picture.Update();
        transaction.Commit();
        // Without a main window the messages are simply dropped; the records are already written.
        if (CMainFrameHub* hub = CMainFrameHub::Current()) {
            for (const CUserMessage& message : m_messages) hub->SendUserMessage(message);
        }
    }
    return !cancelled;
}

// Sets the ticked fields in the edited record; Run writes them with Update. A value the file lacks
// leaves the field as it was and adds a log line. Item 6 differs: it takes its size from the image
// itself and never logs.
void COpMetaReread::TakeExif(const CImgExif& exif, CRecBild& picture, int width, int height) {
    const QString& number = picture.BI_Nummer;
    for (const int item : m_exifItems) {
        switch (item) {
            case 0:
                if (exif.HasDate())
                    picture.BI_Date = exif.GetDate();
                else
                    Log(Str::LogExifDateTimeMissing, number);
                break;
            // Date and time share one log text, so a file lacking both gives two equal lines when
            // both items are ticked.
            case 1:
                if (exif.HasTime())
                    picture.BI_Time = exif.GetTimeSeconds();
                else
                    Log(Str::LogExifDateTimeMissing, number);
                break;
            case 2:
                // One of the two names is enough; CameraName joins whatever is there.
                if (exif.HasModel() || exif.HasMake()) {
                    picture.BI_Kamera =
                        FindOrAddObject(kObjectTypeCamera, CameraName(exif.GetMake(), exif.GetModel()), -1);
                } else {
                    Log(Str::LogExifCameraMissing, number);
                }
                break;
            case 3:
                if (exif.HasFocalLength()) {
                    // Rounds to whole millimetres by adding a half and cutting: 34.6 becomes 35
                    // and 50.4 becomes 50.
                    picture.BI_Brennweite = static_cast<qint16>(std::trunc(exif.GetFocalLength() + 0.5));
                } else {
                    Log(Str::LogExifFocalLengthMissing, number);
                }
                break;
            case 4:
                if (exif.HasExposureTime())
                    picture.BI_Verschlusszeit = exif.GetExposureTime();
                else
                    Log(Str::LogExifExposureTimeMissing, number);
                break;
            case 5:
                if (exif.HasFNumber())
                    picture.BI_Blende = exif.GetFNumber();
                else
                    Log(Str::LogExifApertureMissing, number);
                break;
            case 6: {
                // A picture turned by a quarter stands the other way round.
                const bool turned = picture.BI_DigiRotate % 2 != 0;
                // The size is stored as the picture is shown: a file of 4000 x 3000 with rotation
                // 1 gives 3000 x 4000, and so format 0.
                picture.BI_DigiPixBreite = turned ? height : width;
                picture.BI_DigiPixHoehe = turned ? width : height;
                picture.BI_Format = PictureFormat(picture.BI_DigiPixBreite, picture.BI_DigiPixHoehe);
                break;
            }
            case 7:
                if (exif.HasIso())
                    picture.BI_ISO = exif.GetIso();
                else
                    Log(Str::LogExifIsoMissing, number);
                break;
            case 8:
                if (exif.HasExposureBias())
                    picture.BI_Korrektur = exif.GetExposureBias();
                else
                    Log(Str::LogExposureBiasMissing, number);
                break;
            case 9:
                if (exif.HasExposureProgram()) {
                    // A program that is present but has no text is stored as -1 and does not
                    // create an object with an empty name.
                    const QString text = exif.GetExposureProgramText();
                    picture.BI_PrgBelichtung =
                        text.isEmpty() ? qint16{-1} : FindOrAddObject(kObjectTypeProgram, text, -1);
                } else {
                    Log(Str::LogExposureProgramMissing, number);
                }
                break;
            case 10:
                if (exif.HasGpsLatitude())
                    picture.BI_PlaceCoordY = exif.GetGpsLatitude();
                else
                    Log(Str::LogGpsLatitudeMissing, number);
                break;
            case 11:
                if (exif.HasGpsLongitude())
                    picture.BI_PlaceCoordX = exif.GetGpsLongitude();
                else
                    Log(Str::LogGpsLongitudeMissing, number);
                break;
            case 12:
                if (exif.HasGpsAltitude())
                    picture.BI_PlaceHeight = exif.GetGpsAltitude();
                else
                    Log(Str::LogGpsAltitudeMissing, number);
                break;
            default:
                break;
        }
    }
}

void COpMetaReread::TakeIptc(const CImgIptc& iptc, const CImgExif& exif, CRecBild& picture) {
    const QString& number = picture.BI_Nummer;
    // Carries the country from item 6 to item 7, where it becomes the parent of the state. It
    // stays -1 when this run took no country, so item 6 has to come before item 7 in the list.
    qint16 country = -1;
    for (const int item : m_iptcItems) {
        switch (item) {
            case 0:
                if (iptc.HasCity())
                    picture.BI_Ort2 = iptc.GetCity().left(kPictureTextLength);
                else
                    Log(Str::LogIptcPlaceMissing, number);
                break;
            case 1:
                if (iptc.HasObjectName())
                    picture.BI_Title = iptc.GetObjectName().left(kPictureTextLength);
                else
                    Log(Str::LogIptcTitleMissing, number);
                break;
            case 2: {
                // What the camera writes into every picture counts as no description.
                QString text;
                // The IPTC caption comes first; the EXIF description is used only when the caption
                // is missing or is camera filler.
                if (iptc.HasCaption() && !IsCameraFillerText(iptc.GetCaption()))
                    text = iptc.GetCaption();
                else if (exif.HasImageDescription() && !IsCameraFillerText(exif.GetImageDescription()))
                    text = exif.GetImageDescription();
                if (text.isEmpty()) {
                    Log(Str::LogIptcDescriptionMissing, number);
                    break;
                }
                // The overwrite setting matters for this field alone. Without it, "Beach" and a
                // new text "Sunset" become two lines, while a new text "Beach" is already
                // contained and adds nothing.
                if (m_overwrite || picture.BI_Beschreibung.isEmpty()) {
                    picture.BI_Beschreibung = text;
                } else if (!picture.BI_Beschreibung.contains(text)) {
                    // A repeated run must not stack the same text again.
                    picture.BI_Beschreibung += QStringLiteral("\r\n") + text;
                }
                break;
            }
            case 3:
                // Keywords go into their own link table and not into a field of the picture, hence
                // the record number as argument.
                ImportKeywords(iptc, picture.BI_Nr);
                break;
            case 4:
                if (!iptc.GetByline().isEmpty())
                    picture.BI_Creator = iptc.GetByline().left(kPictureTextLength);
                else
                    Log(Str::LogIptcPhotographerMissing, number);
                break;
            case 5:
                if (iptc.HasCopyrightNotice() || exif.HasCopyright()) {
                    // An IPTC notice that is present wins over the EXIF one.
                    const QString text =
                        iptc.HasCopyrightNotice() ? iptc.GetCopyrightNotice() : exif.GetCopyright();
                    picture.BI_CopyrightInfo = text.left(kPictureTextLength);
                } else {
                    Log(Str::LogIptcCopyrightMissing, number);
                }
                break;
            case 6:
                // A country the file lacks leaves the one typed by hand.
                if (iptc.HasCountry() && !iptc.GetCountry().trimmed().isEmpty()) {
                    // The trimmed name serves only for the test above; the name handed on is cut
                    // to length but keeps its blanks.
                    country =
                        FindOrAddObject(kObjectTypeCountry, iptc.GetCountry().left(kObjectNameLength), -1);
                    picture.BI_Country = country;
                } else {
                    Log(Str::LogIptcCountryMissing, number);
                }
                break;
            case 7:
                if (iptc.HasProvinceState() && !iptc.GetProvinceState().trimmed().isEmpty()) {
                    picture.BI_State = FindOrAddObject(
                        kObjectTypeState, iptc.GetProvinceState().left(kObjectNameLength), country);
                } else {
                    Log(Str::LogIptcStateMissing, number);
                }
                break;
            default:
                break;
        }
    }
}

// Finds or creates each keyword of the file and links it to the picture. Links already there are
// kept, including those to keywords the file does not name.
void COpMetaReread::ImportKeywords(const CImgIptc& iptc, qint32 pictureNr) {
    CRecStichwort keyword(m_databasePath);
    keyword.Open();
    CRecLnkBildStichwort link(m_databasePath);
    link.Open();
    for (int i = 0; i < iptc.GetKeywordCount(); ++i) {
        // Trimmed after the cut, so that a blank left at the end by the cut goes too.
        const QString name = iptc.GetKeyword(i).left(kKeywordNameLength).trimmed();
        qint32 nr = 0;
        if (!keyword.IsTableEmpty() && keyword.SeekName(name)) {
            nr = keyword.ST_Nummer;
        } else {
            nr = CRecStichwort::Create(keyword.Database(), name);
            // Only the message carries the name shortened to 99 characters; the keyword was
            // created with the full one.
            m_messages.push_back({UM_KEYWORD_ADDED_ALL, name.left(99), nr});
        }
        // Looked up before adding, so that a repeated run, or a keyword listed twice in one file,
        // does not link the picture twice.
        if (link.IsTableEmpty() || !link.SeekLink(pictureNr, nr)) {
            link.AddNew();
            link.LBS_BildNr = pictureNr;
            link.LBS_StichwortNr = nr;
            link.Update();
        }
    }
}

// Returns the number of the object with this type, name and parent, which FindOrAdd hands back
// through nr. When it reports true, a message to reload the picture pages is queued for after the
// commit.
qint16 COpMetaReread::FindOrAddObject(qint16 type, const QString& name, qint16 parent) {
    CRecObject object(m_databasePath);
    object.Open();
    qint16 nr = 0;
    if (object.FindOrAdd(type, name, nr, parent)) {
        m_messages.push_back({UM_RELOAD_PICTURE_PAGES, 0, 0});
    }
    return nr;
}

// Puts number and path into the "%s" places of the text, in that order. A text with a single place
// takes the number only, and the loop ends there.
void COpMetaReread::Log(int stringId, const QString& number, const QString& path) {
    QString line = LoadString(stringId);
    for (const QString& argument : {number, path}) {
        const qsizetype at = line.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        line.replace(at, 2, argument);
    }
    m_log << line;
}

// Avoids naming the maker twice. With make "ACME CORP", the model "ACME X1" starts with a word
// found in the make and stands alone; with make "ACME", the model "X1" gives "ACME X1". The
// comparison is case-sensitive.
QString COpMetaReread::CameraName(const QString& make, const QString& model) {
    // Cameras pad make and model with blanks to a fixed width; the padding is part of neither.
    const QString trimmedMake = make.trimmed();
    const QString trimmedModel = model.trimmed();
    const qsizetype blank = trimmedModel.indexOf(u' ');
    // A model of one word has no blank and leaves this empty, so the make is always put in front
    // of it.
    const QString firstWord = blank > 0 ? trimmedModel.left(blank) : QString();
    const QString name = !firstWord.isEmpty() && trimmedMake.contains(firstWord)
                             ? trimmedModel
                             : trimmedMake + u' ' + trimmedModel;
    return CollapseInnerBlanks(name);
}

// Expects the size as shown, so callers swap the sides of a picture turned by a quarter first.
qint16 COpMetaReread::PictureFormat(int width, int height) {
    if (height == width) return 1;
    if (height > width) return 0;
    // Integer arithmetic with a strict comparison: at height 1000 the limit is 1600, so a width of
    // 1600 is still landscape and 1601 is panorama.
    return width > height * 160 / 100 ? 3 : 2;
}

}  // namespace zv
