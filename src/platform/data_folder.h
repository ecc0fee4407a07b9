#pragma once
// "The program folder" for files the program writes for itself (the marker of
// the last version that ran, the tax-table file, temporary report files): the
// per-user application data folder.

#include <QString>

namespace kv {

// The per-user data folder, created when missing. Empty when the platform
// names none or it cannot be created.
QString programDataFolder();

}  // namespace kv
