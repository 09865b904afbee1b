#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {
class CSqliteDatabase;
}

namespace zv::test {

// A new archive with helpers to write keywords, tree rows and links, and to read the links back.
class CKeywordArchive {
  public:
    CKeywordArchive();
    ~CKeywordArchive();

    const QString& Path() const { return m_path; }
    CSqliteDatabase& Db() { return *m_db; }

    void Exec(const QString& sql);
    void AddKeyword(int nr, const QString& name);
    void AddAlias(int nr, const QString& name);
    void AddPicture(int nr, const QString& number = {});
    void AddNode(int nr, int parent, int level, int sort, int keyword, const QString& name = {});
    void LinkKeyword(int picture, int keyword, int type = 0);
    void LinkNode(int picture, int node);

    // "picture:keyword:type" of every picture-keyword link, sorted.
    QStringList KeywordLinks();
    // "picture:node" of every picture-node link, sorted.
    QStringList NodeLinks();
    // "nr:parent:level:sort:keyword:name" of every tree row by number.
    QStringList TreeRows();
    int Count(const QString& table);
    QString Text(const QString& sql);

  private:
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;
};

// The tree as text: each entry with its children in brackets, e.g. "Inhalt[Affe,Zebra[Fisch]]".
QString TreeText(const QTreeWidget& tree);
// The entry with the item data, or null.
QTreeWidgetItem* ItemWithData(const QTreeWidget& tree, int data);

}  // namespace zv::test
