#include "planfile/file_io.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>

#include "planfile/file_errors.h"

namespace kv {

namespace fs = std::filesystem;

int errorFromCode(const std::error_code& ec, int fallback) {
    const int n = ec ? errorNumberFromErrno(ec.value()) : fallback;
    return n == 0 ? fallback : n;
}

bool markedReadOnly(fs::perms p) {
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
           fs::perms::none;
}

fs::path folderOf(const fs::path& p) {
    const fs::path dir = p.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

fs::path tempBeside(const fs::path& p) {
    thread_local std::mt19937_64 gen{std::random_device{}()};
    static const char* const kHex = "0123456789abcdef";
    std::uint64_t r = gen();
    std::string suffix = ".kvtmp-";
    for (int i = 0; i < 12; ++i, r >>= 4) suffix += kHex[r & 0xF];
    return folderOf(p) / ("." + p.filename().string() + suffix);
}

std::string readFileBytes(const std::string& path, std::size_t maxBytes) {
    if (path.empty()) throw PlanFileError(kErrFileNotFound);
    const fs::path p(path);
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (ec || !fs::exists(status)) throw PlanFileError(errorFromCode(ec, kErrFileNotFound));
    if (fs::is_directory(status)) throw PlanFileError(kErrPathFileAccess, "", kFolderNotFileText);
    if (!fs::is_regular_file(status)) throw PlanFileError(kErrPathFileAccess);
    errno = 0;
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        const int err = errno;
        throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : kErrPathFileAccess);
    }
    std::string bytes;
    char buf[65536];
    while (bytes.size() < maxBytes && in) {
        const std::size_t want = std::min(sizeof buf, maxBytes - bytes.size());
        in.read(buf, static_cast<std::streamsize>(want));
        bytes.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) throw PlanFileError(kErrDeviceIo);
    return bytes;
}

ssize_t FileCalls::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileCalls::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }
int FileCalls::link(const char* from, const char* to) { return ::link(from, to); }
int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
int FileCalls::unlink(const char* path) { return ::unlink(path); }

FileCalls& systemFileCalls() {
    static FileCalls calls;
    return calls;
}

namespace {

// A failed system call, with its errno.
struct SystemError {
    int err;
};

[[noreturn]] void failWith(int err, int fallback) {
    throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : fallback);
}

[[noreturn]] void backupFailedWith(int err, int fallback) {
    throw BackupError(err != 0 ? errorNumberFromErrno(err) : fallback);
}

// A file being written under a temporary name: closed and removed again
// unless it was kept.
class TempFile {
public:
    TempFile(FileCalls& calls, fs::path path) : calls_(calls), path_(std::move(path)) {}
    ~TempFile() {
        if (fd_ >= 0) calls_.close(fd_);
        if (!kept_) calls_.unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates the file. It is locked while this process has it open, so that
    // another save, clearing out what killed saves left, passes it by.
    void create(mode_t mode, bool lock) {
        fd_ = calls_.open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0) {
            kept_ = true;  // not ours to remove
            throw SystemError{errno};
        }
        if (lock) ::flock(fd_, LOCK_EX | LOCK_NB);
    }
    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = calls_.write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw SystemError{n < 0 ? errno : EIO};
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    void sync() {
        if (calls_.fsync(fd_) != 0) throw SystemError{errno};
    }
    void closeNow() {
        const int fd = fd_;
        fd_ = -1;
        if (calls_.close(fd) != 0) throw SystemError{errno};
    }
    int fd() const { return fd_; }
    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    FileCalls& calls_;
    fs::path path_;
    int fd_ = -1;
    bool kept_ = false;
};

// Flushes a folder's entries to the disk. A folder that cannot be opened for
// reading, or a file system that cannot flush folders, is passed over: the
// names still change, only less surely across a power cut.
void syncFolder(FileCalls& calls, const fs::path& folder) {
    const int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return;
    const int rc = calls.fsync(fd);
    const int err = errno;
    calls.close(fd);
    if (rc != 0 && err != EINVAL && err != ENOTSUP && err != EROFS && err != EBADF) failWith(err, kErrDeviceIo);
}

bool isTempNameOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + 12 || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes the temporary files of `file` (tempBeside's names) that a save
// killed half-way left behind. A file that a running save holds locked stays,
// and so does anything that is not a plain file.
void removeStaleTemps(FileCalls& calls, const fs::path& file) {
    const std::string prefix = "." + file.filename().string() + ".kvtmp-";
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folderOf(file), ec)) {
        if (!isTempNameOf(e.path().filename().string(), prefix)) continue;
        std::error_code statusError;
        if (!fs::is_regular_file(e.symlink_status(statusError)) || statusError) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) calls.unlink(e.path().c_str());
        ::close(fd);
    }
}

// Errors of link() that say the file system has no second names for a file.
bool noHardLinks(int err) {
    return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EMLINK || err == EXDEV || err == ENOSYS;
}

// Copies source into the new file temp, flushed to the disk.
void copyInto(FileCalls& calls, const fs::path& source, TempFile& temp, mode_t mode) {
    const int in = calls.open(source.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (in < 0) throw SystemError{errno};
    struct Closer {
        FileCalls& calls;
        int fd;
        ~Closer() { calls.close(fd); }
    } closer{calls, in};
    temp.create(mode, false);
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw SystemError{errno};
        if (n == 0) break;
        temp.write(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    temp.sync();
    temp.closeNow();
}

// Makes the file at source the backup: first under a temporary name, then
// renamed over the earlier backup, so that the earlier backup stays whole
// until the new one is complete.
void makeBackup(FileCalls& calls, const fs::path& source, const fs::path& backup, mode_t mode) {
    TempFile second(calls, tempBeside(backup));
    try {
        if (calls.link(source.c_str(), second.path().c_str()) != 0) {
            const int err = errno;
            if (!noHardLinks(err)) throw SystemError{err};
            copyInto(calls, source, second, mode);
        }
        if (calls.rename(second.path().c_str(), backup.c_str()) != 0) throw SystemError{errno};
    } catch (const SystemError& e) {
        backupFailedWith(e.err, kErrDeviceIo);
    }
    // Renaming a name onto another name of the same file changes nothing:
    // the backup was that file already, and the temporary name goes.
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(second.path(), ec))) second.keep();
}

// The checks a backup must pass before anything is written.
void checkBackupPossible(const fs::path& backup) {
    std::error_code ec;
    const fs::file_status folder = fs::status(folderOf(backup), ec);
    if (ec || !fs::is_directory(folder)) throw BackupError(errorFromCode(ec, kErrPathNotFound));
    if (markedReadOnly(folder.permissions())) throw BackupError(kErrPermissionDenied);
    const fs::file_status old = fs::symlink_status(backup, ec);
    // A symbolic link in the backup's place is replaced, as a backup is.
    if (ec || !fs::exists(old) || fs::is_symlink(old)) return;
    if (fs::is_directory(old)) throw BackupError(kErrPathFileAccess, "", kFolderNotFileText);
    if (!fs::is_regular_file(old)) throw BackupError(kErrPathFileAccess);
    if (markedReadOnly(old.permissions())) throw BackupError(kErrPermissionDenied);
}

}  // namespace

void writeFileAtomically(const std::string& path, std::string_view bytes, const std::string& backupPath,
                         FileCalls& calls) {
    fs::path dest(path);
    if (path.empty() || !dest.has_filename()) throw PlanFileError(kErrBadFileName);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(dest, ec))) {
        const fs::path resolved = fs::weakly_canonical(dest, ec);
        if (!ec) dest = resolved;
    }
    const fs::path folder = folderOf(dest);
    const fs::file_status folderStatus = fs::status(folder, ec);
    if (ec || !fs::exists(folderStatus)) throw PlanFileError(errorFromCode(ec, kErrPathNotFound));
    if (!fs::is_directory(folderStatus)) throw PlanFileError(kErrPathNotFound);
    if (markedReadOnly(folderStatus.permissions())) throw PlanFileError(kErrPermissionDenied);
    const fs::file_status old = fs::status(dest, ec);
    const bool existed = !ec && fs::exists(old);
    if (existed) {
        if (!fs::is_regular_file(old)) throw PlanFileError(kErrPathFileAccess);
        if (markedReadOnly(old.permissions())) throw PlanFileError(kErrPermissionDenied);
    }
    const bool backUp = existed && !backupPath.empty();
    const fs::path backup(backupPath);

    // What killed saves left goes first, making room for this one.
    removeStaleTemps(calls, dest);
    if (!backupPath.empty()) removeStaleTemps(calls, backup);
    if (backUp) checkBackupPossible(backup);

    const mode_t mode = existed ? static_cast<mode_t>(old.permissions() & fs::perms::mask) : 0666;
    TempFile temp(calls, tempBeside(dest));
    try {
        temp.create(0666, true);
        // The old file's permissions exactly, whatever the umask took away.
        if (existed) ::fchmod(temp.fd(), mode);
        temp.write(bytes);
        temp.sync();
    } catch (const SystemError& e) {
        failWith(e.err, kErrDeviceIo);
    }
    if (backUp) makeBackup(calls, dest, backup, mode);
    syncFolder(calls, folder);
    if (backUp && folderOf(backup) != folder) syncFolder(calls, folderOf(backup));
    if (calls.rename(temp.path().c_str(), dest.c_str()) != 0) failWith(errno, kErrPathFileAccess);
    temp.keep();
    // The file is in place and on the disk: a late complaint of the close
    // or of the folder's flush changes nothing the user could act on.
    try {
        temp.closeNow();
    } catch (const SystemError&) {
    }
    try {
        syncFolder(calls, folder);
    } catch (const PlanFileError&) {
    }
}

}  // namespace kv
