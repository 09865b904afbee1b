#pragma once
#include <QString>
#include <functional>

namespace zv {

class CFileSDF;

// What the old text importers (CImportASCIIBild, CImportASCIIStichwort) share: their results, their
// progress and how they open a file.
namespace OldText {

enum Result : int { kRead = 0, kCannotOpen = 1, kTooLarge = 2, kCancelled = 3 };
// Far beyond any picture list of the earlier system.
constexpr qint64 kMaxFileSize = qint64{64} << 20;
// The part bar (range 100): told its position every 50 lines; answers false when the user cancelled.
using Progress = std::function<bool(int position)>;

// Opens the file within the size bound; the separator is the first character of the text ("#" when it
// is empty or not a plain ASCII character).
Result Open(CFileSDF& file, const QString& path, const QString& separator);
// Every 50 lines; false when cancelled.
bool Step(const Progress& progress, int lines);

}  // namespace OldText
}  // namespace zv
