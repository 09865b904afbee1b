// Date and time texts and day numbers of any value.
#include <cstdint>
#include <cstring>

#include "FuzzSupport.h"
#include "T_ODate.h"
#include "T_OTime.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One mode byte and four number bytes come first; exactly 5 bytes leave an empty text.
    if (size < 5) return 0;
    std::int32_t number = 0;
    // Copied bytewise because data + 1 need not be aligned for a 32-bit read.
    std::memcpy(&number, data + 1, sizeof number);
    const std::int16_t format = data[0] & 1;
    const QString text = QString::fromUtf8(fuzz::Bytes(data + 5, size - 5));
    QString out;

    T_ODate date;
    date.SetDayNumber(number);
    date.Format(out, format);
    date.GetWeekday();
    if (date.Parse(text, format) == 0) {
        date.GetDayNumber();
        date.FormatShort(out, format);
    }
    T_OTime time;
    time.SetSecondsOfDay(number);
    // The shift binds tighter than the mask, so this is bit 1 of the mode byte: 0x02 gives 1 here
    // and format 0.
    if (time.Parse(text, format, static_cast<std::int16_t>(data[0] >> 1 & 1)) == 0) time.GetSecondsOfDay();
    return 0;
}
