#pragma once
#include <QString>

namespace zv {

// The system's reason for a failed file operation (an errno value) as a German sentence, for messages
// that name a file and why it failed ("Der Datenträger ist voll."). An unusual reason gives its number.
QString SystemReason(int error);

}  // namespace zv
