#pragma once
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <vector>

class QWidget;

namespace zv::bench {

// Rows of a query in a bare table model.
class ReferenceModel : public QAbstractTableModel {
  public:
    void SetRows(std::vector<QStringList> rows);
    const std::vector<QStringList>& Rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    std::vector<QStringList> m_rows;
};

// The picture window's reference: a plain sqlite3 connection with the archive's collation loaded from the
// extension beside the programs, showing the rows of its queries in a bare QTableView.
class WindowReference {
  public:
    explicit WindowReference(const QString& path);
    ~WindowReference();
    WindowReference(const WindowReference&) = delete;
    WindowReference& operator=(const WindowReference&) = delete;

    static void LoadCollation(sqlite3* db);
    // Runs sql (binding text to its one parameter when given) and shows its rows.
    void Show(const QString& sql, const QString& text = QString());
    // A copy of the archive as it stands, page by page, so that the reference changes the same rows.
    void CopyTo(const QString& copyPath) const;
    // One UPDATE of every picture of the archive at copyPath, which holds pictures; its time in nanoseconds.
    static qint64 UpdateAll(const QString& copyPath, int pictures);
    // The pictures of the archive at path that carry the values of the bulk change.
    static int ChangedPictures(const QString& path);
    std::vector<int> FirstColumn() const;

    ReferenceModel model;
    QTableView view;

  private:
    sqlite3* m_db = nullptr;
};

// Runs the event loop until widget has been painted: an offscreen window is exposed, and so painted, only
// from the event loop, so a repaint() right after show() paints nothing.
void WaitPainted(QWidget* widget);

}  // namespace zv::bench
