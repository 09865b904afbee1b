#pragma once
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace zv {

// One IPTC-IIM dataset: record, dataset number and value bytes.
struct CIimDataset {
    std::uint8_t record = 0;
    std::uint8_t dataset = 0;
    QByteArray value;
};

// Reads the datasets of an IPTC-IIM block: tag marker 0x1C, record, dataset, a 16-bit length or the
// extended form (high bit set: the low bits give the count of length bytes that follow). Reading goes on
// behind each value, never inside it; bytes between datasets are passed by; a dataset that runs past
// the block ends the reading.
class CIimReader {
  public:
    void Parse(const QByteArray& block);

    const std::vector<CIimDataset>& Datasets() const { return m_datasets; }
    // Record 1 dataset 90 declares UTF-8 (ESC % G).
    bool IsUtf8Declared() const { return m_utf8; }

  private:
    std::vector<CIimDataset> m_datasets;
    bool m_utf8 = false;
};

}  // namespace zv
