/*
 * Makes the images and data files of a web gallery in a local work folder and sends them by FTP or
 * copies them to a PC folder. Run goes through the steps in order; most return a code, and
 * anything but kOk keeps the sending from starting or going on. A failing step may leave its own
 * words in m_detailText, which ResultText later joins with a general sentence. Making and copying
 * watch m_running, while uploads watch the FTP object's own cancel state. FTP work runs on a
 * worker thread with pictures read beforehand, so it does not touch the database.
 */
#include "COpWebTransfer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "CDataMediumBildLst.h"
#include "CDbConnection.h"
#include "CFtpWorker.h"
#include "CGdPictureImaging.h"
#include "CImgSign.h"
#include "CImgTransform.h"
#include "CLogFile.h"
#include "CNodeBild.h"
#include "COpCheckMessageQueue.h"
#include "COpCreateWebImport.h"
#include "COpFtpTransfer.h"
#include "COpPrepareDbForWebModule.h"
#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "CStringTable.h"
#include "CopyNewFile.h"
#include "FolderBelowTarget.h"
#include "IWebRunProgress.h"
#include "PicsFileNames.h"
#include "PictureFilePath.h"
#include "SafeFileName.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "WebDataZip.h"
#include "WebTransferFolder.h"

namespace zv {

namespace {

constexpr int kConnectTimeoutMs = 10000;
constexpr int kDataTimeoutMs = 5000;
// Waited on the server connection before the data files are sent.
constexpr int kDatabasePauseMs = 500;

// These names serve below the work folder, below the server's root folders and below the PC
// folders alike, so a change affects all of them.
const QString kSmall = QStringLiteral("pic_small");
const QString kLarge = QStringLiteral("pic_large");
const QString kSqlImport = QStringLiteral("sqlimport");

// An empty folder gives the bare name: "a" and not "/a", which would point to the root of the file
// system.
QString Join(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

}  // namespace

// What is needed of a picture record, copied out so that the upload can work without the database.
// PicturesToSend and CopyImages fill only some of the fields.
struct COpWebTransfer::Picture {
    qint32 nr = 0;
    qint32 medium = 0;
    QString number;
    QString storedFile;
    QString creator;
    int rotate = 0;
    int flip = 0;
    bool event = false;
};

COpWebTransfer::COpWebTransfer(QString databasePath, QString connectionString, const COptionWeb& web,
                               const COptionWebImage& thumbs, const COptionWebImage& detail,
                               CGdPictureImaging& imaging)
    : m_databasePath(std::move(databasePath)),
      m_connectionString(std::move(connectionString)),
      m_web(web),
      m_thumbs(thumbs),
      m_detail(detail),
      m_imaging(imaging),
      m_root(WebTransferFolder()) {}

COpWebTransfer::~COpWebTransfer() = default;

// Both marks are needed: m_running ends the loops that make and copy images, the FTP object's mark
// ends the uploads. Run sets m_running again at its start, so a request before a run has no effect
// on it.
void COpWebTransfer::RequestCancel() {
    m_running = false;
    if (m_ftp) m_ftp->RequestCancel();
}

// The progress may be null, and then nothing is reported. During OffThread it is the worker, which
// passes the report on.
void COpWebTransfer::Status(int stringId) {
    if (m_progress) m_progress->SetStatus(LoadString(stringId));
}

void COpWebTransfer::StepTotal() {
    if (m_progress) m_progress->StepTotal();
}

void COpWebTransfer::Log(const QString& text) {
    CLogFile::GetInstance().Log(text);
}

// Returns kOk or the code of the failure that ended the run. A cancelled run can return kOk as
// well, which is why ResultText asks m_running before it looks at the code.
int COpWebTransfer::Run() {
    // The state of an earlier run is cleared here, as ResultText would otherwise mix its words and
    // missing files into this one's.
    m_running = true;
    m_ftpUsed = false;
    m_detailText.clear();
    m_missing.clear();
    m_skipped.clear();
    m_ftp = std::make_unique<COpFtpTransfer>(m_clock);
    // Both bars go back to the start whatever ends the run.
    struct CBars {
        // Keeps the page's own progress, because m_progress is exchanged for the worker while FTP
        // work runs.
        IWebRunProgress* progress;
        ~CBars() {
            if (progress) {
                progress->SetPartRange(0);
                progress->SetTotalRange(0);
            }
        }
    } bars{m_progress};

    // In this mode nothing is made; the files that an earlier run left in the work folder are
    // sent.
    const bool transferOnly = m_web.GetDataOnlyTransfer() != 0;
    const bool thumbs = m_thumbs.GetCreate() != 0;
    const bool detail = m_detail.GetCreate() != 0;
    const bool data = m_web.GetDbCreate() != 0;
    const int n = static_cast<int>(m_pictures.size());
    // Two steps per picture for each kind of image, one for the data and two fixed ones: 10
    // pictures with both kinds and data give 20 + 20 + 1 + 2 = 43.
    if (m_progress)
        m_progress->SetTotalRange((thumbs ? 2 * n : 0) + (detail ? 2 * n : 0) + (data ? 1 : 0) + 2);

    QString reason;
    if (!PrepareWebTransferFolder(m_root, &reason)) {
        m_detailText = LoadString(Str::MsgWebWorkFolderRefused).arg(reason);
        return kWorkFolderRefused;
    }
    // Needed before the first call of LocalImage, in a transfer-only run too: the file names are
    // worked out from the picture list and not read from the folder.
    NameImages();
    int code = kOk;
    // A wrong login or a missing server folder shows before the images are made, not after.
    if (m_web.GetTypeFtp() == 1 && m_web.GetDoOnlyCreateData() == 0) {
        // A failure here returns before the database has been changed or a file has been made.
        code = CheckServer(thumbs, detail, data);
        if (code != kOk) return code;
    }
    Status(Str::WebStatusPrepareDb);
    StepTotal();

    if (!transferOnly) {
        CDbConnection connection(m_connectionString);
        if (!connection.Open()) {
            m_detailText = LoadString(Str::MsgWebDatabaseNotOpened);
            return kDatabaseNotOpened;
        }
        // Sets the event marks anew. They decide later which pictures go to the event folder, so
        // this has to come before the pictures are read for sending.
        code = COpPrepareDbForWebModule::Run(connection.GetDatabase()->Connection(), m_progress);
        connection.Close();
        if (code != kOk) return code;
    }
    if (thumbs && !transferOnly) {
        Status(Str::WebStatusMakeThumbs);
        Log(QStringLiteral("Create thumbs"));
        // A failure is not returned yet: the detail images are still made, and the code is judged
        // after both passes.
        code = CreateImages(m_thumbs, kSmall, kThumbnailSize);
    }
    if (detail && !transferOnly) {
        Status(Str::WebStatusMakeDetail);
        const CImageParams& params = m_detail.GetImageParams();
        // Detail images follow the size from the settings when resizing is switched on there and
        // kDetailSize otherwise; thumbnails always use kThumbnailSize.
        const int size = params.resizeOn != 0 ? params.maxSize : kDetailSize;
        Log(QStringLiteral("Create detail images"));
        // A failure of the thumbnails stays the run's failure.
        const int detailCode = CreateImages(m_detail, kLarge, size);
        if (code == kOk) code = detailCode;
    }
    const QString xmlFolder = Join(m_root, kSqlImport);
    const QString textPath = xmlFolder + QStringLiteral("/data.txt");
    // One failed image ends the run here, before data files are made or anything is sent. A
    // missing source file is not such a failure and leaves the code at kOk.
    if (code != kOk) return code;
    if (data && !transferOnly) {
        code = CreateDataFiles(textPath, xmlFolder);
        if (code != kOk) return code;
    }
    if (m_web.GetDoOnlyCreateData() != 0) return kOk;

    if (m_web.GetTypeFtp() == 1) {
        // Read here, on the calling thread, so that the worker below gets a finished list.
        const std::vector<Picture> pictures = PicturesToSend();
        code = OffThread([&] { return SendAll(thumbs, detail, data, textPath, pictures); });
        // Ends the connection that CheckServer left open, whether the uploads went through or not.
        m_ftp->Close();
        return code;
    }
    if (thumbs) {
        Status(Str::WebStatusSendThumbs);
        // Ordinary pictures first, then the event pictures, which have a root folder of their own.
        code = CopyImages(kSmall, false);
        if (code == kOk && m_running) code = CopyImages(kSmall, true);
    }
    if (detail && code == kOk && m_running) {
        Status(Str::WebStatusSendDetail);
        code = CopyImages(kLarge, false);
        if (code == kOk && m_running) code = CopyImages(kLarge, true);
    }
    // The data files come last and only after the image copies have succeeded.
    if (data && code == kOk && m_running) code = CopyDatabaseFiles(textPath);
    return code;
}

// Gives the pictures grouped by medium, so that CreateImages has to look up each medium's path
// only once.
std::vector<COpWebTransfer::Picture> COpWebTransfer::ReadPictures() const {
    T_OList input;
    for (const qint32 nr : m_pictures) {
        auto* node = new CNodeBild;
        node->SetNr(nr);
        input.AddTail(node);
    }
    // Medium by medium, each picture once; pictures that are gone are left out.
    CDataMediumBildLst pairs(m_databasePath);
    pairs.SetBildList(&input);
    pairs.Build();
    std::vector<Picture> pictures;
    pictures.reserve(static_cast<size_t>(pairs.GetCount()));
    CRecBild record(m_databasePath);
    record.Open();
    for (T_ONode* node = pairs.GetHead(); node; node = node->GetNext()) {
        const auto* pair = static_cast<const CDataMediumBild*>(node);
        if (!record.SeekNr(pair->GetBildNr())) continue;
        // Filled by position: the order of the values must follow the fields of Picture.
        pictures.push_back({record.BI_Nr, record.BI_DigiMedium, record.BI_Nummer, record.BI_DigiFilePict,
                            record.BI_Creator, record.BI_DigiRotate, record.BI_DigiFlip, record.BI_EventPic});
    }
    record.Close();
    return pictures;
}

// Works on the whole list at once, because numbers that would share a file name show only when
// they are compared with each other.
void COpWebTransfer::NameImages() {
    std::vector<NumberedPicture> numbered;
    numbered.reserve(m_pictures.size());
    CRecBild record(m_databasePath);
    record.Open();
    for (const qint32 nr : m_pictures) {
        // A picture that no longer exists gets no stem; the methods that read pictures leave it
        // out as well.
        if (record.SeekNr(nr)) numbered.push_back({nr, record.BI_Nummer});
    }
    record.Close();
    // ".jpg" follows the stem.
    m_imageStems = NumberFileStems(numbered, kMaxFileNameBytes - 4);
}

// Making, uploading and copying all ask here for the path, so they agree on the name. It relies on
// the stems from NameImages.
QString COpWebTransfer::LocalImage(const QString& folder, const Picture& picture) const {
    // The number is data: it names one file in the folder and nothing else, locally and on the server;
    // numbers that would share a file each get their record number.
    return Join(m_root, folder) + QLatin1Char('/') + m_imageStems.value(picture.nr) + QStringLiteral(".jpg");
}

// Makes one pass of images into the given folder and returns the first failure's code. The loop
// goes on after a failed image and stops early only on a cancel.
int COpWebTransfer::CreateImages(const COptionWebImage& options, const QString& folder, int size) {
    if (m_progress) m_progress->SetPartRange(static_cast<int>(m_pictures.size()));
    COpCheckMessageQueue::PumpMessages();
    const std::vector<Picture> pictures = ReadPictures();
    // A copy, so that the forced resizing below does not reach the settings.
    CImageParams params = options.GetImageParams();
    params.resizeOn = 1;
    params.maxSize = size;
    CImgTransform transform;
    transform.SetImageParams(params);
    CRecMedium medium(m_databasePath);
    medium.Open();
    // The path is looked up only when the medium changes: pictures on the media 2, 2 and 5 cause
    // two lookups.
    qint32 current = -1;
    QString mediumPath;
    int position = 0;
    int code = kOk;
    for (const Picture& picture : pictures) {
        if (!m_running) break;
        if (m_progress) m_progress->SetPartPosition(++position);
        COpCheckMessageQueue::PumpMessages();
        if (picture.medium != current) {
            current = picture.medium;
            // A picture without a medium, or with one that has no record, gets an empty path; the
            // file test further down then decides whether it can be used.
            mediumPath = picture.medium > 0 && medium.SeekNr(static_cast<qint16>(picture.medium))
                             ? medium.ME_Path
                             : QString();
        }
        const QString source = picture.medium < 1 ? PictureFilePath(QString(), picture.storedFile)
                                                  : PictureFilePath(mediumPath, picture.storedFile);
        QString destination = LocalImage(folder, picture);
        if (!QFileInfo(source).isFile()) {
            Log(QStringLiteral("File '%1' does not exist.").arg(source));
            // Thumbnails and detail images meet the same missing file. The set keeps it from being
            // listed twice and later keeps the picture out of the sending.
            if (!m_skipped.contains(picture.nr)) {
                m_skipped.insert(picture.nr);
                m_missing << QStringLiteral("%1: %2").arg(picture.number, source);
            }
            continue;
        }
        // Works on a copy, so that the turn and the watermark of one picture do not pass to the
        // next.
        CImgTransform one = transform;
        one.SetRotation(picture.rotate, picture.flip);
        if (params.signOn != 0) {
            // Expanded for each picture, as the text can depend on its creator.
            one.SetWatermark(CImgSign::Expand(params.sign, picture.creator, m_year), params.font,
                             params.color, params.signPos, params.signAlpha);
        }
        // A file of an earlier run is made anew, never kept in place of a failure.
        QFile::remove(destination);
        // The code stays with this picture until it is compared with kDone, since a later success
        // must not hide an earlier failure.
        const int result = one.Run(source, destination, m_imaging);
        if (result == CImgTransform::kDone) {
            Log(QStringLiteral("File '%1' / '%2' processed.").arg(source, destination));
        } else {
            Log(QStringLiteral("Processing file '%1' / '%2' failed. Code: %3")
                    .arg(source, destination)
                    .arg(result));
            // The first failure is the pass's; the rest are still made.
            if (code == kOk) code = result;
            // A failure of an earlier pass keeps its own words.
            if (m_detailText.isEmpty()) {
                m_detailText = LoadString(Str::MsgWebImageFailed).arg(source);
                // Where the copy could not be written, the system's reason (a full disk above all).
                if (result == CImgTransform::kSaveFailed && !m_imaging.LastWriteError().isEmpty())
                    m_detailText +=
                        QLatin1Char(' ') +
                        LoadString(Str::MsgWebImageNotWritten).arg(destination, m_imaging.LastWriteError());
            }
        }
    }
    medium.Close();
    return code;
}

// Writes the text and XML files first and packs the archive after them. Each failure leaves its
// words in m_detailText.
int COpWebTransfer::CreateDataFiles(const QString& textPath, const QString& xmlFolder) {
    Status(Str::WebStatusDataFiles);
    CDbConnection connection(m_connectionString);
    if (!connection.Open()) {
        m_detailText = LoadString(Str::MsgWebDatabaseNotOpened);
        return kDatabaseNotOpened;
    }
    QString failure;
    const int code =
        COpCreateWebImport::Run(textPath, m_web.GetDbContentKeywordTree() == 0, m_progress, xmlFolder,
                                connection.GetDatabase()->Connection(), nullptr, &failure);
    // Closed as soon as the data is written; packing needs only the files.
    connection.Close();
    if (code != kOk) {
        // The file and the system's reason; the folder when the writer could not say more.
        m_detailText = !failure.isEmpty() ? failure
                       : code == COpCreateWebImport::kTextFileFailed
                           ? LoadString(Str::MsgWebTextFileFailed).arg(textPath)
                           : LoadString(Str::MsgWebXmlFileFailed).arg(xmlFolder);
        return code;
    }
    QString reason;
    // The archive is placed in the same folder it is made from, where the upload and the copy look
    // for it.
    if (!WriteWebDataZip(xmlFolder, xmlFolder + QStringLiteral("/data.zip"), &reason)) {
        m_detailText = LoadString(Str::MsgWebZipFailed).arg(reason);
        return kZipFailed;
    }
    return kOk;
}

// Hands the settings to the FTP object without connecting. It runs on the calling thread, so the
// password question is asked there and not on the worker.
int COpWebTransfer::PrepareFtp() {
    // Allows ResultText to fetch the error text from the FTP object.
    m_ftpUsed = true;
    QString password = m_web.GetFtpPassword();
    // The user is asked only when no password is stored and a question has been set; without one
    // the run goes on with the empty password.
    if (password.isEmpty() && m_askPassword) {
        const std::optional<QString> typed = m_askPassword();
        if (!typed) {
            // Giving no password counts as a cancel, so ResultText reports that and not an unknown
            // error.
            m_running = false;
            return kPasswordNotGiven;
        }
        password = *typed;
    }
    m_ftp->SetAgent(QStringLiteral("ZELVORIA"));
    m_ftp->SetServer(m_web.GetFtpServer());
    m_ftp->SetPort(m_port);
    m_ftp->SetAccount(m_web.GetFtpAccount());
    m_ftp->SetPassword(password);
    password.fill(QLatin1Char('\0'));
    m_ftp->SetConnectTimeout(kConnectTimeoutMs);
    m_ftp->SetDataSendTimeout(kDataTimeoutMs);
    m_ftp->SetDataReceiveTimeout(kDataTimeoutMs);
    m_ftp->SetTrustedCertificates(m_trustedCertificates);
    m_ftp->ResetFileCount();
    return kOk;
}

// Connects and looks for each folder that the chosen parts will need. It reports the missing ones
// together, so the user can create them in one go.
int COpWebTransfer::CheckServer(bool thumbs, bool detail, bool data) {
    int code = PrepareFtp();
    if (code != kOk) return code;
    Status(Str::WebStatusCheckServer);
    const QString root = m_web.GetFtpRootFolder();
    const QString events = m_web.GetFtpRootEventPic();
    QStringList folders;
    for (const auto& [on, folder] : {std::pair{thumbs, kSmall}, std::pair{detail, kLarge}}) {
        if (!on) continue;
        folders << root + QLatin1Char('/') + folder;
        // Event folders are checked only when a root for them is set. With thumbnails and data on,
        // the list is root/pic_small, the event root's pic_small and root/sqlimport.
        if (!events.isEmpty()) folders << events + QLatin1Char('/') + folder;
    }
    if (data) folders << root + QLatin1Char('/') + kSqlImport;
    // Filled on the worker and read here only after OffThread has returned.
    QStringList missing;
    code = OffThread([&] {
        int result = m_ftp->Connect();
        for (const QString& folder : folders) {
            if (result != kOk) break;
            bool exists = false;
            result = m_ftp->CheckFolder(folder, &exists);
            // A missing folder is no FTP error, so the loop goes on to the next; only a failed
            // request ends it.
            if (result == kOk && !exists) missing << LoadString(Str::MsgWebServerFolderMissing).arg(folder);
        }
        return result;
    });
    if (code == kOk && !missing.isEmpty()) {
        m_detailText = missing.join(QLatin1Char('\n'));
        code = kFolderMissingOnServer;
    }
    // The connection stays for the uploads; libcurl opens a new one should the server drop it meanwhile.
    if (code != kOk) m_ftp->Close();
    return code;
}

// Runs the work on the worker and returns its code. Meanwhile both this object and the FTP object
// report to the worker.
int COpWebTransfer::OffThread(const std::function<int()>& work) {
    // Declared before the object that puts the progress back, so the worker is still alive when
    // the pointers to it are replaced, also when the work throws.
    CFtpWorker worker(m_progress);
    // The steps report through the worker while they run; the page gets it on its own thread.
    struct CReports {
        COpWebTransfer& op;
        IWebRunProgress* own;
        ~CReports() {
            op.m_progress = own;
            op.m_ftp->SetProgress(own);
        }
    } reports{*this, std::exchange(m_progress, &worker)};
    m_ftp->SetProgress(&worker);
    return worker.Run(work);
}

// Reads only what the upload needs, in the order of the list: the record number for the file name
// and the mark that chooses the folder.
std::vector<COpWebTransfer::Picture> COpWebTransfer::PicturesToSend() const {
    std::vector<Picture> pictures;
    CRecBild record(m_databasePath);
    record.Open();
    for (const qint32 nr : m_pictures) {
        // A picture whose source was missing in this run got no new image, so it is not sent.
        if (m_skipped.contains(nr) || !record.SeekNr(nr)) continue;
        Picture picture;
        picture.nr = nr;
        picture.number = record.BI_Nummer;
        picture.event = record.BI_EventPic;
        pictures.push_back(picture);
    }
    record.Close();
    return pictures;
}

int COpWebTransfer::SendAll(bool thumbs, bool detail, bool data, const QString& textPath,
                            const std::vector<Picture>& pictures) {
    int code = kOk;
    // Sends one kind of image in two passes and does nothing once a step has failed or the user
    // has cancelled. That is why the calls below can simply follow each other.
    const auto upload = [&](bool on, const QString& folder, const char* line, const char* eventLine) {
        if (!on || code != kOk || m_ftp->IsCancelled()) return;
        Log(QLatin1String(line));
        code = UploadImages(folder, false, pictures);
        if (code != kOk || m_ftp->IsCancelled()) return;
        Log(QLatin1String(eventLine));
        code = UploadImages(folder, true, pictures);
    };
    if (thumbs) Status(Str::WebStatusSendThumbs);
    upload(thumbs, kSmall, "Copy thumbs to webserver", "Copy event thumbs to webserver");
    if (detail && code == kOk && !m_ftp->IsCancelled()) Status(Str::WebStatusSendDetail);
    upload(detail, kLarge, "Copy images to webserver", "Copy event images to webserver");
    if (data && code == kOk && !m_ftp->IsCancelled()) {
        Log(QStringLiteral("Copy database files to webserver"));
        code = UploadDatabaseFiles(textPath);
    }
    return code;
}

// Sends the pictures of one kind into one server folder. The folder is entered once, and the files
// then go by name into the current directory.
int COpWebTransfer::UploadImages(const QString& folder, bool events, const std::vector<Picture>& pictures) {
    const QString root = events ? m_web.GetFtpRootEventPic() : m_web.GetFtpRootFolder();
    // Without an event root the event pass ends at once and counts as done.
    if (events && root.isEmpty()) return kOk;
    const QString serverFolder = root + QLatin1Char('/') + folder;
    Log(QStringLiteral("Image files / SetCurrentDirectory: ") + serverFolder);
    int code = m_ftp->SetCurrentDirectory(serverFolder);
    for (const Picture& picture : pictures) {
        // Also catches a failed change of folder, so no file is sent into the wrong one.
        if (m_ftp->IsCancelled() || code != kOk) break;
        if (picture.event != events) continue;
        const QString local = LocalImage(folder, picture);
        Log(QStringLiteral("Image files / CopyFileToFtpServer: ") + local);
        code = UploadFile(local);
    }
    return code;
}

int COpWebTransfer::UploadDatabaseFiles(const QString& textPath) {
    Status(Str::WebStatusSendData);
    m_ftp->Pause(kDatabasePauseMs);
    const QString folder = m_web.GetFtpRootFolder() + QLatin1Char('/') + kSqlImport;
    Log(QStringLiteral("Database file / SetCurrentDirectory: ") + folder);
    // Whatever the reason for the refusal, it is reported as a missing folder, with its path.
    if (m_ftp->SetCurrentDirectory(folder) != kOk) {
        m_detailText = LoadString(Str::MsgWebServerFolderMissing).arg(folder);
        return kFolderMissingOnServer;
    }
    Log(QStringLiteral("Database file / CopyFileToFtpServer: ") + textPath);
    int code = UploadFile(textPath);
    // The archive follows only after the text file has arrived; a cancel between the two returns
    // the code as it is, kOk.
    if (code != kOk || m_ftp->IsCancelled()) return code;
    const QString archive = Join(m_root, kSqlImport) + QStringLiteral("/data.zip");
    Log(QStringLiteral("Database file / CopyFileToFtpServer: ") + archive);
    // The server reads the archive under this name.
    code = UploadFile(archive, QStringLiteral("Data.zip"));
    return code;
}

// Adds words only for a missing local file; for other FTP errors ResultText asks the FTP object.
int COpWebTransfer::UploadFile(const QString& localPath, const QString& remoteName) {
    const int code = m_ftp->CopyFileToFtpServer(localPath, remoteName);
    if (code == COpFtpTransfer::kLocalFileMissing)
        m_detailText = LoadString(Str::MsgWebLocalFileMissing).arg(localPath);
    return code;
}

// The PC folder's counterpart of UploadImages. It runs on the calling thread and may therefore
// read the records as it goes.
int COpWebTransfer::CopyImages(const QString& folder, bool events) {
    const QString root = events ? m_web.GetPcRootEventPic() : m_web.GetPcRootFolder();
    if (events && root.isEmpty()) return kOk;
    // Made or reused below the PC folder, never through a link in its place.
    QString reason;
    // An empty root stands for the current folder, "."; in the event pass it has already ended the
    // call above.
    const QString target = FolderBelowTarget(root.isEmpty() ? QStringLiteral(".") : root, folder, &reason);
    if (target.isEmpty()) {
        m_detailText = reason;
        return kCopyFailed;
    }
    CRecBild record(m_databasePath);
    record.Open();
    int code = kOk;
    for (const qint32 nr : m_pictures) {
        if (!m_running || code != kOk) break;
        // The seek has to come before the test of the mark, because it loads the record that the
        // mark is read from.
        if (m_skipped.contains(nr) || !record.SeekNr(nr) || record.BI_EventPic != events) continue;
        Picture picture;
        picture.nr = record.BI_Nr;
        picture.number = record.BI_Nummer;
        const QString local = LocalImage(folder, picture);
        code = CopyFile(local, target + QLatin1Char('/') + QFileInfo(local).fileName());
        // Messages are handled after each file, so a cancel can reach m_running before the next
        // one.
        COpCheckMessageQueue::PumpMessages();
    }
    record.Close();
    return code;
}

// Copies the text file first and the archive only if that worked.
int COpWebTransfer::CopyDatabaseFiles(const QString& textPath) {
    const QString root = m_web.GetPcRootFolder();
    QString reason;
    const QString target =
        FolderBelowTarget(root.isEmpty() ? QStringLiteral(".") : root, kSqlImport, &reason);
    if (target.isEmpty()) {
        m_detailText = reason;
        return kCopyFailed;
    }
    const int code = CopyFile(textPath, target + QStringLiteral("/data.txt"));
    if (code != kOk) return code;
    return CopyFile(Join(m_root, kSqlImport) + QStringLiteral("/data.zip"),
                    target + QStringLiteral("/data.zip"));
}

// Returns kOk only when the target has been replaced; each failure leaves its words in
// m_detailText.
int COpWebTransfer::CopyFile(const QString& source, const QString& target) {
    if (!QFileInfo(source).isFile()) {
        m_detailText = LoadString(Str::MsgWebLocalFileMissing).arg(source);
        return COpFtpTransfer::kLocalFileMissing;
    }
    // Beside the target first: an earlier copy is replaced whole or stays.
    const QFileInfo info(target);
    // Lies in the target's own folder, so the rename stays within one file system.
    const QString aside = AsideName(info.path(), info.fileName());
    QString reason;
    int failure = 0;
    if (CopyNewFile(source, aside, &failure) == ECopyResult::kDone) {
        // rename replaces the target (or a link in its place) in one step.
        if (std::rename(QFile::encodeName(aside).constData(), QFile::encodeName(target).constData()) == 0)
            return kOk;
        // Read straight after the rename, before another call can overwrite errno.
        failure = errno;
    }
    reason = SystemReason(failure);
    // Both failures end here, and the half-finished or unused file beside the target is removed.
    QFile::remove(aside);
    m_detailText = LoadString(Str::MsgWebCopyFailed).arg(source, target) + QLatin1Char(' ') + reason;
    return kCopyFailed;
}

// Builds the closing text from the run's state: a cancel comes before any code, then success, then
// the failure with its details.
QString COpWebTransfer::ResultText(int code) const {
    QString text;
    if (!m_running) {
        text = LoadString(Str::MsgWebCancelled);
    } else if (code == kOk) {
        text = LoadString(m_web.GetDoOnlyCreateData() != 0 ? Str::MsgWebFilesCreated : Str::MsgRunDone);
    } else {
        switch (code) {
            case COpFtpTransfer::kNoSession:
                text = LoadString(Str::MsgWebNoInternet);
                break;
            case COpFtpTransfer::kConnectFailed:
                text = LoadString(Str::MsgWebConnectFailed);
                break;
            case COpFtpTransfer::kNoRootFolder:
                text = LoadString(Str::MsgWebNoServerFolder);
                break;
            case COpFtpTransfer::kNotConnected:
                text = LoadString(Str::MsgInternalError);
                break;
            case kFolderMissingOnServer:
            case COpCreateWebImport::kTextFileFailed:
            case COpCreateWebImport::kXmlFileFailed:
                // The failing file and its reason say it all.
                break;
            default:
                text = LoadString(Str::MsgWebUnknownError).arg(code);
                break;
        }
        // The failing step's own words first: the server folder, the file, the FTP step and its error.
        QString detail = m_detailText;
        // Used only when the step left no words of its own, FTP was used and the code lies in the
        // FTP object's range; other codes have no text there.
        if (detail.isEmpty() && m_ftpUsed && code >= COpFtpTransfer::kNoSession &&
            code <= COpFtpTransfer::kLocalFileMissing)
            detail = m_ftp->GetErrorText();
        // Where the general text was left empty above, the details stand alone, without a trailing
        // line break.
        if (!detail.isEmpty()) text = text.isEmpty() ? detail : detail + QLatin1Char('\n') + text;
    }
    // Added to every outcome, success included, since missing sources do not fail a run and would
    // otherwise go unnoticed.
    if (!m_missing.isEmpty())
        text += QStringLiteral("\n\n") +
                LoadString(Str::MsgWebSourcesMissing).arg(m_missing.join(QLatin1Char('\n')));
    return text;
}

}  // namespace zv
