#pragma once
#include <QString>

namespace zv {

// Deletes a keyword with everything that points to it, in one transaction: its picture links of every
// type, its alias and user links. Tree and content nodes that name it become text nodes with their stored
// label. Keyword numbers are reused, so a left-over link would attach itself to the next new keyword.
class COpDeleteKeyword {
  public:
    COpDeleteKeyword(const QString& databasePath, qint32 keyword);
    void Run();

  private:
    QString m_databasePath;
    qint32 m_keyword;
};

// Deletes an alias with its keyword links, in one transaction.
class COpDeleteAlias {
  public:
    COpDeleteAlias(const QString& databasePath, qint32 alias);
    void Run();

  private:
    QString m_databasePath;
    qint32 m_alias;
};

}  // namespace zv
