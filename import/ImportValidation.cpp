/*
 * Checks the input step by step and returns at the first failure, with the text to show and the
 * control to focus. The folder of the chosen medium is looked up once and serves again when the
 * files are to stay in place. A default CImportCheck, returned at the end, lets the run start.
 */
#include "ImportValidation.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "CRecMedium.h"
#include "LeadingNumber.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"

namespace zv {

namespace {

constexpr int kHighestNumber = 1000000000;

// The medium's folder; empty when its row or its folder is missing.
QString MediumFolder(const QString& databasePath, int medium) {
    CRecMedium record(databasePath);
    record.Open();
    if (record.IsTableEmpty() || !record.SeekNr(static_cast<qint16>(medium))) return {};
    if (record.ME_Path.isEmpty() || !QFileInfo(record.ME_Path).isDir()) return {};
    return record.ME_Path;
}

}  // namespace

bool FolderLiesBelow(const QString& folder, const QString& base) {
    // Cleaning works on the text alone: "/fotos/../bilder/" becomes "/bilder", but symbolic links
    // are not resolved.
    const QString a = QDir::cleanPath(folder);
    const QString b = QDir::cleanPath(base);
    if (a == b) return true;
    // The root already ends in a slash. A second one would give "//", and "/fotos" would no longer
    // count as below "/".
    const QString prefix = b.endsWith(u'/') ? b : b + u'/';
    return a.startsWith(prefix);
}

CImportCheck ValidateImageImport(const CImageImportInput& input, const QString& databasePath) {
    // Searched from the end because the file found also serves as the sample for the keep-in-place
    // check.
    const auto lastChecked = std::find_if(input.files.rbegin(), input.files.rend(),
                                          [](const CImportFile& file) { return file.checked; });
    if (lastChecked == input.files.rend()) return {Str::MsgImportNothingChecked, {}, EImportFocus::kNone};
    if (input.medium < 0) return {Str::MsgImportNoMedium, {}, EImportFocus::kMedium};
    QString mediumFolder;
    if (input.medium > 0) {
        // A medium without its row or folder would send the copies nowhere.
        mediumFolder = MediumFolder(databasePath, input.medium);
        if (mediumFolder.isEmpty()) return {Str::MsgImportMediumUnreachable, {}, EImportFocus::kMedium};
    }
    if (input.numbering == CImageImportInput::kRunningNumber) {
        const qint64 value = LeadingNumber(input.nextNumber);
        // Numbers from 1 to 1000000000 pass; 0 and 1000000001 are refused.
        if (input.nextNumber.trimmed().isEmpty() || value < 1 || value > kHighestNumber) {
            return {Str::MsgImportNumberRange, {}, EImportFocus::kNextNumber};
        }
    }
    if (input.medium > 0 && input.fileOperation == CImageImportInput::kKeepInPlace) {
        // The folder must lie below the medium's, and the last checked file stands for the whole
        // list when existence is tested. With medium 0 this check does not apply.
        const bool findable = FolderLiesBelow(input.folder, mediumFolder) &&
                              QFileInfo(input.folder + u'/' + lastChecked->name).isFile();
        if (!findable) {
            return {Str::MsgImportFilesNotFindable, QStorageInfo(input.folder).rootPath(),
                    EImportFocus::kNone};
        }
    }
    const QString dateText = input.dateText.trimmed();
    // The date is optional: blank text passes, and other text must parse with result 0. The time
    // below follows the same rule.
    if (!dateText.isEmpty() && T_ODate().Parse(dateText, 0) != 0) {
        return {Str::MsgImportDateExpected, {}, EImportFocus::kDateText};
    }
    const QString timeText = input.timeText.trimmed();
    if (!timeText.isEmpty() && T_OTime().Parse(timeText, 0) != 0) {
        return {Str::MsgTimeExpected, {}, EImportFocus::kTimeText};
    }
    return {};
}

}  // namespace zv
