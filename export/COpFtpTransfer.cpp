/*
 * Drives libcurl's FTP client through one easy handle on one multi handle, which keeps the
 * connection alive between requests. Connect sets the options and logs in, SetCurrentDirectory
 * remembers the folder, and CopyFileToFtpServer uploads into it, going back through the first two
 * when an attempt fails. All of them pass through Perform, which builds the URL, runs the transfer
 * and leaves the result code and the server's answers for the caller to read before the next
 * request clears them. Static callbacks collect the answers, report progress, honour a cancel
 * request and open the sockets. Only RequestCancel is meant for another thread.
 */
#include "COpFtpTransfer.h"

#include <sys/socket.h>

#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "CCurlLibrary.h"
#include "CFtpDataRelay.h"
#include "CLogFile.h"
#include "COptionWeb.h"
#include "CStringTable.h"
#include "FtpAnswer.h"
#include "FtpFailure.h"
#include "IWebRunProgress.h"
#include "StringIds.h"

namespace zv {

namespace {

constexpr int kConnectPauseMs = 100;
constexpr int kFolderPauseMs = 300;
constexpr int kRetryPauseMs = 1000;
constexpr int kReconnectPauseMs = 10000;
// Limit for m_answers. OnAnswer drops the oldest bytes beyond it, because FailureText needs the
// last answer.
constexpr qsizetype kMaxKeptAnswerBytes = qsizetype{64} * 1024;
constexpr int kPerMille = 1000;

// Rounds up to whole seconds and never gives 0, which would switch libcurl's low-speed check off:
// 1500 ms becomes 2, 0 ms becomes 1.
long Seconds(int ms) {
    return qMax(1L, static_cast<long>((ms + 999) / 1000));
}

// The status line "Datei %s (%dkB) auf Webserver (%s) kopieren. Nr: %i".
QString UploadStatus(const QString& name, qint64 bytes, const QString& folder, int number) {
    // The text has printf-style placeholders, which QString::arg does not fill, so each "%" and
    // the letter after it are replaced by hand, in the order of the values.
    QString text = LoadString(Str::WebUploadStatus);
    const QString values[] = {name, QString::number(bytes / 1000), folder, QString::number(number)};
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1Char('%'), from);
        if (at < 0 || at + 1 >= text.size()) {
            break;
        }
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a "%" inside a file name such as
        // "a%20b.jpg" is not taken for the next placeholder.
        from = at + value.size();
    }
    return text;
}

// libcurl calls this whenever it wants more upload data. 0 tells it that the file has ended, so a
// read error must be reported as an abort, not as 0.
size_t ReadLocalFile(char* buffer, size_t size, size_t count, void* file) {
    const qint64 read =
        static_cast<QFile*>(file)->read(buffer, static_cast<qint64>(size) * static_cast<qint64>(count));
    return read < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(read);
}

}  // namespace

COpFtpTransfer::COpFtpTransfer(IFtpClock* clock) : m_clock(clock) {
    if (m_clock == nullptr) {
        m_ownClock = std::make_unique<CSleepingClock>();
        m_clock = m_ownClock.get();
    }
}

COpFtpTransfer::~COpFtpTransfer() {
    Close();
    m_password.fill(QLatin1Char('\0'));
}

void COpFtpTransfer::SetLogin(const COptionWeb& web, const QString& typedPassword) {
    m_server = web.GetFtpServer();
    m_account = web.GetFtpAccount();
    m_password = web.GetFtpPassword().isEmpty() ? typedPassword : web.GetFtpPassword();
}

// The flag is set before anything is woken, so whoever wakes already sees it. Nothing here resets
// it: once cancelled, each later Perform fails without contacting the server. A clock passed in by
// the caller is not told, which is why the pauses are followed by a look at the flag.
void COpFtpTransfer::RequestCancel() {
    m_cancelled = true;
    if (m_ownClock) {
        m_ownClock->RequestCancel();
    }
    // Close destroys the multi handle under the same lock, so it cannot disappear between this
    // test and the wake-up.
    const std::lock_guard lock(m_multiMutex);
    if (m_multi != nullptr) {
        m_lib->multiWakeup(m_multi);
    }
}

int COpFtpTransfer::Connect() {
    m_step = QStringLiteral("Connect");
    m_subStep = QStringLiteral("OpenInternet");
    // Drops an earlier session first, so Connect can also serve as a reconnect.
    Close();
    m_lib = CCurlLibrary::Load();
    if (m_lib == nullptr) {
        m_lastError = CCurlLibrary::LoadError();
        return kNoSession;
    }
    m_curl = m_lib->easyInit();
    {
        // Only m_multi needs the lock, as RequestCancel reads it from another thread; m_curl stays
        // with the calling thread.
        const std::lock_guard lock(m_multiMutex);
        m_multi = m_lib->multiInit();
    }
    if (m_curl == nullptr || m_multi == nullptr) {
        Close();
        return kNoSession;
    }
    m_subStep = QStringLiteral("Connect");
    const QByteArray agent = m_agent.toUtf8();
    const QByteArray account = m_account.toUtf8();
    QByteArray password = m_password.toUtf8();
    const QByteArray trusted = m_trustedCertificates.toLocal8Bit();
    m_lib->easySetopt(m_curl, CURLOPT_PROTOCOLS_STR, "ftp");
    m_lib->easySetopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    m_lib->easySetopt(m_curl, CURLOPT_USERAGENT, agent.constData());
    // Credentials go by option: a URL may reach error texts.
    m_lib->easySetopt(m_curl, CURLOPT_USERNAME, account.constData());
    m_lib->easySetopt(m_curl, CURLOPT_PASSWORD, password.constData());
    // libcurl keeps its own copy of string options, so this temporary one can be overwritten at
    // once.
    password.fill('\0');
    m_lib->easySetopt(m_curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    m_lib->easySetopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    m_lib->easySetopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!trusted.isEmpty()) {
        m_lib->easySetopt(m_curl, CURLOPT_CAINFO, trusted.constData());
    }
    // "-" asks for active mode with this machine's default address. A null value, set below once
    // TLS is on, returns to passive mode.
    m_lib->easySetopt(m_curl, CURLOPT_FTPPORT, "-");
    // One CWD with the whole path instead of one per level. Url writes its absolute paths to suit
    // this.
    m_lib->easySetopt(m_curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    m_lib->easySetopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectTimeoutMs));
    // In active mode the server connects back to us; this is how long it may take, at least one
    // second.
    m_lib->easySetopt(m_curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(qMax(m_connectTimeoutMs, 1000)));
    m_lib->easySetopt(m_curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(m_receiveTimeoutMs));
    // A data connection that stalls for the longer time-out ends the transfer.
    m_lib->easySetopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    m_lib->easySetopt(m_curl, CURLOPT_LOW_SPEED_TIME, Seconds(qMax(m_sendTimeoutMs, m_receiveTimeoutMs)));
    m_lib->easySetopt(m_curl, CURLOPT_HEADERFUNCTION, &COpFtpTransfer::OnAnswer);
    m_lib->easySetopt(m_curl, CURLOPT_HEADERDATA, this);
    m_lib->easySetopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    m_lib->easySetopt(m_curl, CURLOPT_XFERINFOFUNCTION, &COpFtpTransfer::OnTransferInfo);
    m_lib->easySetopt(m_curl, CURLOPT_XFERINFODATA, this);
    m_lib->easySetopt(m_curl, CURLOPT_OPENSOCKETFUNCTION, &COpFtpTransfer::OnOpenSocket);
    m_lib->easySetopt(m_curl, CURLOPT_OPENSOCKETDATA, this);

    bool connected = false;
    // Up to kConnectAttempts tries without a pause between them. The empty folder and name make a
    // request that only logs in and stays in the login folder.
    for (int attempt = 0; attempt < kConnectAttempts && !connected && !m_cancelled; ++attempt) {
        m_answers.clear();
        connected = Perform(QString(), QString(), nullptr);
        const long code = m_lastCurlCode;
        // A refused login or certificate does not change by trying again.
        if (code == CURLE_LOGIN_DENIED || code == CURLE_PEER_FAILED_VERIFICATION ||
            code == CURLE_SSL_CONNECT_ERROR) {
            break;
        }
    }
    if (!connected) {
        m_lastError = FailureText(static_cast<int>(m_lastCurlCode));
        Close();
        return kConnectFailed;
    }
    m_clock->Pause(kConnectPauseMs);
    m_subStep = QStringLiteral("GetRootFolder");
    // The folder the server reported after the login tells that the connection works.
    bool rootRead = false;
    m_encrypted = false;
    // Reads the answers of the login request, which are still there because only the next Perform
    // clears them. 257 carries the current folder, 234 is the server's consent to TLS.
    for (const CFtpAnswer& answer : ReadFtpAnswers(m_answers)) {
        rootRead = rootRead || (answer.code == 257 && !answer.folder.isEmpty());
        m_encrypted = m_encrypted || answer.code == 234;
    }
    if (!rootRead) {
        Close();
        return kNoRootFolder;
    }
    // Over TLS the server cannot reach back to us: routers do not see an encrypted PORT command, and this
    // client's active data connections fail under TLS. The data connections are then passive.
    if (m_encrypted) {
        m_lib->easySetopt(m_curl, CURLOPT_FTPPORT, nullptr);
    }
    return kOk;
}

int COpFtpTransfer::SetCurrentDirectory(const QString& folder) {
    m_step = QStringLiteral("SetCurrentDirectory");
    m_clock->Pause(kFolderPauseMs);
    m_subStep = QStringLiteral("SetRootFolder");
    // Without a connection Perform is not called at all; this code then stands in, so the error
    // text does not come from an older request.
    m_lastCurlCode = CURLE_FAILED_INIT;
    // The root is tried first, which tells a broken connection from a missing folder: the sub-step
    // in the error text shows which of the two requests failed.
    const bool atRoot = m_curl != nullptr && Perform(QStringLiteral("/"), QString(), nullptr);
    if (!atRoot) {
        m_lastError = FailureText(static_cast<int>(m_lastCurlCode));
        return kFolderFailed;
    }
    const QString target = folder.startsWith(QLatin1Char('/')) ? folder : QLatin1Char('/') + folder;
    m_clock->Pause(kFolderPauseMs);
    // Cleared before the change and set again only on success, so a refused folder is not left
    // behind as the current one. The results of the pauses can be ignored, because Perform itself
    // checks for a cancel request.
    m_currentFolder.clear();
    m_subStep = QStringLiteral("SetNewFolder");
    if (!Perform(target, QString(), nullptr)) {
        m_lastError = FailureText(static_cast<int>(m_lastCurlCode));
        return kFolderFailed;
    }
    m_currentFolder = target;
    return kOk;
}

// Leaves m_currentFolder alone. That does not disturb later uploads, since each request names its
// folder in its own URL.
int COpFtpTransfer::CheckFolder(const QString& folder, bool* exists) {
    m_step = QStringLiteral("CheckFolder");
    m_subStep = folder;
    *exists = false;
    if (m_curl == nullptr) {
        return kNotConnected;
    }
    if (Perform(folder.startsWith(QLatin1Char('/')) ? folder : QLatin1Char('/') + folder, QString(),
                nullptr)) {
        *exists = true;
        return kOk;
    }
    // The server's refusal to change into it: the folder is not there (or not ours).
    if (m_lastCurlCode == CURLE_REMOTE_ACCESS_DENIED) {
        return kOk;
    }
    m_lastError = FailureText(static_cast<int>(m_lastCurlCode));
    return kFolderFailed;
}

int COpFtpTransfer::CopyFileToFtpServer(const QString& localPath, const QString& remoteName) {
    m_step = QStringLiteral("CopyFileToFtpServer");
    if (m_curl == nullptr) {
        return kNotConnected;
    }
    // Counted before the file is looked for, so a missing file uses up a number too, while a call
    // without a connection does not.
    ++m_fileNumber;
    // Accepts both separators: "C:\pics\a.jpg" gives "a.jpg". With no separator the cut is -1 and
    // the whole text is the name.
    const qsizetype cut =
        qMax(localPath.lastIndexOf(QLatin1Char('/')), localPath.lastIndexOf(QLatin1Char('\\')));
    const QString remote = remoteName.isEmpty() ? localPath.mid(cut + 1) : remoteName;
    const QFileInfo info(localPath);
    if (!info.isFile()) {
        Log(QStringLiteral("File not found: ") + localPath);
        return kLocalFileMissing;
    }
    const QString status = UploadStatus(remote, info.size(), m_currentFolder, m_fileNumber);
    if (m_progress != nullptr) {
        m_progress->SetStatus(status);
        // The total moves once per file, ahead of the attempts, so retries do not advance it
        // again.
        m_progress->StepTotal();
        m_progress->SetPartRange(kPerMille);
    }
    Log(status);

    // The first attempt uses the open connection; each later one builds a new one and returns to
    // the folder. With the pauses in Connect and SetCurrentDirectory a retry waits 1000 + 10000 +
    // 100 + 600 = 11700 ms, so five retries add up to 58.5 s besides the transfers themselves.
    for (int attempt = 0; attempt < kPutAttempts; ++attempt) {
        if (attempt > 0) {
            Log(QStringLiteral("PutFile retry"));
            // Held by value, because SetCurrentDirectory clears m_currentFolder on its way.
            const QString folder = m_currentFolder;
            if (!m_clock->Pause(kRetryPauseMs) || m_cancelled) {
                return kUploadFailed;
            }
            Close();
            if (!m_clock->Pause(kReconnectPauseMs) || m_cancelled) {
                return kUploadFailed;
            }
            // A failed reconnection ends this file with Connect's own code; it does not use up
            // further attempts.
            if (const int code = Connect(); code != kOk) {
                return code;
            }
            if (const int code = SetCurrentDirectory(folder); code != kOk) {
                return code;
            }
        }
        Log(QStringLiteral("PutFile: ") + remote);
        m_subStep = QStringLiteral("PutFile");
        // Opened anew in each attempt, so a retry sends the file from its first byte. A file that
        // cannot be opened is not retried.
        QFile file(localPath);
        if (!file.open(QIODevice::ReadOnly)) {
            m_lastError = file.errorString();
            Log(QStringLiteral("CopyFileToFtpServer: Filename ") + localPath +
                QStringLiteral("; Exception: ") + m_lastError);
            return kUploadFailed;
        }
        // A size above 0 turns on the progress report in OnTransferInfo, and -1 makes its first
        // value count as a change, even 0. The size goes back to 0 after the request, so folder
        // changes do not move the bar.
        m_uploadSize = file.size();
        m_shownPerMille = -1;
        const bool sent = Perform(m_currentFolder, remote, &file);
        m_uploadSize = 0;
        if (sent) {
            return kOk;
        }
        m_lastError = FailureText(static_cast<int>(m_lastCurlCode)) +
                      QStringLiteral(" LastError: %1").arg(m_lastCurlCode);
        if (m_cancelled) {
            break;
        }
    }
    return kUploadFailed;
}

// Can be called repeatedly and without a connection. A null m_curl is what the other methods take
// as "not connected". RunTransfer has already taken the easy handle off the multi handle, so the
// two can be released one after the other.
int COpFtpTransfer::Close() {
    if (m_curl != nullptr) {
        m_lib->easyCleanup(m_curl);
        m_curl = nullptr;
    }
    const std::lock_guard lock(m_multiMutex);
    if (m_multi != nullptr) {
        // Closes the connection it holds.
        m_lib->multiCleanup(m_multi);
        m_multi = nullptr;
    }
    return kOk;
}

QString COpFtpTransfer::GetErrorText() const {
    QString text = m_step;
    if (!m_subStep.isEmpty()) {
        text += QStringLiteral(" / ") + m_subStep;
    }
    return text + QLatin1Char('\n') + m_lastError;
}

// Needs an existing m_curl and m_multi; the callers see to that. True only when libcurl reports
// success; otherwise m_lastCurlCode holds the reason, also when the request never started.
bool COpFtpTransfer::Perform(const QString& folder, const QString& fileName, QFile* upload) {
    m_answers.clear();
    m_dataNext = false;
    const QByteArray url = Url(folder, fileName);
    if (url.isEmpty()) {
        m_lastCurlCode = CURLE_URL_MALFORMAT;
        return false;
    }
    // Catches a cancel request that arrived between two requests, before any traffic is caused.
    if (m_cancelled) {
        m_lastCurlCode = CURLE_ABORTED_BY_CALLBACK;
        return false;
    }
    m_lib->easySetopt(m_curl, CURLOPT_URL, url.constData());
    // Options stay on the easy handle from one request to the next, so both branches set the
    // upload and no-body switches. Without a body the request only logs in if needed and changes
    // the folder.
    if (upload != nullptr) {
        m_lib->easySetopt(m_curl, CURLOPT_NOBODY, 0L);
        m_lib->easySetopt(m_curl, CURLOPT_UPLOAD, 1L);
        m_lib->easySetopt(m_curl, CURLOPT_READFUNCTION, &ReadLocalFile);
        m_lib->easySetopt(m_curl, CURLOPT_READDATA, upload);
        m_lib->easySetopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload->size()));
    } else {
        m_lib->easySetopt(m_curl, CURLOPT_UPLOAD, 0L);
        m_lib->easySetopt(m_curl, CURLOPT_NOBODY, 1L);
    }
    m_lastCurlCode = RunTransfer();
    // The relay carries the data connection, so it may go only after the transfer has ended.
    m_relay.reset();
    if (upload != nullptr) {
        // The file belongs to the caller and is destroyed after this call, so the handle must not
        // keep pointing to it.
        m_lib->easySetopt(m_curl, CURLOPT_UPLOAD, 0L);
        m_lib->easySetopt(m_curl, CURLOPT_READDATA, nullptr);
    }
    return m_lastCurlCode == CURLE_OK;
}

long COpFtpTransfer::RunTransfer() {
    // The wait is the multi handle's: Cancel wakes it, and the transfer-info callback then ends the
    // transfer in any of its states (a silent server, a stalled upload).
    if (m_lib->multiAddHandle(m_multi, m_curl) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    // multiPerform's own result only says whether the multi handle works. How the transfer ended
    // comes from the message queue below, which replaces this value.
    long code = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (m_lib->multiPerform(m_multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0) {
            // Returns early on socket activity or a wake-up, otherwise after kPollMs.
            m_lib->multiPoll(m_multi, nullptr, 0, kPollMs, nullptr);
        }
    }
    int left = 0;
    while (const CURLMsg* message = m_lib->multiInfoRead(m_multi, &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl) {
            code = message->data.result;
        }
    }
    // Makes the easy handle free for the next request. The connection stays in the multi handle
    // and is used again.
    m_lib->multiRemoveHandle(m_multi, m_curl);
    return code;
}

QString COpFtpTransfer::FailureText(int curlCode) const {
    // The server's refusal names the cause only when the request failed on it; after a cut connection, a
    // time-out or an answer too long the last refusal is an old one (the "AUTH TLS" a server without TLS
    // declines), and so is the client's first error of the request.
    if (IsFtpRefusal(curlCode)) {
        const QList<CFtpAnswer> answers = ReadFtpAnswers(m_answers);
        if (!answers.isEmpty() && answers.last().code >= 400) {
            return QStringLiteral("%1 %2").arg(answers.last().code).arg(answers.last().text);
        }
    }
    // No library, no error table: this is the case when a folder change is asked for before the
    // library was loaded.
    if (m_lib == nullptr) {
        return CCurlLibrary::LoadError();
    }
    return FtpFailureText(curlCode, QString::fromUtf8(m_lib->easyStrerror(static_cast<CURLcode>(curlCode))));
}

// Builds the escaped URL; an empty result means failure, which Perform reports as a malformed URL.
// Folder "/photos/a b" with file "x.jpg" gives the path "/%2Fphotos/a%20b/x.jpg". An empty folder
// gives "/x.jpg", relative to the login folder.
QByteArray COpFtpTransfer::Url(const QString& folder, const QString& fileName) const {
    // "%2F" makes the folder absolute: the client changes into it in one step from the root.
    QByteArray path = "/";
    if (folder.startsWith(QLatin1Char('/'))) {
        path += "%2F";
    }
    // Empty parts are skipped, so doubled or trailing slashes do no harm. Each part is escaped by
    // itself, which keeps the separators as they are.
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += QUrl::toPercentEncoding(parts[i]);
        path += '/';
    }
    // The root has no parts, so the slash that ends the folder is added here. "/%2F/" names a
    // folder, whereas in "/%2F" the last piece would count as a file name.
    if (folder.startsWith(QLatin1Char('/')) && parts.isEmpty()) {
        path += '/';
    }
    path += QUrl::toPercentEncoding(fileName);

    CURLU* url = m_lib->url();
    if (url == nullptr) {
        return {};
    }
    QByteArray result;
    char* text = nullptr;
    // Set piece by piece, so the URL API checks the host and the port. The first piece it refuses
    // stops the chain and leaves the result empty.
    if (m_lib->urlSet(url, CURLUPART_SCHEME, "ftp", 0) == CURLUE_OK &&
        m_lib->urlSet(url, CURLUPART_HOST, m_server.toUtf8().constData(), 0) == CURLUE_OK &&
        m_lib->urlSet(url, CURLUPART_PORT, QByteArray::number(m_port).constData(), 0) == CURLUE_OK &&
        m_lib->urlSet(url, CURLUPART_PATH, path.constData(), 0) == CURLUE_OK &&
        m_lib->urlGet(url, CURLUPART_URL, &text, 0) == CURLUE_OK) {
        result = text;
    }
    m_lib->freeMemory(text);
    m_lib->urlCleanup(url);
    return result;
}

void COpFtpTransfer::Log(const QString& text) const {
    CLogFile::GetInstance().Log(text);
}

// Called by libcurl while RunTransfer is driving it. It must return the full byte count, since any
// other value makes libcurl fail the transfer.
size_t COpFtpTransfer::OnAnswer(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<COpFtpTransfer*>(self);
    const size_t bytes = size * count;
    // One answer line per call.
    const QByteArrayView line(data, static_cast<qsizetype>(bytes));
    // 227 and 229 are the answers to a passive-mode request; the socket opened next is then for
    // data, which OnOpenSocket cannot tell by itself.
    if (line.startsWith("229 ") || line.startsWith("227 ")) {
        transfer->m_dataNext = true;
    }
    // 150 and 125 say that the server has accepted the command and the data may flow.
    if ((line.startsWith("150") || line.startsWith("125")) && transfer->m_relay) {
        transfer->m_relay->Release();
    }
    transfer->m_answers.append(data, static_cast<qsizetype>(bytes));
    if (transfer->m_answers.size() > kMaxKeptAnswerBytes) {
        transfer->m_answers.remove(0, transfer->m_answers.size() - kMaxKeptAnswerBytes);
    }
    return bytes;
}

// A non-zero return makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. It runs on the
// thread that runs the request, and so does the progress object's SetPartPosition.
int COpFtpTransfer::OnTransferInfo(void* self, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow) {
    auto* transfer = static_cast<COpFtpTransfer*>(self);
    if (transfer->m_cancelled) {
        return 1;
    }
    const qint64 total = transfer->m_uploadSize;
    if (transfer->m_progress != nullptr && total > 0) {
        // Bounded to the file's size, so the result stays within 0 to 1000: 1,500,000 of 4,000,000
        // bytes give 375. Only a changed value is passed on, at most one call per step however
        // often libcurl reports.
        const qint64 sent = qBound(qint64{0}, static_cast<qint64>(upTotal > 0 ? upNow : 0), total);
        const int perMille = static_cast<int>(sent * kPerMille / total);
        if (perMille != transfer->m_shownPerMille) {
            transfer->m_shownPerMille = perMille;
            transfer->m_progress->SetPartPosition(perMille);
        }
    }
    return 0;
}

// libcurl asks here for each socket it opens. Only an encrypted data connection is sent through a
// relay; the others, the control connection among them, get a plain socket to their own address.
curl_socket_t COpFtpTransfer::OnOpenSocket(void* self, curlsocktype purpose, curl_sockaddr* address) {
    auto* transfer = static_cast<COpFtpTransfer*>(self);
    // libcurl's address holds IPv4 (the data connections of IPv6 servers go direct).
    if (purpose == CURLSOCKTYPE_IPCXN && transfer->m_dataNext && transfer->m_encrypted &&
        address->family == AF_INET) {
        // Used up at once, so one passive answer diverts one socket.
        transfer->m_dataNext = false;
        transfer->m_relay =
            CFtpDataRelay::Open(&address->addr, address->addrlen, qMax(transfer->m_connectTimeoutMs, 1000));
        // libcurl connects to the relay instead.
        if (transfer->m_relay && transfer->m_relay->LocalAddressLength() <= sizeof address->addr) {
            std::memcpy(&address->addr, &transfer->m_relay->LocalAddress(),
                        transfer->m_relay->LocalAddressLength());
            address->addrlen = transfer->m_relay->LocalAddressLength();
        } else {
            // With no usable relay the address is left unchanged and the data connection goes
            // straight to the server.
            transfer->m_relay.reset();
        }
    }
    // Close-on-exec keeps the socket out of programs started meanwhile. A failed call is handed on
    // as CURL_SOCKET_BAD, which libcurl treats as a failed connection.
    const int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    return socket < 0 ? CURL_SOCKET_BAD : socket;
}

}  // namespace zv
