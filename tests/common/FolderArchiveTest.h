#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>
#include <initializer_list>
#include <memory>

#include "CSqliteDatabase.h"

namespace zv::test {

// The fixture of the picture-folder tests: an empty archive "folders.db" in the test's HOME with its
// connection open, and helpers to fill pictures, folders and folder links and to read them back.
class FolderArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the query's first row as a number.
    int Value(const QString& sql);
    // Pictures 1 to count, numbered "B1" ... and titled "Titel 1" ...; the listed ones marked as new.
    void AddPictures(int count, std::initializer_list<int> newPictures);
    void AddLink(int folder, int picture, int sort);
    // The stored order of a folder's pictures, as picture numbers joined by blanks.
    QString Stored(int folder);

    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;
};

}  // namespace zv::test
