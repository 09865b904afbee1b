/*
 * Turns an errno value into a sentence for the user: ReasonId picks a string id, and SystemReason
 * loads that string, or a general one carrying the number.
 */
#include "SystemReason.h"

#include <cerrno>

#include "CStringTable.h"
#include "SharedStringIds.h"

namespace zv {

namespace {

// Errors that mean the same to a user share one id: a full disk and a used-up quota both give
// ReasonDiskFull. 0 means that the error has no text of its own, so no string returned here may
// have the id 0.
int ReasonId(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return shared::Str::ReasonDiskFull;
        case EACCES:
        case EPERM:
            return shared::Str::ReasonNoPermission;
        case EROFS:
            return shared::Str::ReasonReadOnly;
        case ENOENT:
            return shared::Str::ReasonNotFound;
        case EEXIST:
            return shared::Str::ReasonExists;
        case ENOTDIR:
            return shared::Str::ReasonNotAFolder;
        case EISDIR:
            return shared::Str::ReasonIsAFolder;
        case ELOOP:
            return shared::Str::ReasonLink;
        case ENAMETOOLONG:
            return shared::Str::ReasonNameTooLong;
        case EIO:
            return shared::Str::ReasonInputOutput;
        case EMFILE:
        case ENFILE:
            return shared::Str::ReasonTooManyFiles;
        case EFBIG:
            return shared::Str::ReasonTooLarge;
        case EBUSY:
        case ETXTBSY:
            return shared::Str::ReasonBusy;
        case ENOTEMPTY:
            return shared::Str::ReasonNotEmpty;
        case ENOMEM:
            return shared::Str::ReasonNoMemory;
        default:
            return 0;
    }
}

}  // namespace

// EINVAL, for example, has no case above, so its number goes into ReasonOther's placeholder.
QString SystemReason(int error) {
    const int id = ReasonId(error);
    return id != 0 ? LoadString(id) : LoadString(shared::Str::ReasonOther).arg(error);
}

}  // namespace zv
