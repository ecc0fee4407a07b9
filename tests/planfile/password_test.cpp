/*
 * Tests two pieces of password handling: the masked entry box's key handling, and
 * confirmPlanPassword's check of typed answers against the password stored with a plan. The entry
 * tests call load, keyPress, ok or cancel, and takeEntry in that order, the way a dialog would.
 * The check tests feed a queue of answers through a scripted prompter, then count the prompts, the
 * host's beeps and its mismatch messages. The settings are held in memory, so a master password
 * can be stored and looked up.
 */
#include <gtest/gtest.h>

#include "model/settings_store.h"
#include "planfile/password_prompt.h"
#include "planfile_test_support.h"
#include "support/in_memory_settings_store.h"
#include "support/scripted_password_prompter.h"

namespace kv {
namespace {

TEST(PasswordEntry, BackspaceRemovesTheLastCharacterTyped) {
    PasswordEntry entry;
    entry.load();
    // Each printable character reports Appended; the mask grows by one per character.
    for (char32_t c : {U'a', U'b', U'c'}) EXPECT_EQ(entry.keyPress(c), PasswordEntry::KeyResult::Appended);
    EXPECT_EQ(entry.keyPress(8), PasswordEntry::KeyResult::Erased);
    // The mask counts characters, not bytes: after "ab", backspace and é it holds a, b and é, so
    // its length is 3 although é takes two bytes in the UTF-8 entry.
    entry.keyPress(U'é');
    EXPECT_EQ(entry.maskLength(), 3u);
    EXPECT_EQ(entry.keyPress(13), PasswordEntry::KeyResult::Accept);
    entry.ok();
    EXPECT_EQ(entry.takeEntry(), "abé");
    // takeEntry empties the entry, so a second call returns the empty string.
    EXPECT_EQ(entry.takeEntry(), "");  // handed over once
}

TEST(PasswordEntry, BackspaceOnNothingAndControlKeys) {
    PasswordEntry entry;
    entry.load();
    // Backspace on an empty entry changes nothing and leaves the mask at 0.
    entry.keyPress(8);
    EXPECT_EQ(entry.maskLength(), 0u);
    entry.keyPress(U'é');
    entry.keyPress(8);  // a two-byte character goes whole
    entry.keyPress(1);  // Ctrl+A is a character like any other
    EXPECT_EQ(entry.maskLength(), 1u);
    // After é is erased, only Ctrl+A is left, so the entry is the single byte 0x01.
    EXPECT_EQ(entry.takeEntry(), "\x01");
}

TEST(PasswordEntry, CancelEscapeAndANewShowingEmptyTheEntry) {
    PasswordEntry entry;
    entry.load();
    entry.keyPress(U'x');
    // cancel() drops what was typed, so takeEntry returns nothing.
    entry.cancel();
    EXPECT_EQ(entry.takeEntry(), "");
    entry.keyPress(U'y');
    // Escape (27) reports Cancel and also drops the typed text.
    EXPECT_EQ(entry.keyPress(27), PasswordEntry::KeyResult::Cancel);
    EXPECT_EQ(entry.takeEntry(), "");
    entry.keyPress(U'z');
    // A new load() clears the typed but unaccepted "z".
    entry.load();
    EXPECT_EQ(entry.maskLength(), 0u);
    EXPECT_EQ(entry.takeEntry(), "");
}

class PasswordCheck : public ::testing::Test {
protected:
    // A fresh script replaces the prompter on each call, so timesAsked and lastCaption cover only
    // this check; "/plans/locked.tdw" is the caption the prompter is given.
    bool check(std::deque<std::string> answers, const std::string& stored = "Sésame 42") {
        prompter = ScriptedPasswordPrompter(std::move(answers));
        return confirmPlanPassword(stored, "/plans/locked.tdw", prompter, host, settings);
    }
    // Every recorded message must be the mismatch text with no icon; any other message fails the
    // test, and the count is returned.
    int mismatchMessages() const {
        int n = 0;
        for (const auto& m : host.messages) {
            EXPECT_EQ(m.text,
                      "The password you entered did not match the password recorded for this file.  "
                      "Kestrelvane cannot open this file.");
            EXPECT_EQ(m.icon, MessageIcon::None);
            ++n;
        }
        return n;
    }
    test::RecordingHost host;
    ScriptedPasswordPrompter prompter;
    InMemorySettingsStore settings;
};

TEST_F(PasswordCheck, NoPasswordAsksNothing) {
    EXPECT_TRUE(check({}, ""));
    EXPECT_EQ(prompter.timesAsked(), 0);
    EXPECT_EQ(host.beeps, 0);
}

TEST_F(PasswordCheck, WrongThenRight) {
    // A difference in letter case alone is a mismatch: three prompts and two mismatch messages,
    // but only one beep.
    EXPECT_TRUE(check({"sésame 42", "wrong", "Sésame 42"}));
    EXPECT_EQ(prompter.timesAsked(), 3);
    EXPECT_EQ(prompter.lastCaption(), "/plans/locked.tdw");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(mismatchMessages(), 2);
}

TEST_F(PasswordCheck, GivingUpEndsQuietly) {
    // An empty answer gives up: false, with no message for it. The host is not reset between
    // checks, so the second call adds nothing to the single message already recorded.
    EXPECT_FALSE(check({"wrong", ""}));
    EXPECT_EQ(mismatchMessages(), 1);
    EXPECT_FALSE(check({""}));
    EXPECT_EQ(host.messages.size(), 1u);
}

// A master password stored directly under kCompatAppName is not honoured; once saved through
// saveSettingCompat it opens the plan, and the plan's own password still does too.
TEST_F(PasswordCheck, MasterPasswordUnderTheProgramsOwnNameOnly) {
    EXPECT_FALSE(check({"open sesame", ""}));
    settings.saveSetting(kCompatAppName, kSettingsSection, kMasterPasswordKey, "open sesame");
    EXPECT_FALSE(check({"open sesame", ""}));
    saveSettingCompat(settings, kMasterPasswordKey, "open sesame");
    EXPECT_TRUE(check({"open sesame"}));
    EXPECT_TRUE(check({"Sésame 42"}));
}

TEST_F(PasswordCheck, WhatAFileCannotHoldDoesNotLockTheUserOut) {
    // A file keeps no spaces at the ends of the password and no characters
    // outside its code page; the password as typed still opens it.
    EXPECT_TRUE(check({" abc "}, "abc"));
    EXPECT_TRUE(check({"密码"}, "??"));
}

}  // namespace
}  // namespace kv
