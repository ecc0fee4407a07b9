/*
 * Keeps a typed password only as long as the check needs it and overwrites it on each way out.
 * PasswordEntry builds the entry as UTF-8 bytes from key presses and keeps a separate asterisk
 * count, so the mask counts characters rather than bytes. confirmPlanPassword calls the prompter
 * in a loop and compares each entry with the stored password and the master setting. Each entry,
 * the master copy and any converted copy is wiped after use.
 */
#include "planfile/password_prompt.h"

#include "model/settings_store.h"
#include "model/text.h"
#include "planfile/code_page.h"
#include "planfile/plan_layout.h"

namespace kv {

void wipeString(std::string& s) {
    // The writes go through a volatile pointer, so they count as observable and are not dropped as
    // dead stores before clear().
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) p[i] = '\0';
    s.clear();
}

void PasswordEntry::load() {
    wipeString(entry_);
    mask_ = 0;
}

PasswordEntry::KeyResult PasswordEntry::keyPress(char32_t code) {
    switch (code) {
        // Steps back over continuation bytes (10xxxxxx), then over one lead byte. For "aé" (61 C3
        // A9), n goes from 3 to 2, stops at C3 and drops to 1, leaving "a". The removed bytes are
        // zeroed before the resize. On an empty entry nothing changes and the result is still
        // Erased.
        case 8: {
            // Remove the last whole UTF-8 character.
            std::size_t n = entry_.size();
            while (n > 0 && (static_cast<unsigned char>(entry_[n - 1]) & 0xC0) == 0x80) --n;
            if (n > 0) --n;
            if (!entry_.empty()) {
                for (std::size_t i = n; i < entry_.size(); ++i) entry_[i] = '\0';
                entry_.resize(n);
            }
            if (mask_ > 0) --mask_;
            return KeyResult::Erased;
        }
        case 13:
            return KeyResult::Accept;
        case 27:
            cancel();
            return KeyResult::Cancel;
        default:
            break;
    }
    // Encodes the code point in one to four UTF-8 bytes by its range; U+00E9 gives C3 A9.
    if (code < 0x80) {
        entry_ += static_cast<char>(code);
    } else if (code < 0x800) {
        entry_ += static_cast<char>(0xC0 | (code >> 6));
        entry_ += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        entry_ += static_cast<char>(0xE0 | (code >> 12));
        entry_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        entry_ += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        entry_ += static_cast<char>(0xF0 | (code >> 18));
        entry_ += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        entry_ += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        entry_ += static_cast<char>(0x80 | (code & 0x3F));
    }
    // One asterisk per code point, whatever its byte length, so Backspace removes exactly one.
    ++mask_;
    return KeyResult::Appended;
}

void PasswordEntry::cancel() { wipeString(entry_); }

std::string PasswordEntry::takeEntry() {
    // The caller owns the returned copy and must wipe it; the member is wiped here.
    std::string out = entry_;
    wipeString(entry_);
    mask_ = 0;
    return out;
}

std::string masterPassword(const SettingsStore& settings) {
    return settings.getSetting(kAppName, kSettingsSection, kMasterPasswordKey, "");
}

namespace {

// The entry as a plan file would hold it: Windows-1252, without end spaces.
std::string asStored(const std::string& entry) {
    // The intermediate Windows-1252 bytes are wiped too; only the UTF-8 result leaves.
    std::string bytes = trimSpaces(utf8ToCp1252(entry));
    std::string text = cp1252ToUtf8(bytes);
    wipeString(bytes);
    return text;
}

bool matches(const std::string& entry, const std::string& password) {
    // An empty password never matches, so an unset master password opens nothing.
    if (password.empty()) return false;
    // An exact match skips the conversion.
    if (entry == password) return true;
    std::string normalised = asStored(entry);
    const bool same = normalised == password;
    wipeString(normalised);
    return same;
}

}  // namespace

bool confirmPlanPassword(const std::string& storedPassword, const std::string& planPath,
                         PasswordPrompter& prompter, PlanFileHost& host,
                         const SettingsStore& settings) {
    // An unprotected plan opens with no beep and no prompt.
    if (storedPassword.empty()) return true;
    std::string master = masterPassword(settings);
    host.beep();
    bool accepted = false;
    for (;;) {
        std::string entry = prompter.askPassword(planPath);
        // An empty entry means the user gave up: the loop ends with accepted false and shows no
        // message.
        if (entry.empty()) break;
        accepted = matches(entry, storedPassword) || matches(entry, master);
        wipeString(entry);
        if (accepted) break;
        // There is no attempt limit; the prompt repeats until a match or an empty entry.
        host.showMessage(kPasswordMismatchText, MessageIcon::None);
    }
    wipeString(master);
    return accepted;
}

}  // namespace kv
