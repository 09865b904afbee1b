#pragma once
#include <QString>
#include <memory>
#include <vector>

#include "CLstDataBase.h"

namespace zv {

class CDbConnection;
class CSqliteDatabase;

// The print data source of the keyword list: every keyword in name order with its aliases, in two fixed
// columns (keyword at 0 mm, 59 mm wide; aliases at 60 mm, 130 mm wide) under the title "Stichworte", with
// date and time on the left of the footer and the page number on the right.
class CLstStichwortData : public CLstDataBase {
  public:
    // The aliases are read over a connection made from connectionText.
    CLstStichwortData(const QString& databasePath, const QString& connectionText);
    ~CLstStichwortData() override;

    int GetFieldType() override { return m_field; }
    int GetFieldStart() override;
    int GetFieldWidth() override;
    QString GetFieldTitle() override;
    QString GetFieldHeading() override { return GetFieldTitle(); }
    QString GetTitle() override;
    bool HasSeparatorLine() override { return false; }
    QString GetFooterLeft() override;
    QString GetFooterRight() override;
    bool IsSingleLineText() override { return false; }
    bool FirstField() override;
    bool NextField() override;
    bool FirstRecord() override;
    bool NextRecord() override;
    QString GetFieldText(int fieldType) override;

  private:
    struct Keyword {
        qint32 number = 0;
        QString name;
    };
    QString AliasesText(qint32 keyword) const;

    std::shared_ptr<CSqliteDatabase> m_database;
    std::unique_ptr<CDbConnection> m_connection;
    int m_field = 0;
    std::vector<Keyword> m_keywords;
    std::size_t m_current = 0;
};

}  // namespace zv
