// The web data sets' text values: for any bytes of a text (archive data as SQLite gives it), the paths
// that escape straight from the bytes write exactly what the general forms write, and stay in the room
// they ask for. Then the XML writer's framing: the same bytes cut at each byte 1 into values, written as
// elements (escaped text, raw text, number) under a name whose length the first byte chooses, from a
// buffer whose first size the second byte chooses, so that lines end at the buffer's end; the file holds
// exactly those lines.
#include <QFile>
#include <cstdint>
#include <limits>
#include <vector>

#include "CXmlWriter.h"
#include "FuzzSupport.h"
#include "WebText.h"
#include "WebValueBytes.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

namespace {

// The value as the writer's text mode puts it: each LF as CR LF.
QByteArray WithCrLf(const QByteArray& bytes) {
    QByteArray lines;
    for (const char c : bytes) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

void CheckValues(const QByteArray& bytes) {
    // Exactly the room each path asks for: a write beyond it is found by the address sanitizer.
    std::vector<char> xml(static_cast<size_t>(5 * bytes.size()) + 1);
    if (const char* end = XmlValueFromUtf8(xml.data(), bytes)) {
        // The general form, with each LF written as CR LF as the writer's text mode does.
        if (QByteArrayView(xml.data(), end - xml.data()) !=
            WithCrLf(XmlTextEscape(QString::fromUtf8(bytes)).toUtf8()))
            __builtin_trap();
    }
    int unencodable = 0;
    const QByteArray general = WebFieldGeneral(bytes, &unencodable);
    std::vector<char> field(static_cast<size_t>(3 * bytes.size()) + 1);
    if (const char* end = WebFieldFromUtf8(field.data(), bytes)) {
        if (QByteArrayView(field.data(), end - field.data()) != general || unencodable != 0) __builtin_trap();
    }
}

void CheckFraming(const QByteArray& bytes) {
    if (bytes.size() < 2) return;
    const QByteArray nameBytes(1 + static_cast<unsigned char>(bytes[0]) % 64, 'n');
    const QLatin1StringView name(nameBytes.constData(), nameBytes.size());
    const qsizetype bufferBytes = 1 + static_cast<unsigned char>(bytes[1]) % 128 * 64;
    const QString path = fuzz::WorkFolder() + QStringLiteral("/framing.xml");
    CXmlWriter xml(path, bufferBytes);
    if (!xml.Open()) __builtin_trap();
    QByteArray expected;
    const auto line = [&](const QByteArray& value) {
        expected += '<' + nameBytes + '>' + value + "</" + nameBytes + ">\r\n";
    };
    int index = 0;
    for (const QByteArray& value : bytes.mid(2).split('\1')) {
        switch (index++ % 3) {
            case 0:
                // As the data sets write a text: straight from the bytes when it can be, else the general
                // form.
                if (char* end = XmlValueFromUtf8(xml.BeginElement(name, 5 * value.size()), value)) {
                    xml.EndElement(name, end);
                    line(WithCrLf(XmlTextEscape(QString::fromUtf8(value)).toUtf8()));
                } else {
                    const QString escaped = XmlTextEscape(QString::fromUtf8(value));
                    xml.WriteElement(name, escaped);
                    line(WithCrLf(escaped.toUtf8()));
                }
                break;
            case 1:
                xml.WriteElementUtf8(name, value);
                line(WithCrLf(value));
                break;
            default: {
                // The value's length, or the longest number for an empty value.
                const qint64 number = value.isEmpty() ? std::numeric_limits<qint64>::min() : -value.size();
                xml.WriteElement(name, number);
                line(QByteArray::number(number));
                break;
            }
        }
    }
    if (!xml.Close()) __builtin_trap();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != expected) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    CheckValues(bytes);
    CheckFraming(bytes);
    return 0;
}
