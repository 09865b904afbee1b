// What an FTP server may answer, as the web transfer reads it.
#include <cstdint>

#include "FtpAnswer.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QList<CFtpAnswer> answers = ReadFtpAnswers(bytes);
    // The number of answers stays bounded however long the input is.
    if (answers.size() > kMaxAnswers) {
        __builtin_trap();
    }
    for (const CFtpAnswer& answer : answers) {
        // The folder may not be longer than the text of its own answer, and a code has at most
        // three digits, so 999 passes and 1000 traps.
        if (answer.text.size() > kMaxAnswerText || answer.folder.size() > answer.text.size() ||
            answer.code < 0 || answer.code > 999) {
            __builtin_trap();
        }
    }
    return 0;
}
