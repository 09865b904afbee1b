#pragma once
#include <QString>
#include <cstdint>

#include "T_ONode.h"

namespace zv {

// A file of the rename tool's list: its name (without folder) and its sort time in seconds. Key 0 orders by
// name, character by character with case (upper-case letters before lower-case, "IMG_10" before
// "IMG_9"); keys 1 and 2 by time, equal times by name. The direction is ignored.
class CFileRenameNode : public T_ONode {
  public:
    CFileRenameNode(const QString& name, std::int64_t time) : m_name(name), m_time(time) {}

    const QString& GetName() const { return m_name; }
    std::int64_t GetTime() const { return m_time; }
    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

  private:
    QString m_name;
    std::int64_t m_time;
};

}  // namespace zv
