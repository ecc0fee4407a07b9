#pragma once
// The password of a protected plan: the prompt's entry logic (the dialog keeps
// the typed characters itself and shows one asterisk each), the check that a
// reader runs before it reads a protected plan, and a scripted prompter for
// tests. A password is never logged, shown in the clear or kept longer than
// the check needs.

#include <cstddef>
#include <string>

#include "planfile/plan_file_host.h"

namespace kv {

class SettingsStore;

// Settings key of the master password that opens any protected plan. It has
// no built-in value: empty unless the user's settings hold one.
inline constexpr const char* kMasterPasswordKey = "masterPassword";

inline constexpr const char* kPasswordPromptText =
    "This file is password-protected.  Please enter the password required to open this file:";
inline constexpr const char* kPasswordMismatchText =
    "The password you entered did not match the password recorded for this file.  "
    "Kestrelvane cannot open this file.";

// Overwrites the characters of s before emptying it.
void wipeString(std::string& s);

// The entry of the password dialog, fed with the dialog's key presses.
class PasswordEntry {
public:
    enum class KeyResult { Appended, Erased, Accept, Cancel };

    PasswordEntry() = default;
    PasswordEntry(const PasswordEntry&) = delete;
    PasswordEntry& operator=(const PasswordEntry&) = delete;
    ~PasswordEntry() { wipeString(entry_); }

    // Each showing of the dialog starts with an empty entry and an empty box.
    void load();
    // A typed character (a Unicode code point): 8 (Backspace) removes the last
    // character of the entry and one asterisk of the box; 13 (Enter) is OK;
    // 27 (Escape) is Cancel; any other code is appended to the entry and the
    // box shows one more asterisk. Only key presses change the entry.
    KeyResult keyPress(char32_t code);
    // OK keeps the entry; Cancel, Escape and the close box empty it.
    void ok() {}
    void cancel();
    // The number of asterisks the box shows.
    std::size_t maskLength() const { return mask_; }
    // The entry, handed over once: the dialog keeps no copy afterwards.
    std::string takeEntry();

private:
    std::string entry_;
    std::size_t mask_ = 0;
};

// The master password: the setting under the program's own name only. The
// sibling product's settings are deliberately not consulted for it, unlike
// other settings, so that another program's settings cannot open a plan.
std::string masterPassword(const SettingsStore& settings);

// Asks for the password of a plan whose stored password is not empty: one
// beep, then the prompt until the entry matches the stored password (or the
// master password when that is set), with the mismatch message after each
// wrong entry. Returns false, without a message, when the user gives up.
// The comparison is exact except for what a plan file cannot hold anyway:
// spaces at either end, and characters without a Windows-1252 byte.
bool confirmPlanPassword(const std::string& storedPassword, const std::string& planPath,
                         PasswordPrompter& prompter, PlanFileHost& host,
                         const SettingsStore& settings);

}  // namespace kv
