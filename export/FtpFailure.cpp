/*
 * Sorts libcurl result codes in two independent ways: whether the server itself refused the
 * request, and which sentence describes the failure. Neither function keeps state or looks at the
 * server's answer. A caller is expected to ask IsFtpRefusal first and use FtpFailureText where
 * there is no refusal to quote.
 */
#include "FtpFailure.h"

#include <curl/curl.h>

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

bool IsFtpRefusal(int curlCode) {
    switch (curlCode) {
        case CURLE_REMOTE_ACCESS_DENIED:
        case CURLE_FTP_COULDNT_SET_TYPE:
        case CURLE_FTP_COULDNT_RETR_FILE:
        case CURLE_QUOTE_ERROR:
        case CURLE_UPLOAD_FAILED:
        case CURLE_USE_SSL_FAILED:
        // This code also has its own sentence in FtpFailureText, so a refused login can be
        // described without the server's words.
        case CURLE_LOGIN_DENIED:
        case CURLE_REMOTE_DISK_FULL:
        case CURLE_REMOTE_FILE_NOT_FOUND:
        case CURLE_FTP_PRET_FAILED:
            return true;
        // Codes not listed, CURLE_OK among them, do not count as a refusal.
        default:
            return false;
    }
}

QString FtpFailureText(int curlCode, const QString& libraryText) {
    switch (curlCode) {
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            return LoadString(Str::MsgFtpTimeout);
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
            return LoadString(Str::MsgFtpConnectionCut);
        case CURLE_RECV_ERROR:
            return LoadString(Str::MsgFtpAnswerUnread);
        case CURLE_COULDNT_CONNECT:
            return LoadString(Str::MsgFtpUnreachable);
        case CURLE_COULDNT_RESOLVE_HOST:
            return LoadString(Str::MsgFtpUnknownHost);
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_FTP_WEIRD_PASV_REPLY:
        case CURLE_FTP_WEIRD_227_FORMAT:
            return LoadString(Str::MsgFtpStrangeAnswer);
        case CURLE_SSL_CONNECT_ERROR:
            return LoadString(Str::MsgFtpTlsFailed);
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
            return LoadString(Str::MsgFtpCertificateRefused);
        case CURLE_ABORTED_BY_CALLBACK:
            return LoadString(Str::MsgFtpCancelled);
        case CURLE_LOGIN_DENIED:
            return LoadString(Str::MsgFtpLoginRefused);
        default:
            // The library's text goes in last, so a "%1" inside it is not taken for a placeholder.
            return LoadString(Str::MsgFtpOtherFailure).arg(curlCode).arg(libraryText);
    }
}

}  // namespace zv
