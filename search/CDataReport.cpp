/*
 * Turns a report type number into its display text, looked up in the string table at each call.
 */
#include "CDataReport.h"

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

QString CDataReport::GetTypeName(int type) {
    if (type == 0) return LoadString(Str::ReportTypeTable);
    if (type == 1) return LoadString(Str::ReportTypePictures);
    return LoadString(Str::TextUnknown);
}

}  // namespace zv
