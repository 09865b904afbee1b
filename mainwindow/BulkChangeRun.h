#pragma once
#include <QList>
#include <QStringList>

namespace zv {

class CBildChangeValues;
class CSqliteDatabase;

// The apply step of "Bilddaten ändern": changes the listed pictures (BI_Nr, list order) behind the
// progress window, whose bar moves at most every few milliseconds and lets windows paint meanwhile. Returns
// the number of pictures changed; database errors raise after everything was rolled back. The files of
// pictures skipped because their path would leave the medium folder go to leavingMedium when given.
int RunBulkChangeWithProgress(CSqliteDatabase& db, const CBildChangeValues& values,
                              const QList<int>& pictures, int today, QStringList* leavingMedium = nullptr);

}  // namespace zv
