#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "CFileZv.h"
#include "ViewerDataFormat.h"

namespace zv {

// The most memory a record holds that took fileBytes of the file: its own heap block, and per text field
// a string block of two bytes per byte of text (no text takes more UTF-16 units than the bytes it was
// read from) with its header and terminator. A heap block costs up to 24 bytes beyond its size.
template <typename Record>
std::int64_t RecordMemoryBytes(std::int64_t fileBytes) {
    constexpr std::int64_t kHeapBlock = 24;
    constexpr std::int64_t kStringHeader = 16 + 2;
    const std::int64_t textBytes = std::max<std::int64_t>(fileBytes - Record::kSmallestBytes, 0);
    return kHeapBlock + static_cast<std::int64_t>(sizeof(Record)) +
           Record::kTextFields * (kHeapBlock + kStringHeader) + 2 * textBytes;
}

// Reads an int32 count and up to that many records, each handed to add (which takes ownership). A count
// below 1 reads nothing more. A record that cannot be read whole (the data end inside it, or a text is
// longer than its field) is dropped and its error answered; the records before it stay. Each record's
// memory is charged to the file: a record beyond the file's memory limit is dropped as a format error.
// The reading takes time in proportion to the bytes read, whatever the count says.
template <typename Record, typename Add>
int ReadRecordList(CFileZv& file, std::int16_t version, Add add) {
    std::int32_t count = 0;
    if (!file.ReadInt32(&count)) return kZvFormatError;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t start = file.GetPosition();
        auto record = std::make_unique<Record>();
        if (const int result = record->Read(file, version); result != kZvOk) return result;
        if (!file.ChargeMemory(RecordMemoryBytes<Record>(file.GetPosition() - start))) return kZvFormatError;
        add(record.release());
    }
    return kZvOk;
}

}  // namespace zv
