/*
 * Checks QtSettingsStore over a temporary folder: a value saved under an application name, section
 * and key reads back, a missing one reads as the default passed in, and a new store over the same
 * folder sees it. getSettingCompat reads the program's own name first and falls back to
 * kCompatAppName, while saveSettingCompat writes only under kAppName.
 */
#include "platform/qt_settings_store.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace kv {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir, so dir is built first and its path exists when the store opens over it.
    QtSettingsStore store{dir.path()};
};

TEST_F(QtSettingsStoreTest, ValuesRoundTripAndMissingOnesReadAsDefault) {
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(store.getSetting(kAppName, kSettingsSection, "Version", ""), "");
    EXPECT_EQ(store.getSetting(kAppName, kSettingsSection, "Version", "dflt"), "dflt");
    store.saveSetting(kAppName, kSettingsSection, "Version", "Desk Release 2011");
    EXPECT_EQ(store.getSetting(kAppName, kSettingsSection, "Version", ""), "Desk Release 2011");
    // A second store over the same folder sees it: the value is on disk.
    QtSettingsStore again(dir.path());
    EXPECT_EQ(again.getSetting(kAppName, kSettingsSection, "Version", ""), "Desk Release 2011");
    // Sections keep their keys apart.
    EXPECT_EQ(again.getSetting(kAppName, "Other", "Version", ""), "");
}

TEST_F(QtSettingsStoreTest, CompatReadFallsBackToTheSiblingProduct) {
    store.saveSetting(kCompatAppName, kSettingsSection, "fontName", "Courier");
    EXPECT_EQ(getSettingCompat(store, "fontName"), "Courier");

    store.saveSetting(kAppName, kSettingsSection, "fontName", "Arial");
    EXPECT_EQ(getSettingCompat(store, "fontName"), "Arial");

    EXPECT_EQ(getSettingCompat(store, "missing"), "");
    // Writes always go under the program's own name.
    saveSettingCompat(store, "Version", "Desk Release 2011");
    EXPECT_EQ(store.getSetting(kAppName, kSettingsSection, "Version", ""), "Desk Release 2011");
    EXPECT_EQ(store.getSetting(kCompatAppName, kSettingsSection, "Version", ""), "");
}

TEST_F(QtSettingsStoreTest, AnEmptyOwnValueStillFallsBack) {
    // With "" under the program's own name and "old" under the sibling's, the read gives "old", so
    // an empty value counts as missing.
    store.saveSetting(kAppName, kSettingsSection, "key", "");
    store.saveSetting(kCompatAppName, kSettingsSection, "key", "old");
    EXPECT_EQ(getSettingCompat(store, "key"), "old");
}

}  // namespace
}  // namespace kv
