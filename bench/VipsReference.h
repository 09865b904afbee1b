#pragma once
#include <QString>
#include <QStringList>

namespace zv::bench {

// "vipsthumbnail --size <edge> --no-rotate" at quality over files into target ("<name>.jpg"); the seconds
// it took, or -1 when it failed.
double Vips(const QStringList& files, const QString& target, int edge, int quality);
// Both sides show the same picture: sizes within a pixel, and small copies close in colour.
bool Agree(const QString& ours, const QString& reference);
// Agree for each source file: "<ours>/<file name>" beside "<reference>/<base name>.jpg"; says which one
// differs first.
bool AgreeAll(const QStringList& files, const QString& ours, const QString& reference);

}  // namespace zv::bench
