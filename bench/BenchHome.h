#pragma once
#include <QTemporaryDir>

namespace zv::bench {

// A fresh home folder for the program's settings, the offscreen platform and line-buffered output; made
// before the application object, removed at the end of the bench.
class BenchHome {
  public:
    BenchHome();
    QString Path() const { return m_dir.path(); }
    QString FilePath(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
};

}  // namespace zv::bench
