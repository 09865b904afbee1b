#pragma once
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "CSettingsStore.h"

namespace zv::test {

// The keys a group wrote to its section, in any order.
inline void ExpectSectionKeys(const CSettingsStore& store, const QString& section, QStringList expected) {
    QStringList keys = store.Keys(section);
    std::sort(keys.begin(), keys.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected) << section.toStdString();
}

}  // namespace zv::test
