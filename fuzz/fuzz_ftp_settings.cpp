// The FTP settings file (.zft) of any content.
#include <QBuffer>
#include <cstdint>

#include "COptionWeb.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    // The buffer works directly on this byte array, which therefore has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    COptionWeb web;
    // Settings are written only after a successful read; the output stays in memory and is not
    // compared.
    if (web.ReadFtpSettings(buffer) == COptionWeb::kFtpFileOk) {
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        web.WriteFtpSettings(out);
    }
    return 0;
}
