/*
 * Maps error numbers of the file run-time to the texts shown to the user, translates errno values
 * into those numbers, and carries a number in PlanFileError. reportingFileErrors sends each
 * failure it catches through reportFileError. reportFileError shows messageText, which is a custom
 * text when one was given and otherwise the table text of the number.
 */
#include "planfile/file_errors.h"

#include <cerrno>

namespace kv {

std::string fileErrorText(int n) {
    // Several numbers share one text, so only number() tells them apart. For example, a bad-format
    // read (321) shows the same message as input past the end of file (62).
    switch (n) {
        case kErrFileNotFound:
        case kErrPathFileAccess:
        case kErrPathNotFound:
            return "File or path not found";
        case kErrBadFileMode:
        case kErrInputPastEnd:
        case kErrBadRecordNumber:
        case kErrInvalidFormat:
            return "Bad file format - Unable to read file from disk";
        case kErrDeviceIo:
            return "Disk I/O Error";
        case kErrDiskFull:
        case kErrTooManyFiles:
            return "Disk full";
        case kErrBadFileName:
            return "Bad filename specification";
        case kErrPermissionDenied:
            return "Permission denied";
        case kErrDiskNotReady:
            return "Disk not ready";
        default:
            return "Unable to complete disk I/O - Error " + std::to_string(n);
    }
}

int errorNumberFromErrno(int err) {
    // Each errno with a row of its own maps to a number whose text describes it; ENOENT gives 53,
    // and EROFS gives 70.
    switch (err) {
        case 0:
            return kErrNone;
        case ENOENT:
            return kErrFileNotFound;
        case ENOTDIR:
            return kErrPathNotFound;
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
        case ELOOP:
            return kErrPathFileAccess;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrPermissionDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return kErrDiskFull;
        case EMFILE:
        case ENFILE:
            return kErrTooManyFiles;
        case EIO:
            return kErrDeviceIo;
        case ENAMETOOLONG:
        case EINVAL:
        case EILSEQ:
            return kErrBadFileName;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return kErrDiskNotReady;
        case ENOMEM:
            return kErrOutOfMemory;
        default:
            // Kept clear of the numbers above, which have texts of their own.
            return 1000 + err;
    }
}

// what() holds detail when one is given and the table text otherwise, so it is never empty. The
// message shown to the user comes from messageText, which ignores detail.
PlanFileError::PlanFileError(int number, const std::string& detail, std::string customText)
    : std::runtime_error(detail.empty() ? fileErrorText(number) : detail),
      number_(number),
      customText_(std::move(customText)) {}

std::string PlanFileError::messageText() const {
    return customText_.empty() ? fileErrorText(number_) : customText_;
}

void reportFileError(PlanFileHost& host, const std::string& path, int errorNumber) {
    host.showMessage(fileErrorText(errorNumber) + "\n" + path, MessageIcon::Exclamation);
    // Both overloads put the normal pointer back only after the message has been handed to the
    // host.
    host.setBusyPointer(false);
}

void reportFileError(PlanFileHost& host, const std::string& path, const PlanFileError& error) {
    host.showMessage(error.messageText() + "\n" + path, MessageIcon::Exclamation);
    host.setBusyPointer(false);
}

}  // namespace kv
