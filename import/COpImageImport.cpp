#include "COpImageImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <optional>

#include "CDbException.h"
#include "CGdPictureImaging.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImportPrefetch.h"
#include "CMetaTags.h"
#include "COpBildNr.h"
#include "COpMetaReread.h"
#include "COpPictureSave.h"
#include "COpThumbCreate.h"
#include "COptionBildNr.h"
#include "COptionDigital.h"
#include "COptionExif.h"
#include "COptionThumb.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CameraFillerText.h"
#include "ImportFilePlacement.h"
#include "ImportThumbLeftovers.h"
#include "LeadingNumber.h"
#include "PictureFileOrientation.h"
#include "PictureFilePath.h"
#include "PictureObjectTypes.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "UserMessages.h"

namespace zv {

namespace {

constexpr int kNumberLength = 20;
constexpr double kNoCoordinate = -10000000000.0;

// Files read ahead of the one being written, per thread: bounds what waits in memory.
constexpr int kAheadPerThread = 2;

// Releases an image of the adapter whichever way the file's step ends.
struct CLoadedImage {
    CGdPictureImaging& imaging;
    int id;
    ~CLoadedImage() {
        if (id != 0) imaging.ReleaseImage(id);
    }
};

}  // namespace

// What one file's metadata gives the new picture; the "not found" values stand until a value is taken.
struct COpImageImport::CFileMeta {
    bool loaded = false;
    int width = -1;
    int height = -1;
    CImgExif exif;
    CImgIptc iptc;
    qint32 date = -1;
    qint32 time = -1;
    qint16 camera = -1;
    qint16 program = -1;
    qint32 iso = -1;
    qint16 focalLength = 0;
    double fNumber = 0;
    double exposureTime = 0;
    double exposureBias = 0;
    double latitude = kNoCoordinate;
    double longitude = kNoCoordinate;
    double altitude = kNoCoordinate;
    std::optional<int> orientation;
    // The thumbnail made ahead under a name of its own, renamed to the picture's once it has its number.
    QString thumbnail;
    // Why the file got no thumbnail; empty when it got one or none was wanted.
    QString thumbnailProblem;
    // The file was read and holds no image the program can open.
    bool unreadable = false;
};

COpImageImport::COpImageImport(const QString& databasePath, const COptions& options)
    : m_databasePath(databasePath), m_options(options) {}

QString COpImageImport::NumberFromFileName(const QString& fileName) {
    const qsizetype point = fileName.indexOf(u'.');
    if (point == 0) return {};
    return fileName.left(point < 0 ? fileName.size() : point).left(kNumberLength);
}

bool COpImageImport::IsNumberCut(const QString& fileName) {
    const qsizetype point = fileName.indexOf(u'.');
    return point != 0 && (point < 0 ? fileName.size() : point) > kNumberLength;
}

COpImageImport::CResult COpImageImport::Run(const CImageImportInput& input) {
    if (m_running) {
        CResult refused;
        refused.refused = true;
        return refused;
    }
    m_running = true;
    struct CRunning {
        bool& running;
        ~CRunning() { running = false; }
    } running{m_running};
    return RunFiles(input);
}

COpImageImport::CResult COpImageImport::RunFiles(const CImageImportInput& input) {
    CResult result;
    m_report = &result.report;
    m_runningNumber = LeadingNumber(input.nextNumber);
    m_mediumFolder.clear();
    if (input.medium > 0) {
        CRecMedium medium(m_databasePath);
        medium.Open();
        if (!medium.IsTableEmpty() && medium.SeekNr(static_cast<qint16>(input.medium))) {
            m_mediumFolder = medium.ME_Path;
        }
    }
    // What a killed run left in the thumbnail folder goes before this run adds its own.
    if (m_options.thumb && m_options.thumb->GetOn()) RemoveImportThumbLeftovers(m_options.thumb->GetFolder());
    for (const QString& name : input.unreachableFiles) Report(Str::ImportNameNotUtf8, name);
    std::vector<const CImportFile*> checked;
    for (const CImportFile& file : input.files) {
        if (file.checked) checked.push_back(&file);
    }
    // Numbers are formed before any file is read: a file that cannot get a picture for its number is
    // neither read nor thumbnailed, so a second run over the same folder costs next to nothing.
    const int firstRunningNumber = m_runningNumber;
    std::vector<QString> numbers;
    numbers.reserve(checked.size());
    for (const CImportFile* file : checked) numbers.push_back(NextNumber(input, file->name));
    m_runningNumber = firstRunningNumber;
    const std::vector<bool> refused = RefusedByNumber(numbers);
    std::vector<CFileMeta> metas(checked.size());
    // Thumbnails made ahead for files the run did not reach (a cancel) go, however the run ends.
    const struct CLeftovers {
        const std::vector<CFileMeta>& metas;
        ~CLeftovers() {
            for (const CFileMeta& meta : metas) {
                if (!meta.thumbnail.isEmpty()) QFile::remove(meta.thumbnail);
            }
        }
    } leftovers{metas};
    {
        // The source is read: a copy placed in the run holds the same bytes, and a target that differs
        // gets no picture.
        const int threads = ThreadCount();
        CImportPrefetch prefetch(static_cast<int>(checked.size()), threads, threads * kAheadPerThread,
                                 [&](int index) {
                                     const size_t at = static_cast<size_t>(index);
                                     if (!refused[at])
                                         Prepare(input.folder + u'/' + checked[at]->name, index, metas[at]);
                                 });
        size_t next = 0;
        for (const CImportFile& file : input.files) {
            if (file.checked) {
                prefetch.WaitFor(static_cast<int>(next));
                const QString& number = numbers[next];
                CFileMeta& meta = metas[next++];
                // A failing file uses up its running number too; a cancel leaves the later ones free.
                if (input.numbering == CImageImportInput::kRunningNumber) ++m_runningNumber;
                if (ImportFile(input, file, number, meta)) {
                    ++result.imported;
                    result.importedFiles << file.name;
                    if (!meta.thumbnailProblem.isEmpty())
                        Report(Str::ImportNoThumbnail, file.name, meta.thumbnailProblem);
                }
                if (!meta.thumbnail.isEmpty()) QFile::remove(meta.thumbnail);
                meta = CFileMeta();
            }
            if (m_step && m_step()) {
                result.cancelled = true;
                break;
            }
        }
    }
    if (result.cancelled) Report(Str::ImportCancelled, {});
    result.runningNumber = m_runningNumber;
    m_report = nullptr;
    if (result.imported > 0) {
        result.importedFiles.sort();
        if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_SHOW_NEW_PICTURES, 0, 0});
    }
    return result;
}

std::vector<bool> COpImageImport::RefusedByNumber(const std::vector<QString>& numbers) const {
    std::vector<bool> refused(numbers.size(), false);
    try {
        CRecBild pictures(m_databasePath);
        pictures.Open();
        const bool empty = pictures.IsTableEmpty();
        for (size_t i = 0; i < numbers.size(); ++i)
            refused[i] = numbers[i].isEmpty() || (!empty && pictures.SeekNummer(numbers[i]));
    } catch (const CDbException&) {
        // Each file's own step meets the failure again and reports it.
    }
    return refused;
}

int COpImageImport::ThreadCount() const {
    if (m_options.threads > 0) return m_options.threads;
    return std::max(QThread::idealThreadCount(), 1);
}

void COpImageImport::Prepare(const QString& path, int index, CFileMeta& meta) const {
    CGdPictureImaging imaging;
    {
        // Opening reads the header only; a file without a readable one is said in the report.
        const CLoadedImage image{imaging, imaging.LoadFromFile(path)};
        meta.unreadable = image.id == 0;
        if (image.id != 0 && MetadataWanted()) {
            meta.loaded = true;
            meta.width = imaging.GetWidth(image.id);
            meta.height = imaging.GetHeight(image.id);
            meta.exif.ReadFromImage(imaging, image.id);
            meta.iptc.ReadFromImage(imaging, image.id);
            if (const CMetaTags* tags = imaging.GetMetaTags(image.id))
                meta.orientation = ExifOrientation(*tags);
        }
    }
    if (m_options.thumb && m_options.thumb->GetOn()) {
        COpThumbCreate thumbs(m_databasePath);
        thumbs.SetThumbOptions(m_options.thumb);
        const QString name = QStringLiteral("%1/~import-%2-%3.jpg")
                                 .arg(m_options.thumb->GetFolder())
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(index);
        // Without a thumbnail the run goes on (the report says why); the thumbnail run can make it later.
        const int made = thumbs.CreateThumbnail(path, name, imaging);
        if (made == 0)
            meta.thumbnail = name;
        else
            meta.thumbnailProblem = COpThumbCreate::ReasonText(made, path);
    }
}

void COpImageImport::TakeThumbnail(CFileMeta& meta, int pictureNr) const {
    if (meta.thumbnail.isEmpty()) return;
    // The thumbnail was written whole under its own name; the rename replaces a stale one at once.
    const QString target = ThumbnailFilePath(m_options.thumb->GetFolder(), pictureNr);
    if (std::rename(QFile::encodeName(meta.thumbnail).constData(), QFile::encodeName(target).constData()) ==
        0)
        meta.thumbnail.clear();
}

bool COpImageImport::ImportFile(const CImageImportInput& input, const CImportFile& file,
                                const QString& number, CFileMeta& meta) {
    const bool keepInPlace = input.medium <= 0 || input.fileOperation == CImageImportInput::kKeepInPlace;
    const QString source = input.folder + u'/' + file.name;
    const QString target = keepInPlace ? source : m_mediumFolder + u'/' + file.name;
    bool copiedHere = false;
    QString reason;
    if (!PlaceImportFile(source, target, &copiedHere, &reason)) {
        // A failed write says why; a target that holds other bytes has no system reason.
        if (reason.isEmpty())
            Report(Str::ImportCopyFailed, file.name);
        else
            Report(Str::ImportCopyFailedReason, file.name, reason);
        return false;
    }
    bool belowMedium = false;
    const QString stored =
        input.medium > 0 ? StoredPictureFile(target, m_mediumFolder, &belowMedium) : target;

    m_messages.clear();
    qint32 pictureNr = 0;
    try {
        CRecBild pictures(m_databasePath);
        pictures.Open();
        CSqliteTransaction transaction(pictures.Database());
        // The camera and program objects stay even when a check below refuses the file.
        TakeExif(meta.exif, meta);
        int problem = 0;
        if (number.isEmpty()) {
            problem = Str::ImportInvalidNumber;
        } else if (stored.size() > kPictureTextLength) {
            problem = Str::ImportPathTooLong;
        } else if (!pictures.IsTableEmpty() && pictures.SeekNummer(number)) {
            problem = Str::ImportNumberExists;
        }
        if (problem == 0) {
            COpPictureSave save(m_databasePath);
            save.SetDefaults(m_options.defaults);
            COpPictureSave::CPicture picture;
            picture.fields = [&](CRecBild& row) {
                row.BI_Nummer = number;
                row.BI_DigiFilePict = stored;
                FillRow(row, input, file, meta);
            };
            picture.keywords = KeywordsOf(input, meta);
            picture.treeNodes = input.treeNodes;
            pictureNr = save.Create(picture);
        }
        transaction.Commit();
        // A clash of a number cut from a long name says so: the user sees why two files met.
        if (problem == Str::ImportNumberExists && input.numbering == CImageImportInput::kFromFileName &&
            IsNumberCut(file.name))
            problem = Str::ImportCutNumberExists;
        if (problem != 0) Report(problem, file.name, number.toUpper());
    } catch (const CDbException& error) {
        // The file's transaction is rolled back by now; its copy goes with it.
        if (copiedHere) QFile::remove(target);
        m_messages.clear();
        Report(Str::ImportDatabaseError, file.name, error.Message());
        return false;
    }
    if (CMainFrameHub* hub = CMainFrameHub::Current()) {
        for (const CUserMessage& message : m_messages) hub->SendUserMessage(message);
    }
    m_messages.clear();
    if (pictureNr == 0) return false;
    TakeThumbnail(meta, pictureNr);
    if (meta.unreadable) Report(Str::ImportNoReadableImage, file.name);
    return true;
}

bool COpImageImport::MetadataWanted() const {
    for (int flag = 0; flag < COptionExif::kFlagCount; ++flag) {
        if (m_options.exif->Get(static_cast<COptionExif::Flag>(flag)) != 0) return true;
    }
    return m_options.digital->GetAutoDim() != 0 || m_options.digital->GetAutoFormat() != 0;
}

void COpImageImport::TakeExif(const CImgExif& exif, CFileMeta& meta) {
    if (!meta.loaded) return;
    const COptionExif& on = *m_options.exif;
    if (on.GetExifBw() && exif.HasFocalLength()) {
        meta.focalLength = static_cast<qint16>(std::trunc(exif.GetFocalLength() + 0.5));
    }
    if (on.GetExifBlende() && exif.HasFNumber()) meta.fNumber = exif.GetFNumber();
    if (on.GetExifVz() && exif.HasExposureTime()) meta.exposureTime = exif.GetExposureTime();
    if (on.GetExifKamera() && (exif.HasModel() || exif.HasMake())) {
        meta.camera = FindOrAddObject(kObjectTypeCamera,
                                      COpMetaReread::CameraName(exif.GetMake(), exif.GetModel()), -1);
    }
    if (on.GetExifDatum() && exif.HasDate()) meta.date = exif.GetDate();
    if (on.GetAufnahmezeit() && exif.HasTime()) meta.time = exif.GetTimeSeconds();
    if (on.GetExifISO() && exif.HasIso()) meta.iso = exif.GetIso();
    if (on.GetExposureBias() && exif.HasExposureBias()) meta.exposureBias = exif.GetExposureBias();
    if (on.GetExposureProgram() && exif.HasExposureProgram()) {
        const QString text = exif.GetExposureProgramText();
        if (!text.isEmpty()) meta.program = FindOrAddObject(kObjectTypeProgram, text, -1);
    }
    if (on.GetGpsLatitude() && exif.HasGpsLatitude()) meta.latitude = exif.GetGpsLatitude();
    if (on.GetGpsLongitude() && exif.HasGpsLongitude()) meta.longitude = exif.GetGpsLongitude();
    if (on.GetGpsAltitude() && exif.HasGpsAltitude()) meta.altitude = exif.GetGpsAltitude();
}

void COpImageImport::FillRow(CRecBild& row, const CImageImportInput& input, const CImportFile& file,
                             const CFileMeta& meta) {
    const COptionExif& on = *m_options.exif;
    const CImgExif& exif = meta.exif;
    const CImgIptc& iptc = meta.iptc;
    row.BI_Datum = input.dateNote;
    row.BI_Ort2 = input.place;
    if (on.GetXmpOrt() && iptc.HasCity()) row.BI_Ort2 = iptc.GetCity();
    row.BI_Ort2 = row.BI_Ort2.left(kPictureTextLength);
    row.BI_Title = input.title;
    if (on.GetXmpTitle() && iptc.HasObjectName()) {
        if (!row.BI_Title.isEmpty()) row.BI_Title += u' ';
        row.BI_Title += iptc.GetObjectName();
    }
    row.BI_Title = row.BI_Title.left(kPictureTextLength);
    QString description = input.description;
    while (description.endsWith(u'\r') || description.endsWith(u'\n')) description.chop(1);
    // What the camera writes into every picture says nothing about this one.
    QString fileDescription;
    if (iptc.HasCaption() && !IsCameraFillerText(iptc.GetCaption())) {
        fileDescription = iptc.GetCaption();
    } else if (exif.HasImageDescription() && !IsCameraFillerText(exif.GetImageDescription())) {
        fileDescription = exif.GetImageDescription();
    }
    if (on.GetXmpDescription() && !fileDescription.isEmpty()) {
        if (!description.isEmpty()) description += QStringLiteral("\r\n");
        description += fileDescription;
    }
    row.BI_Beschreibung = description;
    if (on.GetXmpCreator() && iptc.HasByline()) row.BI_Creator = iptc.GetByline();
    row.BI_Creator = row.BI_Creator.left(kPictureTextLength);
    if (on.GetXmpRights() && (iptc.HasCopyrightNotice() || exif.HasCopyright())) {
        row.BI_CopyrightInfo = iptc.HasCopyrightNotice() ? iptc.GetCopyrightNotice() : exif.GetCopyright();
    }
    row.BI_CopyrightInfo = row.BI_CopyrightInfo.left(kPictureTextLength);

    // Not turned by the user, a camera file stands as its EXIF orientation says; size and format are
    // those of the picture as shown.
    row.BI_DigiRotate = static_cast<qint16>(file.rotation % 4);
    row.BI_DigiFlip = 0;
    row.BI_Format = 2;
    const bool measured = meta.loaded && meta.width > 0 && meta.height > 0;
    const bool autoFormat = m_options.digital->GetAutoFormat() != 0 && measured;
    TakeFileOrientation(row, file.rotation == 0 ? meta.orientation : std::nullopt,
                        autoFormat ? meta.width : 0, autoFormat ? meta.height : 0);
    const bool turned = row.BI_DigiRotate % 2 != 0;
    const bool autoDim = m_options.digital->GetAutoDim() != 0 && measured;
    row.BI_DigiPixBreite = autoDim ? (turned ? meta.height : meta.width) : -1;
    row.BI_DigiPixHoehe = autoDim ? (turned ? meta.width : meta.height) : -1;
    row.BI_Quality = static_cast<qint16>(input.quality);
    row.BI_Kamera = meta.camera;
    row.BI_Brennweite = meta.focalLength;
    row.BI_PrgBelichtung = meta.program;
    row.BI_Blende = meta.fNumber;
    row.BI_Verschlusszeit = meta.exposureTime;
    row.BI_Korrektur = meta.exposureBias;
    row.BI_ISO = meta.iso;
    // One rule with the metadata re-read: latitude in Y, longitude in X.
    row.BI_PlaceCoordY = meta.latitude;
    row.BI_PlaceCoordX = meta.longitude;
    row.BI_PlaceHeight = meta.altitude;
    row.BI_DigiMedium = static_cast<qint16>(std::max(input.medium, 0));

    row.BI_Date = meta.date;
    T_ODate date;
    if (row.BI_Date == -1 && !input.dateText.trimmed().isEmpty() &&
        date.Parse(input.dateText.trimmed(), 0) == 0) {
        row.BI_Date = date.GetDayNumber();
    }
    row.BI_Time = meta.time;
    T_OTime time;
    if (row.BI_Time == -1 && !input.timeText.trimmed().isEmpty() &&
        time.Parse(input.timeText.trimmed(), 0) == 0) {
        row.BI_Time = time.GetSecondsOfDay();
    }

    row.BI_Country = -1;
    row.BI_State = -1;
    // A blank country names none, and a state stands only under a country that exists.
    if (on.GetXmpCountry() && iptc.HasCountry() && !iptc.GetCountry().trimmed().isEmpty()) {
        row.BI_Country = FindOrAddObject(kObjectTypeCountry, iptc.GetCountry().left(kObjectNameLength), -1);
    }
    if (on.GetXmpState() && row.BI_Country > 0 && iptc.HasProvinceState() &&
        !iptc.GetProvinceState().trimmed().isEmpty()) {
        row.BI_State = FindOrAddObject(kObjectTypeState, iptc.GetProvinceState().left(kObjectNameLength),
                                       static_cast<qint16>(row.BI_Country));
    }
    row.BI_DigiOnlineDB = input.online;
}

std::vector<qint32> COpImageImport::KeywordsOf(const CImageImportInput& input, const CFileMeta& meta) {
    std::vector<qint32> keywords = input.defaultKeywords;
    if (!m_options.exif->GetXmpKeywords()) return keywords;
    CRecStichwort keyword(m_databasePath);
    keyword.Open();
    for (int i = 0; i < meta.iptc.GetKeywordCount(); ++i) {
        const QString name = meta.iptc.GetKeyword(i).left(kKeywordNameLength).trimmed();
        if (name.isEmpty()) continue;
        qint32 nr = 0;
        if (!keyword.IsTableEmpty() && keyword.SeekName(name)) {
            nr = keyword.ST_Nummer;
        } else {
            nr = CRecStichwort::Create(keyword.Database(), name);
            m_messages.push_back({UM_KEYWORD_ADDED_ALL, name, nr});
        }
        keywords.push_back(nr);
    }
    return keywords;
}

qint16 COpImageImport::FindOrAddObject(qint16 type, const QString& name, qint16 parent) {
    CRecObject object(m_databasePath);
    object.Open();
    qint16 nr = 0;
    if (object.FindOrAdd(type, name, nr, parent)) m_messages.push_back({UM_RELOAD_PICTURE_PAGES, 0, 0});
    return nr;
}

QString COpImageImport::NextNumber(const CImageImportInput& input, const QString& fileName) {
    if (input.numbering == CImageImportInput::kFromFileName) return NumberFromFileName(fileName);
    if (input.numbering != CImageImportInput::kRunningNumber) return {};
    QString text = QString::number(m_runningNumber++);
    if (const COptionBildNr* option = m_options.bildNr) {
        COpBildNr().PadWithZeros(text, option->GetNull() != 0, option->GetLen());
    }
    return input.prefix + text;
}

void COpImageImport::Report(int stringId, const QString& first, const QString& second) {
    QString line = LoadString(stringId);
    for (const QString& argument : {first, second}) {
        const qsizetype at = line.indexOf(QStringLiteral("%s"));
        if (at < 0) break;
        line.replace(at, 2, argument);
    }
    *m_report << line;
}

}  // namespace zv
