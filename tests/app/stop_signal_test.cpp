// SIGTERM and SIGINT end a headless run cleanly: the demo stops at its next frame, the
// profile is closed intact and the exit status says the stop was asked for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Starts `lintas --headless --demo` on its own profile and returns its pid and output pipe.
pid_t StartDemo(const std::filesystem::path& data, int& output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(LINTAS_EXECUTABLE, LINTAS_EXECUTABLE, "--headless", "--demo", "--data",
              data.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    output = pipeFds[0];
    return pid;
}

// Reads the child's output until `text` shows (true) or it closes (false).
bool ReadUntil(int fd, const std::string& text, std::string& seen) {
    char buffer[512];
    while (seen.find(text) == std::string::npos) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        seen.append(buffer, size_t(n));
    }
    return true;
}

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheHeadlessDemoWithTheProfileIntact) {
    testing::TempFolder data;
    int output = -1;
    const pid_t pid = StartDemo(data.path(), output);
    ASSERT_GT(pid, 0);
    std::string seen;
    ASSERT_TRUE(ReadUntil(output, "Money:", seen)) << seen;
    kill(pid, GetParam());
    ReadUntil(output, "Stopped", seen);
    close(output);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(seen.find("Stopped"), std::string::npos) << seen;
    auto store = SqlitePreferenceStore::Open(data / "prefs.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("KotaAsal", ""), "Jakarta");
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "Interrupt");
                         });

}  // namespace
}  // namespace lintas
