// A child process streams writes and reports each one that returned; it is killed without
// warning, and every reported write must be in the file afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Appended rather than `"n" + std::to_string(i)`: GCC 12 at -O3 reports a false -Wrestrict
// inside the standard library for that form.
std::string Numbered(const char* prefix, std::int32_t i) {
    std::string text(prefix);
    text += std::to_string(i);
    return text;
}

[[noreturn]] void WriteForever(const std::filesystem::path& file, int reportFd) {
    auto store = SqlitePreferenceStore::Open(file);
    if (!store) _exit(2);
    for (std::int32_t i = 0;; ++i) {
        store->SetInt(Numbered("n", i), i);
        store->SetString(Numbered("s", i), Numbered("value ", i));
        store->SetInt("last", i);
        if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
    }
}

// Returns the highest write the child reported before it was killed.
std::int32_t KillWriterAfter(const std::filesystem::path& file, int reports) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        WriteForever(file, pipeFds[1]);
    }
    close(pipeFds[1]);
    std::int32_t last = -1;
    for (int seen = 0; seen < reports; ++seen) {
        if (read(pipeFds[0], &last, sizeof last) != sizeof last) break;
    }
    kill(child, SIGKILL);
    // Reports already in the pipe were completed writes too.
    std::int32_t more;
    while (read(pipeFds[0], &more, sizeof more) == sizeof more) last = more;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return last;
}

class KilledWriter : public ::testing::TestWithParam<int> {};

TEST_P(KilledWriter, LosesNoCompletedWrite) {
    testing::TempFolder folder;
    const auto file = folder / "prefs.db";
    const std::int32_t last = KillWriterAfter(file, GetParam());
    ASSERT_GE(last, GetParam() - 1);

    auto store = SqlitePreferenceStore::Open(file);
    ASSERT_NE(store, nullptr);
    EXPECT_GE(store->GetInt("last", -1), last);
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(store->GetInt(Numbered("n", i), -1), i) << "write " << i << " lost";
        ASSERT_EQ(store->GetString(Numbered("s", i), ""), Numbered("value ", i));
    }
}

// From the first few writes to a long stream with several checkpoints behind it.
INSTANTIATE_TEST_SUITE_P(Reports, KilledWriter, ::testing::Values(1, 25, 400, 3000));

}  // namespace
}  // namespace lintas
