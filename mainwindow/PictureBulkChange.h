#pragma once
#include <QString>

namespace zv {

class CFormBild;

// "Bilddaten ändern..." of the picture window: asks whether the marked or all listed pictures are meant,
// runs the bulk change on them and, when it changed pictures, reads their rows and the current picture again.
void RunPictureBulkChange(CFormBild& form, const QString& databasePath);

}  // namespace zv
