#pragma once
// Reading a file whole and replacing a file safely. Every failure is thrown as
// a PlanFileError carrying the file-error number the user is shown.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "planfile/file_errors.h"

namespace kv {

// The file-error number of a failed file-system call, or fallback when it has none.
int errorFromCode(const std::error_code& ec, int fallback);

// No write permission for anyone: the user has marked the file or folder
// read-only, which a save honours even where the system would let it through.
bool markedReadOnly(std::filesystem::perms p);

// The folder a file lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& p);

// A fresh, hidden temporary name beside p: "." + p's name + ".kvtmp-" and
// twelve hexadecimal digits.
std::filesystem::path tempBeside(const std::filesystem::path& p);

// The message line of a file that is a folder.
inline constexpr const char* kFolderNotFileText = "This is a folder, not a file";

// The first maxBytes bytes of a regular file (a folder, a device or a pipe,
// which could block the read for ever, is refused before it is opened; a
// folder with a message that says so).
std::string readFileBytes(const std::string& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// The calls on the file system that replacing a file makes, one function
// each, as the system makes them. Each returns what the system call returns
// and leaves errno set when it fails, so that a test can make any one of them
// fail the way a full or failing disk does.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int link(const char* from, const char* to);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
};

// The system's own calls.
FileCalls& systemFileCalls();

// The backup of the file being replaced could not be made; nothing was
// replaced.
class BackupError : public PlanFileError {
public:
    using PlanFileError::PlanFileError;
};

// Writes bytes whole to a temporary file beside path, flushes it and its
// folder to the disk, and renames it over path, keeping the old file's
// permissions; a failure at any step leaves the file at path as it was. A
// path reached through a symbolic link writes the link's target, so the link
// stays a link. Temporary files of path (and of backupPath) that an earlier
// save left behind, killed before it could remove them, are removed first;
// one that a save still running holds is left alone.
//
// With a backupPath, once the new file is written whole the file it replaces
// becomes the backup, replacing an earlier backup: a second name for the same
// file, which needs no room on the disk (a copy only where the file system has
// no such names). When that fails, BackupError is thrown and neither the file
// nor the earlier backup is touched. No file at path means no backup.
void writeFileAtomically(const std::string& path, std::string_view bytes, const std::string& backupPath = {},
                         FileCalls& calls = systemFileCalls());

}  // namespace kv
