#pragma once
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <utility>

#include "ArchiveTest.h"
#include "CKvImportOption.h"

namespace zv::test {

// An archive with the objects, media and keywords the text exchange tests name, and export settings
// writing into the test's folder.
class TextExchangeTest : public ArchiveTest {
  protected:
    explicit TextExchangeTest(const QString& fileName) : ArchiveTest(fileName) {}
    void SetUp() override;

    // Settings with ";" between fields and keywords, the double quote, no name line, and these fields.
    CKvImportOption Settings(std::initializer_list<int> fields) const;
    // The table entries as (column, field) pairs.
    static void SetTable(CKvImportOption& option, std::initializer_list<std::pair<int, int>> entries);
    void AddObject(int nr, int type, const QString& name, int parent = 0);
    void AddKeyword(int nr, const QString& name);
    void Link(int picture, int keyword);
    static int DayNumber(int year, int month, int day);

    QString m_folder;
    QString m_target;
};

}  // namespace zv::test
