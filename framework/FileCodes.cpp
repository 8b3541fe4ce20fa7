/*
 * Maps a failed call's system error number onto the program's file codes.
 */
#include "framework/FileCodes.h"

#include <cerrno>

namespace fw::FileCode {

int OfSystemError(int error)
{
    switch (error) {
    // A zero errno still means failure, so it becomes EIO.
    case 0: return EIO;
    case ENOENT:
    case ENOTDIR: return DestDoesNotExist;
    case EACCES:
    case EPERM:
    case EROFS: return AccessDenied;
    case ENOMEM: return NotEnoughMemory;
    case EBUSY:
    case ETXTBSY: return FileInUse;
    case EISDIR:
    case EEXIST:
    case ENAMETOOLONG: return InvalidName;
    // Others pass through, e.g. ENOSPC.
    default: return error;
    }
}

} // namespace fw::FileCode
