#pragma once
#include "ArchiveTest.h"
#include "RecordingHub.h"

namespace zv::test {

// An empty archive installed as the application data's database, with scripted boxes and file dialogs and
// a recording main frame.
class SearchTest : public ArchiveTest {
  protected:
    SearchTest() : ArchiveTest(QStringLiteral("search.db")) {}

    CRecordingHub hub;
};

}  // namespace zv::test
