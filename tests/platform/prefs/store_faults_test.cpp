// What players and machines do to a profile file: make it read-only or unreadable, fill the
// disk, run two copies of the game. None of it may cost a stored value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

bool AnyMovedAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    return false;
}

// File permissions mean nothing to root: the checks run in a child as "nobody".
void BecomeUnprivileged() {
    // An ordinary user is already bound by the permission bits, so there is nothing to give up.
    if (geteuid() != 0) return;
    // The group goes first, because after setuid the process no longer has the right to change it.
    // Exit code 3 keeps a failure here apart from the codes of the checks.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
}

class StoreFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The child runs under another user id and must still be able to enter the folder and
        // create files in it, so that a refusal comes from the permissions of the file alone.
        fs::permissions(folder.path(), fs::perms::all);
        // Local to SetUp, so it is closed before a test changes permissions or forks; an SQLite
        // connection must not be carried across a fork.
        auto store = SqlitePreferenceStore::Open(file);
        store->SetInt("Currency", 1234);
        store->SetString("KotaAsal", "Solo");
    }
    testing::TempFolder folder;
    // Built from folder, so it has to be declared after it.
    const fs::path file = folder / "prefs.db";
};

TEST_F(StoreFaults, AReadOnlyFileIsUsedReadOnlyAndStaysAsItWas) {
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The block runs in a child process, so the dropped privileges do not stick to the test run.
    // Expectations made there would not reach the parent, hence the exit codes: 1 for a wrong
    // state after opening, 2 for wrong behaviour after the write.
    EXPECT_EXIT(
        {
            BecomeUnprivileged();
            auto store = SqlitePreferenceStore::Open(file);
            if (!store || !store->readOnly() || store->GetInt("Currency", 0) != 1234) _exit(1);
            store->SetInt("Currency", 99);  // kept for this run only
            const bool ok = store->GetInt("Currency", 0) == 99 &&
                            store->GetString("KotaAsal", "") == "Solo" &&
                            !store->WriteError().empty() && !AnyMovedAside(file.parent_path());
            _exit(ok ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(AnyMovedAside(folder.path()));
    // The owner's rights come back first, so that the parent can open the file normally even when
    // it is not root.
    fs::permissions(file, fs::perms::owner_all);
    // The 99 lived in the child's store only; the file still holds the value from SetUp.
    EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("Currency", 0), 1234);
}

TEST_F(StoreFaults, AnUnreadableFileIsLeftAloneAndTheRunKeepsItsProfileInMemory) {
    fs::permissions(file, fs::perms::none);
    // Open must return null here, and OpenPreferenceStore must turn that into a memory store.
    // Unlike damage, a refused read is no reason to move the file aside, since its contents may be
    // perfectly good.
    EXPECT_EXIT(
        {
            BecomeUnprivileged();
            if (SqlitePreferenceStore::Open(file)) _exit(1);
            auto store = OpenPreferenceStore(file.parent_path());
            const bool inMemory = dynamic_cast<MemoryPreferenceStore*>(store.get()) != nullptr;
            _exit(inMemory && !AnyMovedAside(file.parent_path()) ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_FALSE(AnyMovedAside(folder.path()));
    EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetString("KotaAsal", ""), "Solo");
}

// A disk that fills up: the refused write is reported, read back for the rest of the run,
// and lands with the next write once there is room again.
TEST_F(StoreFaults, AFullDiskIsReportedAndTheWriteLandsWhenThereIsRoomAgain) {
    testing::TempFolder mountPoint;
    // The check for root comes first, so an ordinary user skips without trying the mount.
    if (geteuid() != 0 ||
        mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "needs a small filesystem of its own (root and mount)";
    const fs::path small = mountPoint / "prefs.db";
    {
        auto store = SqlitePreferenceStore::Open(small);
        ASSERT_TRUE(store);
        store->SetInt("Currency", 1234);
        ASSERT_TRUE(store->WriteError().empty());
        {
            std::ofstream filler(mountPoint / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            // Flushing after each block makes a full disk show up at once instead of staying
            // hidden in the stream's buffer. The loop ends at the first refused write.
            while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
            }
        }
        LogCapture log;
        // 64 KiB is sixteen of the filler's blocks, far more than can be left over.
        store->SetString("Livery", std::string(64 * 1024, 'L'));
        EXPECT_FALSE(store->WriteError().empty());
        EXPECT_EQ(store->GetString("Livery", "").size(), 64u * 1024u);
        // Frees the space, after which a write to a different key has to carry the refused Livery
        // along.
        fs::remove(mountPoint / "filler");
        store->SetInt("Currency", 1300);
        EXPECT_TRUE(store->WriteError().empty()) << store->WriteError();
    }
    auto reopened = SqlitePreferenceStore::Open(small);
    // Livery was never set again after the refusal, so finding it on disk proves that the later
    // Currency write brought it there.
    EXPECT_EQ(reopened->GetString("Livery", "").size(), 64u * 1024u);
    EXPECT_EQ(reopened->GetInt("Currency", 0), 1300);
    // Closed before the unmount, which fails while a file on the filesystem is open.
    reopened.reset();
    umount(mountPoint.path().c_str());
}

TEST(DataFolderLockTest, OnlyOneHolderAtATime) {
    testing::TempFolder folder;
    std::optional<DataFolderLock> first = DataFolderLock::Acquire(folder.path());
    ASSERT_TRUE(first);
    {
        LogCapture log;
        // Both attempts come from one process, so the lock has to exclude a second holder there
        // too; a POSIX fcntl record lock would let its own process in again.
        EXPECT_FALSE(DataFolderLock::Acquire(folder.path()));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    // Destroying the holder releases the lock; there is no separate unlock call here.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(folder.path()));
}

}  // namespace
}  // namespace lintas
