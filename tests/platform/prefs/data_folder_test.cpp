// Where the profile lives, and that opening it always yields a working store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/core/log.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/memory_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Sets or unsets one environment variable for the scope, then restores it.
class ScopedEnv {
public:
    // The name is kept as a pointer, not copied, so it has to outlive the scope; string literals,
    // as passed below, do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may go stale as soon as
        // setenv changes the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable while "" sets it to an empty value; the cases below use both,
        // and the resolver has to cope with each.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left behind as an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* name;
    // nullopt stands for an option that was not given, which differs from an empty path that was
    // given. Both must fall through to the environment.
    std::optional<std::filesystem::path> dataOption;
    const char* xdg;
    const char* home;
    std::filesystem::path expected;
};
// GoogleTest finds this by argument lookup and prints the case name on failure instead of the raw
// bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolder, Resolves) {
    const auto& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(ResolveDataFolder(c.dataOption), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolder,
    ::testing::Values(
        FolderCase{"DataOptionWins", "/srv/profil", "/x/data", "/home/p", "/srv/profil"},
        FolderCase{"XdgDataHome", std::nullopt, "/x/data", "/home/p", "/x/data/lintas"},
        FolderCase{"RelativeXdgIsIgnored", std::nullopt, "rel/data", "/home/p",
                   "/home/p/.local/share/lintas"},
        FolderCase{"EmptyXdgIsIgnored", std::nullopt, "", "/home/p", "/home/p/.local/share/lintas"},
        FolderCase{"EmptyDataOptionIsIgnored", std::filesystem::path{}, nullptr, "/home/p",
                   "/home/p/.local/share/lintas"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenPreferenceStore, CreatesTheFolderAndTheFile) {
    testing::TempFolder folder;
    // Neither "nested" nor "profile" exists yet, so opening has to create more than one level.
    const auto data = folder / "nested/profile";
    auto store = OpenPreferenceStore(data);
    store->SetInt("Currency", 5);
    EXPECT_TRUE(std::filesystem::exists(data / kPreferenceFileName));
    // The cast rules out the in-memory fallback, which would also accept the SetInt above.
    EXPECT_EQ(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
}

TEST(OpenPreferenceStore, FallsBackToMemoryWhenTheFolderCannotBeMade) {
    testing::TempFolder folder;
    // A regular file used as a path component makes folder creation fail even for root, which
    // permission bits would not. The temporary stream closes at the end of the statement, so the
    // file is there before the open.
    std::ofstream(folder / "plainfile") << "x";
    LogCapture log;
    auto store = OpenPreferenceStore(folder / "plainfile/profile");
    ASSERT_NE(dynamic_cast<MemoryPreferenceStore*>(store.get()), nullptr);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    store->SetString("KotaAsal", "Solo");
    EXPECT_EQ(store->GetString("KotaAsal", ""), "Solo");
}

}  // namespace
}  // namespace lintas
