#pragma once
#include <QString>
#include <functional>

namespace zv {

class CSqliteDatabase;

// The two bulk conversions between media and paths, each in one transaction over every picture in
// BI_Nr order. Medium to path: a picture on an existing medium gets the full path of its file and no
// medium. Path to medium: a picture whose file begins with the prefix (compared exactly, "/" and "\"
// alike) keeps the rest of its path as stored and gets the medium.
class COpMediumConvert {
  public:
    enum EMode { kMediumToPath = 0, kPathToMedium = 1 };

    explicit COpMediumConvert(CSqliteDatabase& db);

    void SetMode(EMode mode) { m_mode = mode; }
    void SetPrefix(const QString& prefix) { m_prefix = prefix; }
    void SetMedium(qint16 medium) { m_medium = medium; }
    // Told the number of pictures before the walk, then called once per picture (inside the
    // transaction: the callbacks must not touch the database).
    void SetProgress(std::function<void(int)> start, std::function<void()> step) {
        m_start = std::move(start);
        m_step = std::move(step);
    }

    // Returns how many pictures changed.
    int Run();

  private:
    CSqliteDatabase& m_db;
    EMode m_mode = kPathToMedium;
    QString m_prefix;
    qint16 m_medium = 0;
    std::function<void(int)> m_start;
    std::function<void()> m_step;
};

}  // namespace zv
