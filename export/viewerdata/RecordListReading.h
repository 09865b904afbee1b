#pragma once
#include <cstdint>
#include <memory>

#include "CFileZv.h"
#include "ViewerDataFormat.h"

namespace zv {

// Reads an int32 count and that many records, each handed to add (which takes ownership). A count below 1
// reads nothing more; a count that the rest of the data cannot hold at the record's smallest size is
// refused before anything is made. A record that cannot be read whole is dropped and its error answered.
template <typename Record, typename Add>
int ReadRecordList(CFileZv& file, std::int16_t version, Add add) {
    std::int32_t count = 0;
    if (!file.ReadInt32(&count)) return kZvFormatError;
    if (count < 1) return kZvOk;
    if (file.Remaining() / Record::kSmallestBytes < count) return kZvFormatError;
    for (std::int32_t i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        if (const int result = record->Read(file, version); result != kZvOk) return result;
        add(record.release());
    }
    return kZvOk;
}

}  // namespace zv
