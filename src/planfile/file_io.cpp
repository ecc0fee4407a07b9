#include "planfile/file_io.h"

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

void writeFileAtomically(const std::string& path, std::string_view bytes, const std::function<void()>& beforeReplace) {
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

    const fs::path temp = tempBeside(dest);
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            const int err = errno;
            throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : kErrPathFileAccess);
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        const int err = errno;
        const bool written = static_cast<bool>(out);
        out.close();
        if (!written || out.fail()) {
            fs::remove(temp, ec);
            throw PlanFileError(err != 0 ? errorNumberFromErrno(err) : kErrDeviceIo);
        }
    }
    if (fs::file_size(temp, ec) != bytes.size() || ec) {
        fs::remove(temp, ec);
        throw PlanFileError(kErrDeviceIo);
    }
    if (existed) fs::permissions(temp, old.permissions(), fs::perm_options::replace, ec);
    if (beforeReplace) beforeReplace();
    fs::rename(temp, dest, ec);
    if (ec) {
        const int n = errorFromCode(ec, kErrPathFileAccess);
        fs::remove(temp, ec);
        throw PlanFileError(n);
    }
}

}  // namespace kv
