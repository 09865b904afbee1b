// The number parsers and the conversions that follow them.
#include <cstdint>

#include "COpString.h"
#include "FontColor.h"
#include "FuzzSupport.h"
#include "LeadingNumber.h"
#include "SettingsValues.h"
#include "ZvBinary.h"
#include "ZvText.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    AtoI(text);
    AtoI64(text);
    // The parsed number is passed on to the tenths and fixed formatting below, so those see
    // whatever the text parser can produce.
    const double value = AtoF(text);
    LeadingNumber(text);
    IsNumericText(text);
    AmountToTenths(value);
    // The remainder keeps the second argument between 0 and 11: an input of 25 bytes gives 1.
    FormatFixed(value, static_cast<int>(size % 12));
    FormatShownFixed(AtoFShown(text), static_cast<int>(size % 12));
    FormatShownCount(AtoI64(text));
    LogFontData font;
    // A font is built only from a record that FromBytes accepted.
    if (LogFontData::FromBytes(bytes, &font)) FontFromLogFont(font);
    ColorRef color;
    ColorRefFromBytes(bytes, &color);
    return 0;
}
