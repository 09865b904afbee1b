#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QVariantList>
#include <memory>
#include <ostream>
#include <vector>

#include "CAppData.h"
#include "CSqliteDatabase.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace zv {
class CDialogBase;
}

namespace zv::test {

// An empty archive "catalog.db" in the test's HOME, installed as the application data's database, with
// scripted boxes and file dialogs, a recording main frame and helpers to fill and read the catalog.
class CatalogTest : public ::testing::Test {
  protected:
    CatalogTest();
    void SetUp() override;

    void Exec(const QString& sql, const QVariantList& values = {});
    // The first column of the query's first row.
    int Value(const QString& sql, const QVariantList& values = {});
    QString Text(const QString& sql, const QVariantList& values = {});
    // Every row of the query, its columns joined by "|", the rows by ";".
    QString Rows(const QString& sql);

    void AddPicture(int nr, const QString& number, int medium = 0, const QString& file = QString());
    void AddMedium(int nr, const QString& name, const QString& path);
    void AddObject(int nr, int type, const QString& name, int parent = -1);
    void AddKeyword(int nr, const QString& name);
    void AddAlias(int nr, const QString& name);
    void AddAliasLink(int alias, int keyword);

    // The texts of the boxes shown since the last call.
    QStringList TakeBoxes();
    // The id of the control that holds the dialog's focus, -1 for none.
    static int FocusId(const CDialogBase& dialog);
    // Ticks the application data's "ShowCountryState".
    void SetShowCountryState(bool on);

    CAppData appData;
    CScriptedServices services;
    CRecordingHub hub;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;

  private:
    CAppDataScope m_scope;
};

}  // namespace zv::test
