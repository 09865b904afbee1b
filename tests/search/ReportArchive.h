#pragma once
#include <QString>
#include <tuple>
#include <vector>

#include "ArchiveTest.h"

namespace zv::test {

// An empty archive "reports.db" in the test's HOME, installed as the application data's database, with
// scripted boxes, font and print questions, and helpers to fill and read it.
class ReportArchiveTest : public ArchiveTest {
  protected:
    ReportArchiveTest() : ArchiveTest(QStringLiteral("reports.db")) {}

    // A template with the given lines, each a list of (field type, width, title); returns its number.
    qint16 AddTableTemplate(const QString& name,
                            const std::vector<std::vector<std::tuple<int, int, QString>>>& lines);
};

}  // namespace zv::test
