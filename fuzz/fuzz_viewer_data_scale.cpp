// The viewer's loading of a data file of a few megabytes, built from a small input: the first byte chooses
// a section and how the copies number their records (ascending, descending, scattered, few values); the
// rest is one record of that section, copied until the file holds kFileBytes. The load, the indexes and
// the content tree's layout must end within the fuzzer's time limit for any order of ids; what was read
// stays in order (the topic tree by ascending sort id).
#include <QBuffer>
#include <QtEndian>
#include <array>
#include <cstdint>
#include <vector>

#include "CSettingsStore.h"
#include "CViewerData.h"
#include "CZvData.h"
#include "ContentTree.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

namespace {

constexpr qsizetype kFileBytes = qsizetype{3} << 20;

// A section of the file: where its numbers stand in a record (int32 unless noted), and its smallest record.
struct Section {
    std::array<int, 2> numberOffsets;  // -1: none
    int smallest;
};
// Pictures, keywords, picture-keyword links, aliases, keyword-alias links, topic nodes, media.
constexpr std::array<Section, 7> kSections = {{
    {{0, -1}, 38},
    {{0, -1}, 6},
    {{0, 4}, 8},
    {{0, -1}, 6},
    {{0, 4}, 8},
    {{14, 0}, 20},
    {{-1, -1}, 4},
}};

std::int32_t NumberOf(int order, std::int32_t i, std::int32_t copies) {
    switch (order) {
        case 0:
            return i;
        case 1:
            return copies - i;
        case 2:
            // A multiplicative hash: every id once, in no order.
            return static_cast<std::int32_t>((static_cast<std::uint32_t>(i) * 2654435761u) % 1000003u);
        default:
            return i % 7;
    }
}

QByteArray BuildFile(const QByteArray& input) {
    const auto choice = static_cast<unsigned char>(input[0]);
    const std::size_t section = choice % kSections.size();
    const int order = (choice / kSections.size()) % 4;
    QByteArray record = input.mid(1);
    if (record.size() < kSections[section].smallest) record.resize(kSections[section].smallest, '\0');
    const auto copies = static_cast<std::int32_t>(kFileBytes / record.size());
    QByteArray file;
    file.reserve(kFileBytes + 64);
    const auto i16 = [&file](std::int16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        file.append(b, 2);
    };
    const auto i32 = [&file](std::int32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        file.append(b, 4);
    };
    i16(1);
    i16(3);
    i16(0);  // the settings record: CD-ROM, no folder
    i16(0);
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        if (s == 1) i16(0);  // the info text stands after the pictures
        if (s != section) {
            i32(0);
            continue;
        }
        i32(copies);
        for (std::int32_t i = 0; i < copies; ++i) {
            const qsizetype at = file.size();
            file.append(record);
            for (const int offset : kSections[section].numberOffsets)
                if (offset >= 0) qToLittleEndian(NumberOf(order, i, copies), file.data() + at + offset);
        }
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    QByteArray bytes = BuildFile(fuzz::Bytes(data, size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    static const CSettingsStore store(QStringLiteral("ZvView"));
    viewer::CZvData zvData;
    zvData.Load(buffer, nullptr, store);
    std::vector<int> levels;
    std::int32_t previous = std::numeric_limits<std::int32_t>::min();
    for (const T_ONode* node = zvData.GetContents().GetHead(); node; node = node->GetNext()) {
        const auto* content = static_cast<const CDataContent*>(node);
        if (content->GetSortId() <= previous) __builtin_trap();
        previous = content->GetSortId();
        levels.push_back(content->GetLevel());
    }
    viewer::ContentParents(levels);
    return 0;
}
