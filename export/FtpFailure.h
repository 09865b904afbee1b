#pragma once
#include <QString>

namespace zv {

// Whether a failed FTP request (libcurl's code) ended on the server's refusal, so that its last answer
// names the cause; else the connection or the client failed and an earlier answer would mislead.
bool IsFtpRefusal(int curlCode);
// The German sentence for a request that failed without the server's refusal; libraryText (libcurl's own
// words for the code) only where no sentence fits.
QString FtpFailureText(int curlCode, const QString& libraryText);

}  // namespace zv
