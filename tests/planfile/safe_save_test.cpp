// Saving under faults: a disk that fills up, calls that fail, a backup that
// cannot be made, a save killed half-way. Whatever happens, the plan file
// holds a whole plan (the one saved before or the new one), the backup holds
// the plan the save replaced or the backup made before, a save that did not
// make its backup never reports success, and a later save removes what a
// killed one left.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"
#include "planfile/file_errors.h"
#include "planfile/plan_writer.h"
#include "faulty_file_calls.h"
#include "planfile_test_support.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using test::FaultyFileCalls;

class SafeSaveTest : public ::testing::Test {
protected:
    SafeSaveTest() : engine(doc) {
        test::makeDefaultPlan(doc);
        older = imageNamed("First");
        previous = imageNamed("Second");
        next = imageNamed("Third");
    }

    Bytes imageNamed(const std::string& name) {
        doc.plan.planName = name;
        return buildPlanImage(engine, test::countingStartValues());
    }

    bool save(FileCalls& calls = systemFileCalls()) {
        doc.app.planPath = path;
        return savePlan(engine, host, test::countingStartValues(), calls);
    }

    // The folder as a save of the plan "Third" meets it: the plan saved as
    // "Second", its backup "First", and (when asked) a temporary file that a
    // killed save left.
    void prepare(bool leftover = true) {
        for (const auto& e : fs::directory_iterator(folder.path())) fs::remove_all(e.path());
        test::writeBytes(path, previous);
        test::writeBytes(backup, older);
        if (leftover) test::writeBytes(folder.file(".plan.tdw.kvtmp-0123456789ab"), Bytes(5000, 0x55));
        doc.plan.planName = "Third";
        doc.app.planChanged = true;
        host.messages.clear();
    }

    std::vector<std::string> tempsLeft() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            const std::string name = e.path().filename().string();
            if (name.find(".kvtmp-") != std::string::npos) out.push_back(name);
        }
        return out;
    }

    std::string message() const { return host.messages.empty() ? "" : host.messages.back().text; }
    std::string backupMessage(int errorNumber) const {
        return backupFailedText(backup, PlanFileError(errorNumber)) + "\n" + path;
    }

    PlanDocument doc;
    Engine engine;
    test::RecordingHost host;
    test::TempFolder folder;
    const std::string path = folder.file("plan.tdw");
    const std::string backup = folder.file("plan.bak.tdw");
    Bytes older, previous, next;
};

// Each call a save makes, failing in turn, on file systems with and without
// hard links (where the backup is then a copy).
TEST_F(SafeSaveTest, EveryCallThatFailsLeavesThePlanWholeAndSaysSo) {
    for (const bool hardLinks : {true, false}) {
        for (const int error : {ENOSPC, EIO}) {
            FaultyFileCalls counting;
            counting.hardLinks = hardLinks;
            prepare();
            ASSERT_TRUE(save(counting));
            ASSERT_EQ(test::readBytes(backup), previous);
            // The new file and its folder reach the disk before it is renamed into place.
            const auto lastRename = std::find(counting.made.rbegin(), counting.made.rend(), "rename");
            EXPECT_GE(std::count(lastRename, counting.made.rend(), "fsync"), 2);
            int failures = 0;
            int backupFailures = 0;
            for (int k = 1; k <= counting.count; ++k) {
                SCOPED_TRACE(std::string(hardLinks ? "" : "no hard links, ") + "errno " + std::to_string(error) +
                             ", call " + std::to_string(k) + " " + counting.made[static_cast<std::size_t>(k - 1)]);
                prepare();
                FaultyFileCalls faulty;
                faulty.hardLinks = hardLinks;
                faulty.faultAt = k;
                faulty.error = error;
                const bool saved = save(faulty);
                const Bytes plan = test::readBytes(path);
                const Bytes held = test::readBytes(backup);
                EXPECT_FALSE(host.busy);
                if (saved) {
                    // Only calls whose failure changes nothing: a leftover
                    // not removed, a flush once the file is in place.
                    EXPECT_TRUE(host.messages.empty());
                    EXPECT_EQ(plan, next);
                    EXPECT_EQ(held, previous);
                    EXPECT_FALSE(doc.app.planChanged);
                } else {
                    ++failures;
                    EXPECT_EQ(plan, previous);
                    EXPECT_TRUE(doc.app.planChanged);
                    ASSERT_EQ(host.messages.size(), 1u);
                    if (message() == backupMessage(errorNumberFromErrno(error))) {
                        ++backupFailures;
                        EXPECT_EQ(held, older);
                    } else {
                        EXPECT_EQ(message(), fileErrorText(errorNumberFromErrno(error)) + "\n" + path);
                        EXPECT_TRUE(held == older || held == previous);
                    }
                }
                // The next save clears whatever this one left.
                host.messages.clear();
                ASSERT_TRUE(save());
                EXPECT_TRUE(tempsLeft().empty());
                EXPECT_EQ(test::readBytes(path), next);
            }
            EXPECT_GT(failures, 5);
            EXPECT_GT(backupFailures, 1);
        }
    }
}

// A disk with only so many bytes free: the backup takes no room where the
// file system has hard links; where it has none, the backup is a copy, and a
// disk with room for the new file but not for the copy stops the save with a
// message about the backup, the plan file as it was.
TEST_F(SafeSaveTest, ANearlyFullDiskNeverLosesThePreviousPlan) {
    const std::size_t n = next.size();
    const std::size_t p = previous.size();
    for (const bool hardLinks : {true, false}) {
        for (const std::size_t room : {std::size_t{0}, std::size_t{200}, n / 2, n - 1, n, n + 1, n + p / 2, n + p - 1,
                                       n + p, n + p + 4096}) {
            SCOPED_TRACE(std::string(hardLinks ? "" : "no hard links, ") + "room " + std::to_string(room));
            prepare();
            FaultyFileCalls disk;
            disk.room = room;
            disk.hardLinks = hardLinks;
            const bool fits = room >= (hardLinks ? n : n + p);
            EXPECT_EQ(save(disk), fits);
            EXPECT_TRUE(tempsLeft().empty());
            if (fits) {
                EXPECT_TRUE(host.messages.empty());
                EXPECT_EQ(test::readBytes(path), next);
                EXPECT_EQ(test::readBytes(backup), previous);
            } else {
                EXPECT_EQ(test::readBytes(path), previous);
                EXPECT_EQ(test::readBytes(backup), older);
                EXPECT_TRUE(doc.app.planChanged);
                EXPECT_EQ(message(), room >= n ? backupMessage(kErrDiskFull) : "Disk full\n" + path);
            }
        }
    }
}

TEST_F(SafeSaveTest, ABackupThatCannotBeMadeStopsTheSaveWithAMessage) {
    const struct {
        const char* what;
        void (*block)(const std::string& backup);
        PlanFileError cause;
    } cases[] = {
        {"a folder in the backup's place",
         [](const std::string& b) {
             fs::remove(b);
             fs::create_directory(b);
         },
         PlanFileError(kErrPathFileAccess, "", kFolderNotFileText)},
        {"a backup marked read-only", [](const std::string& b) { fs::permissions(b, fs::perms::owner_read); },
         PlanFileError(kErrPermissionDenied)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        c.block(backup);
        const bool folderInPlace = fs::is_directory(backup);
        EXPECT_FALSE(save());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(message(), backupFailedText(backup, c.cause) + "\n" + path);
        EXPECT_EQ(host.messages.back().icon, MessageIcon::Exclamation);
        EXPECT_FALSE(host.busy);
        EXPECT_TRUE(doc.app.planChanged);
        EXPECT_EQ(test::readBytes(path), previous);
        if (!folderInPlace) {
            EXPECT_EQ(test::readBytes(backup), older);
        }
        EXPECT_TRUE(tempsLeft().empty());
        fs::permissions(backup, fs::perms::owner_all);
    }
}

// The hidden temporary files that killed saves of this plan left are removed;
// anything else stays, a temporary file that a running save holds included.
TEST_F(SafeSaveTest, OnlyThisPlansLeftoverTemporaryFilesAreRemoved) {
    prepare(false);
    const std::vector<std::string> removed = {".plan.tdw.kvtmp-0123456789ab", ".plan.bak.tdw.kvtmp-fedcba987654"};
    const std::vector<std::string> kept = {
        ".other.tdw.kvtmp-0123456789ab",   // another plan's
        ".plan.tdw.kvtmp-0123",            // not a name a save makes
        ".plan.tdw.kvtmp-0123456789AB",
        ".plan.tdw.kvtmp-0123456789abc",
        "plan.tdw.kvtmp-0123456789ab",
        ".plan.tdw.kvtmp-cccccccccccc",    // held by a save still running
    };
    for (const std::string& name : removed) test::writeBytes(folder.file(name), Bytes(10, 1));
    for (const std::string& name : kept) test::writeBytes(folder.file(name), Bytes(10, 2));
    fs::create_directory(folder.file(".plan.tdw.kvtmp-aaaaaaaaaaaa"));
    fs::create_symlink(path, folder.file(".plan.tdw.kvtmp-bbbbbbbbbbbb"));
    const int running = ::open(folder.file(".plan.tdw.kvtmp-cccccccccccc").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_TRUE(save());
    ::close(running);
    for (const std::string& name : removed) EXPECT_FALSE(fs::exists(folder.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder.file(name))) << name;
    EXPECT_TRUE(fs::is_directory(folder.file(".plan.tdw.kvtmp-aaaaaaaaaaaa")));
    EXPECT_TRUE(fs::is_symlink(folder.file(".plan.tdw.kvtmp-bbbbbbbbbbbb")));
    EXPECT_EQ(test::readBytes(path), next);
}

// A save killed at each of its calls in turn (in the middle of a write, for a
// write): the plan file holds the plan saved before or the new one, whole;
// the backup the backup before or the plan replaced; and the next save
// removes the temporary files the killed one left.
TEST_F(SafeSaveTest, ASaveKilledAtAnyPointLeavesAWholePlan) {
    int kills = 0;
    bool leftovers = false;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 100) << "the save never finished";
        SCOPED_TRACE("killed at call " + std::to_string(k));
        prepare(false);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyFileCalls calls;
            calls.fault = FaultyFileCalls::Fault::Kill;
            calls.faultAt = k;
            ::_exit(save(calls) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const Bytes plan = test::readBytes(path);
        const Bytes held = test::readBytes(backup);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(plan, next);
            EXPECT_EQ(held, previous);
            EXPECT_TRUE(tempsLeft().empty());
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        if (plan == next) {
            EXPECT_EQ(held, previous);
        } else {
            EXPECT_EQ(plan, previous);
            EXPECT_TRUE(held == older || held == previous);
        }
        if (!tempsLeft().empty()) leftovers = true;

        ASSERT_TRUE(save());
        EXPECT_TRUE(tempsLeft().empty());
        EXPECT_EQ(test::readBytes(path), next);
        EXPECT_EQ(test::readBytes(backup), plan);
    }
    EXPECT_GT(kills, 5);
    EXPECT_TRUE(leftovers);
}

}  // namespace
}  // namespace kv
