#pragma once
// Reading a file whole and replacing a file safely. Every failure is thrown as
// a PlanFileError carrying the file-error number the user is shown.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace kv {

// The file-error number of a failed file-system call, or fallback when it has none.
int errorFromCode(const std::error_code& ec, int fallback);

// No write permission for anyone: the user has marked the file or folder
// read-only, which a save honours even where the system would let it through.
bool markedReadOnly(std::filesystem::perms p);

// The folder a file lies in ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& p);

// A fresh, hidden temporary name beside p.
std::filesystem::path tempBeside(const std::filesystem::path& p);

// The message line of a file that is a folder.
inline constexpr const char* kFolderNotFileText = "This is a folder, not a file";

// The first maxBytes bytes of a regular file (a folder, a device or a pipe,
// which could block the read for ever, is refused before it is opened; a
// folder with a message that says so).
std::string readFileBytes(const std::string& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Writes bytes whole to a temporary file beside path and renames it over path,
// keeping the old file's permissions; a failure at any step leaves the file at
// path as it was. A path reached through a symbolic link writes the link's
// target, so the link stays a link. beforeReplace, when given, runs once the
// new file is written whole and only the rename is left (the plan writer
// rotates its backup there, so a save that cannot be written leaves the
// backup alone).
void writeFileAtomically(const std::string& path, std::string_view bytes,
                         const std::function<void()>& beforeReplace = {});

}  // namespace kv
