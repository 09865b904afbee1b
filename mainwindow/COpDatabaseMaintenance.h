#pragma once
#include <QString>
#include <functional>

namespace zv {

// Compacts the archive database (the engine rewrites the file in one step; a failure leaves it as it was).
class COpCompactDatabase {
  public:
    void SetPath(const QString& path) { m_path = path; }
    // Throws CFileException (the path) when the file is missing, CDbException when the engine fails.
    void Run();

  private:
    QString m_path;
};

// Empties the archive database: pictures, keywords, objects, filters, reports, media, aliases, trees,
// folders and every link table that refers to them, in one transaction. Users, the data-field table and
// the version stay.
class COpInitDatabase {
  public:
    // Called with the step number (0, 1, ...) before each table is emptied.
    using Progress = std::function<void(int step)>;

    void SetPath(const QString& path) { m_path = path; }
    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // Empties every table, or changes nothing and throws CFileException (the path) when the file is
    // missing, CDbException when the engine fails.
    void Run();

    // The tables in the order they are emptied.
    static const QStringList& Tables();

  private:
    QString m_path;
    Progress m_progress;
};

}  // namespace zv
