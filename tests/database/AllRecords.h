#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "CRecordset.h"

namespace zv::test {

// One record object of every record class, made for the database at path.
struct RecordMaker {
    const char* table;
    std::function<std::unique_ptr<CRecordset>(const QString& path)> make;
};
const std::vector<RecordMaker>& AllRecordClasses();

}  // namespace zv::test
