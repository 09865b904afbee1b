#pragma once
#include <QTemporaryDir>

namespace zv::bench {

// The folders of an imaging bench, made in a temporary folder removed at the end: the source pictures, our
// results and the reference program's.
class ImagingFolders {
  public:
    ImagingFolders();
    QString Sources() const { return m_work.filePath(QStringLiteral("sources")); }
    QString Ours() const { return m_work.filePath(QStringLiteral("ours")); }
    QString Reference() const { return m_work.filePath(QStringLiteral("vips")); }

  private:
    QTemporaryDir m_work;
};

// The number of files the bench's first argument asks for (at least one), or fallback without one.
int CountArgument(int argc, char** argv, int fallback);

}  // namespace zv::bench
