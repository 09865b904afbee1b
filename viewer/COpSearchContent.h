#pragma once
#include <QString>

namespace zv::viewer {

class CZvData;
class ILoadProgress;

// The content search: marks the pictures that carry every keyword of a content node's path (its text
// "12#5#7#"), or every picture for the root's empty text.
class COpSearchContent {
  public:
    void SetKeywordIds(const QString& text) { m_text = text; }
    void SetData(CZvData& data) { m_data = &data; }
    // 0; nothing happens without data.
    int Execute(ILoadProgress* progress);

  private:
    QString m_text;
    CZvData* m_data = nullptr;
};

}  // namespace zv::viewer
