#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <ostream>

#include "CAppData.h"
#include "CSqliteDatabase.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zv::test {

// An empty archive installed as the application data's database, with scripted boxes and file dialogs and
// a recording main frame.
class SearchTest : public ::testing::Test {
  protected:
    SearchTest();
    void SetUp() override;

    void Exec(const QString& sql);
    // The first column of the query's first row as text; "<none>" without a row.
    QString Text(const QString& sql);
    // The texts of the boxes shown since the last call.
    QStringList TakeBoxes();

    CAppData appData;
    CScriptedServices services;
    CRecordingHub hub;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;

  private:
    CAppDataScope m_scope;
};

}  // namespace zv::test
