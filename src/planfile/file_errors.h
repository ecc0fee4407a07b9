#pragma once
// File errors of the plan files: the error numbers of the file run-time the
// messages are keyed on, the error that ends a read or a write, and the one
// report every file operation shows.

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "planfile/plan_file_host.h"

namespace kv {

inline constexpr int kErrNone = 0;
inline constexpr int kErrOutOfMemory = 7;
// "Internal error": a failure none of the file operations expects.
inline constexpr int kErrInternal = 51;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadFileMode = 54;
inline constexpr int kErrDeviceIo = 57;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrInputPastEnd = 62;
inline constexpr int kErrBadRecordNumber = 63;
inline constexpr int kErrBadFileName = 64;
inline constexpr int kErrTooManyFiles = 67;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrDiskNotReady = 71;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrInvalidFormat = 321;

// The text shown for an error number ("File or path not found", ...; any
// number without a text of its own gives "Unable to complete disk I/O - Error "
// followed by the number).
std::string fileErrorText(int errorNumber);

// The error number for an errno value of the operating system (0 gives 0;
// a value without a row of its own gives 1000 + the value).
int errorNumberFromErrno(int err);

// Ends a read or a write. number picks the message; a non-empty customText
// replaces the message for failures the table has no row for.
class PlanFileError : public std::runtime_error {
public:
    explicit PlanFileError(int number, const std::string& detail = "",
                           std::string customText = "");
    int number() const { return number_; }
    // The message line shown above the path.
    std::string messageText() const;

private:
    int number_;
    std::string customText_;
};

// Shows fileErrorText(errorNumber), a line feed and path with the exclamation
// icon, and puts the normal pointer back. Files are closed by their owners
// going out of scope before this runs.
void reportFileError(PlanFileHost& host, const std::string& path, int errorNumber);
void reportFileError(PlanFileHost& host, const std::string& path, const PlanFileError& error);

// Runs body(); when it fails with a file error, runs out of memory or throws
// anything else, the failure is reported for path and false returned.
template <typename Body>
bool reportingFileErrors(PlanFileHost& host, const std::string& path, Body&& body) {
    try {
        body();
        return true;
    } catch (const PlanFileError& e) {
        reportFileError(host, path, e);
    } catch (const std::bad_alloc&) {
        reportFileError(host, path, kErrOutOfMemory);
    } catch (const std::filesystem::filesystem_error& e) {
        reportFileError(host, path, errorNumberFromErrno(e.code().value()));
    } catch (const std::exception&) {
        reportFileError(host, path, kErrInternal);
    }
    return false;
}

}  // namespace kv
