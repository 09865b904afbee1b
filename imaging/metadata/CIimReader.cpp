/*
 * Splits an IPTC-IIM block into its datasets in one forward pass and notes whether UTF-8 is
 * declared. Each Parse starts afresh, and datasets gathered before a broken one are kept.
 */
#include "CIimReader.h"

namespace zv {

void CIimReader::Parse(const QByteArray& block) {
    m_datasets.clear();
    m_utf8 = false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
    const qsizetype size = block.size();
    qsizetype at = 0;
    while (at < size) {
        if (bytes[at] != 0x1C) {
            ++at;  // padding or a damaged part: pass it by up to the next tag marker
            continue;
        }
        // Marker, record, dataset and two length bytes make up the smallest header.
        if (size - at < 5) {
            return;
        }
        CIimDataset entry;
        entry.record = bytes[at + 1];
        entry.dataset = bytes[at + 2];
        std::uint64_t length = (std::uint64_t{bytes[at + 3]} << 8) | bytes[at + 4];
        at += 5;
        // 0x8004, for instance, announces four length bytes, highest first. More than four are
        // refused, which keeps the length within 32 bits.
        if (length & 0x8000) {
            const qsizetype lengthBytes = static_cast<qsizetype>(length & 0x7FFF);
            if (lengthBytes == 0 || lengthBytes > 4 || size - at < lengthBytes) {
                return;
            }
            length = 0;
            for (qsizetype i = 0; i < lengthBytes; ++i) {
                length = (length << 8) | bytes[at + i];
            }
            at += lengthBytes;
        }
        // Compared unsigned and before any cast, so a huge length cannot move the position past
        // the block.
        if (length > static_cast<std::uint64_t>(size - at)) {
            return;
        }
        entry.value = block.mid(at, static_cast<qsizetype>(length));
        at += static_cast<qsizetype>(length);
        // When this dataset occurs repeatedly, the last one decides.
        if (entry.record == 1 && entry.dataset == 90) {
            m_utf8 = entry.value.startsWith("\x1B%G");
        }
        m_datasets.push_back(std::move(entry));
    }
}

}  // namespace zv
