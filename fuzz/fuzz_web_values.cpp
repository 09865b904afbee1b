// The web data sets' text values: for any bytes of a text (archive data as SQLite gives it), the paths
// that escape straight from the bytes write exactly what the general forms write, and stay in the room
// they ask for.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "WebText.h"
#include "WebValueBytes.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    // Exactly the room each path asks for: a write beyond it is found by the address sanitizer.
    std::vector<char> xml(static_cast<size_t>(5 * bytes.size()) + 1);
    if (const char* end = XmlValueFromUtf8(xml.data(), bytes)) {
        // The general form, with each LF written as CR LF as the writer's text mode does.
        QByteArray expected;
        for (const char c : XmlTextEscape(QString::fromUtf8(bytes)).toUtf8()) {
            if (c == '\n') expected += '\r';
            expected += c;
        }
        if (QByteArrayView(xml.data(), end - xml.data()) != expected) __builtin_trap();
    }
    int unencodable = 0;
    const QByteArray general = WebFieldGeneral(bytes, &unencodable);
    std::vector<char> field(static_cast<size_t>(3 * bytes.size()) + 1);
    if (const char* end = WebFieldFromUtf8(field.data(), bytes)) {
        if (QByteArrayView(field.data(), end - field.data()) != general || unencodable != 0) __builtin_trap();
    }
    return 0;
}
