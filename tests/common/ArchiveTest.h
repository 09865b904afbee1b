#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <ostream>

#include "CAppData.h"
#include "CSqliteDatabase.h"
#include "ScriptedServices.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zv::test {

// An empty archive in the test's HOME under the suite's file name, installed as the application data's
// database, with scripted boxes and file dialogs and helpers to fill and read it.
class ArchiveTest : public ::testing::Test {
  protected:
    // Without a vault the application data's own keyring vault.
    explicit ArchiveTest(const QString& fileName, std::unique_ptr<IPasswordVault> vault = nullptr);
    void SetUp() override;

    // Runs sql with the values bound in order; without values sql may hold several statements.
    void Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the query's first row; -999 without a row.
    int Value(const QString& sql, const QVariantList& values = {});
    // The first column of the query's first row as text; "<none>" without a row.
    QString Text(const QString& sql, const QVariantList& values = {});
    // Every row of the query, its columns joined by "|", the rows by ";".
    QString Rows(const QString& sql, const QVariantList& values = {});
    // The texts of the boxes shown since the last call.
    QStringList TakeBoxes();

    CAppData appData;
    CScriptedServices services;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;

  private:
    QString m_fileName;
    CAppDataScope m_scope;
};

}  // namespace zv::test
