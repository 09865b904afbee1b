#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>
#include <memory>

#include "CAppData.h"
#include "CSqliteDatabase.h"
#include "ScriptedServices.h"

namespace zv::test {

// An empty archive "reports.db" in the test's HOME, installed as the application data's database, with
// scripted boxes, font and print questions, and helpers to fill and read it.
class ReportArchiveTest : public ::testing::Test {
  protected:
    ReportArchiveTest();
    void SetUp() override;

    void Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the query's first row, as text ("<none>" without a row).
    QString Text(const QString& sql, const QVariantList& values = {});
    // Every row of the query, its columns joined by "|", the rows by ";".
    QString Rows(const QString& sql, const QVariantList& values = {});
    // A template with the given lines, each a list of (field type, width, title); returns its number.
    qint16 AddTableTemplate(const QString& name,
                            const std::vector<std::vector<std::tuple<int, int, QString>>>& lines);

    CAppData appData;
    CScriptedServices services;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;

  private:
    CAppDataScope m_scope;
};

}  // namespace zv::test
