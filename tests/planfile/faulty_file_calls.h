#pragma once
// The file system's calls as a save makes them, with the faults of a full or
// failing disk put in on request: one numbered call that fails or kills the
// process, a disk with only so many bytes of room left, a file system without
// hard links.

#include <csignal>
#include <cerrno>
#include <string>
#include <vector>

#include "planfile/file_io.h"

namespace kv::test {

class FaultyFileCalls final : public FileCalls {
public:
    enum class Fault {
        Fail,  // the call fails with `error`
        Kill,  // the process is killed at the call (a write writes half its bytes first)
    };

    int faultAt = 0;  // the call, counted from 1, that meets the fault; 0 for none
    Fault fault = Fault::Fail;
    int error = ENOSPC;
    // Bytes the disk has room for; writes beyond them are cut short and then
    // fail with ENOSPC.
    std::size_t room = static_cast<std::size_t>(-1);
    bool hardLinks = true;  // false: link() fails with EPERM, as on a FAT disk

    int count = 0;
    std::vector<std::string> made;  // the calls, in order

    int open(const char* path, int flags, mode_t mode) override {
        if (meetsFault("open")) return -1;
        return FileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        if (meetsFault("write", fd, data, size)) return -1;
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = FileCalls::write(fd, data, size < room ? size : room);
        if (n > 0) room -= static_cast<std::size_t>(n);
        return n;
    }
    int fsync(int fd) override { return meetsFault("fsync") ? -1 : FileCalls::fsync(fd); }
    int close(int fd) override {
        if (meetsFault("close")) {
            FileCalls::close(fd);  // a failing close still closes
            return -1;
        }
        return FileCalls::close(fd);
    }
    int link(const char* from, const char* to) override {
        if (meetsFault("link")) return -1;
        if (!hardLinks) {
            errno = EPERM;
            return -1;
        }
        return FileCalls::link(from, to);
    }
    int rename(const char* from, const char* to) override {
        return meetsFault("rename") ? -1 : FileCalls::rename(from, to);
    }
    int unlink(const char* path) override { return meetsFault("unlink") ? -1 : FileCalls::unlink(path); }

private:
    bool meetsFault(const char* what, int fd = -1, const void* data = nullptr, std::size_t size = 0) {
        made.emplace_back(what);
        if (++count != faultAt) return false;
        if (fault == Fault::Kill) {
            if (fd >= 0 && size > 1) (void)FileCalls::write(fd, data, size / 2);
            std::raise(SIGKILL);
        }
        errno = error;
        return true;
    }
};

}  // namespace kv::test
