/*
 * Runs plain SQL through the sqlite3 C interface and puts the rows in a bare Qt table, as a
 * yardstick for the picture window. Show fetches all rows of a query as text, hands them to the
 * model in one go and repaints the view. The bulk change works on a file of its own: CopyTo makes
 * it, UpdateAll changes and times it, and ChangedPictures counts the result. Most failures are
 * printed as MISMATCH lines and the run goes on. Attaching the model to the view is left to the
 * owner of the object.
 */
#include "WindowReference.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <cstdio>

namespace zv::bench {

void ReferenceModel::SetRows(std::vector<QStringList> rows) {
    // The reset pair tells an attached view to drop its old indexes and sizes; rows swapped
    // outside it would leave the view with stale ones.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ReferenceModel::rowCount(const QModelIndex& parent) const {
    // Rows of a table have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReferenceModel::columnCount(const QModelIndex& parent) const {
    // The first row stands for all, as the rows of one query have the same number of columns.
    return parent.isValid() || m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size());
}

QVariant ReferenceModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
    // There is no range check here: the index must lie within the current row and column counts.
    return m_rows[static_cast<size_t>(index.row())][index.column()];
}

WindowReference::WindowReference(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    LoadCollation(m_db);
}

WindowReference::~WindowReference() {
    sqlite3_close(m_db);
}

void WindowReference::LoadCollation(sqlite3* db) {
    // SQLite refuses to load extensions on a connection until this is switched on.
    sqlite3_enable_load_extension(db, 1);
    char* error = nullptr;
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
    if (sqlite3_load_extension(db, extension.toUtf8().constData(), nullptr, &error) != SQLITE_OK) {
        std::printf("MISMATCH cannot load %s: %s\n", qPrintable(extension), error ? error : "");
        // The message is allocated by SQLite and must be released with its own function.
        sqlite3_free(error);
    }
}

void WindowReference::Show(const QString& sql, const QString& text) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(m_db));
        // The rows of the previous query stay in the model.
        return;
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so these bytes must live until
    // the statement is finalized.
    const QByteArray bound = text.toUtf8();
    if (!text.isEmpty()) sqlite3_bind_text(statement, 1, bound.constData(), -1, SQLITE_STATIC);
    std::vector<QStringList> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // A NULL column yields a null pointer, which fromUtf8 turns into a null string.
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    model.SetRows(std::move(rows));
    if (!model.Rows().empty()) view.scrollTo(model.index(0, 0));
    // repaint() paints before it returns, where update() would leave it to the event loop.
    view.viewport()->repaint();
}

void WindowReference::CopyTo(const QString& copyPath) const {
    sqlite3* copy = nullptr;
    sqlite3_open_v2(copyPath.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                    nullptr);
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
    // A step of -1 copies all remaining pages at once. Backup errors are stored on the target
    // connection, so the message is read from copy.
    if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE)
        std::printf("MISMATCH cannot copy the archive: %s\n", sqlite3_errmsg(copy));
    // Must come before the close, which fails while a backup is unfinished. A null backup is
    // accepted.
    sqlite3_backup_finish(backup);
    sqlite3_close(copy);
}

// The time covers opening, loading the collation, the update and closing. Closing the last
// connection of a WAL database also moves the log into the main file, so that work is counted too.
qint64 WindowReference::UpdateAll(const QString& copyPath, int pictures) {
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    sqlite3* db = nullptr;
    sqlite3_open_v2(copyPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    LoadCollation(db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "UPDATE Tbl_Bild SET BI_Ort2 = 'Bern', BI_DatumMod = 46000", -1, &statement,
                       nullptr);
    // The count of changed rows includes rows that already held the new values.
    if (sqlite3_step(statement) != SQLITE_DONE || sqlite3_changes(db) != pictures)
        std::printf("MISMATCH reference update: %s\n", sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return timer.nsecsElapsed();
}

int WindowReference::ChangedPictures(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    LoadCollation(db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Ort2 = 'Bern' AND BI_DatumMod = 46000", -1,
                       &statement, nullptr);
    // When the statement could not be prepared the step fails too, and -1 cannot be taken for a
    // count.
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

std::vector<int> WindowReference::FirstColumn() const {
    std::vector<int> numbers;
    // Needs at least one column per row; text that is no number becomes 0.
    for (const QStringList& row : model.Rows()) numbers.push_back(row.front().toInt());
    return numbers;
}

void WaitPainted(QWidget* widget) {
    class PaintSeen : public QObject {
      public:
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            // False passes the event on, so the widget still paints. By the time processEvents
            // returns, that painting is done.
            return false;
        }
    } seen;
    widget->installEventFilter(&seen);
    QElapsedTimer limit;
    limit.start();
    while (!seen.painted && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The filter is a local object, so it is taken off before it goes out of scope.
    widget->removeEventFilter(&seen);
    if (!seen.painted) std::printf("MISMATCH %s was never painted\n", widget->metaObject()->className());
}

}  // namespace zv::bench
