#pragma once

namespace zv::viewer {

class CZvData;
class ILoadProgress;

// The quick search over the data set: marks the pictures that match the options' search text under
// their relation, among all pictures or (UseResult) among those of the last result.
class COpSearchBase {
  public:
    // How often the run lets the windows repaint; input waits until the run ends.
    static constexpr int kPumpIntervalMs = 50;

    void SetData(CZvData& data) { m_data = &data; }
    // 0; nothing happens without data.
    int Execute(ILoadProgress* progress);

  private:
    CZvData* m_data = nullptr;
};

}  // namespace zv::viewer
