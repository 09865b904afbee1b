#pragma once
#include <QString>
#include <QStringList>
#include <functional>

#include "BenchSize.h"

namespace zv {
class CSqliteDatabase;
}

namespace zv::bench {

// The archive the benches share: a million pictures with texts, dates, places and file names, 2000
// keywords and five keyword links per picture.
inline const int kPictures = Sized(1000000, 20000);
inline constexpr int kKeywords = 2000;
inline constexpr int kNewPictures = 97;  // every this many-th picture is new

// "ZV-0123456" (every 10th in lower case), scattered so that the number order is not the record order.
QString PictureNumber(int nr);
// The place of a picture: one of twelve names (umlauts in either case) and a number below 997.
QString PlaceOf(int nr);
// The camera (object number) of a picture; 0, none, for every 50th.
int CameraOf(int nr);
// The keyword numbers linked to a picture (link 0 to 4).
int KeywordOf(int nr, int link);

// Writes the keywords "Stichwort 1" to "Stichwort count" with their numbers.
void InsertKeywords(CSqliteDatabase& db, int count);

// Makes the archive at path from the program's own schema; with quickSearchIndex also the quick search's
// index, which every archive the program makes has. With ZV_BENCH_DATA set, the archive is made once in
// that folder and copied from there.
void MakeArchive(const QString& path, bool quickSearchIndex = false);

// Makes an archive at path from the program's own schema: the tables first, the rows fill writes without
// a journal, then the indexes (built in one pass each, much faster than kept up row by row) and, with
// quickSearchIndex, the quick search's own index.
void MakeArchiveWith(const QString& path, const std::function<void(CSqliteDatabase&)>& fill,
                     bool quickSearchIndex = false);

// Makes an archive at path whose pictures 1, 2, ... (numbers "1", "2", ...) are the files, without a medium.
void MakeFileArchive(const QString& path, const QStringList& files);

}  // namespace zv::bench
