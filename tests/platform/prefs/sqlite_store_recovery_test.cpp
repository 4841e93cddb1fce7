// A broken store file never stops the game: it is moved aside, logged, and replaced.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
    // file when this returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators copy every byte, whitespace and NULs included; the empty braces are
    // the end iterator. A file that cannot be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Just the prefix is matched, since what follows the hyphen differs from one moved file to
        // the next.
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-"))
            found.push_back(entry.path());
    }
    return found;
}

// A real store with one key, then its pages overwritten in the middle.
void WriteDamagedStore(const fs::path& file) {
    {
        auto store = SqlitePreferenceStore::Open(file);
        // 200 values of 200 characters are at least 40,000 bytes, so the file reaches well past
        // the range overwritten below.
        for (int i = 0; i < 200; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'x'));
        // Folds the write-ahead log into the main file, so that the damage lands on the pages that
        // hold the data.
        store->Save();
    }
    // Opening for both reading and writing keeps the contents; an output stream alone would
    // truncate the file.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // Bytes 4096 to 12287 are overwritten. The SQLite header at the start stays intact, so the
    // file still looks like a database and the damage shows only further in.
    io.seekp(4096);
    io << std::string(8192, '\xA5');
}

struct BrokenFile {
    const char* name;
    // Puts the broken thing at the given path; it may be a folder or a link instead of a file.
    std::function<void(const fs::path&)> make;
};
void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

class BrokenStoreFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenStoreFile, IsMovedAsideAndAFreshStoreServes) {
    testing::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    GetParam().make(file);
    std::error_code notAFile;
    // The link case points at itself, and resolving it fails with an error. The overload with an
    // error code returns false there instead of throwing.
    const bool wasRegularFile = fs::is_regular_file(file, notAFile);
    const std::string original = wasRegularFile ? ReadBytes(file) : "";

    LogCapture log;
    auto store = SqlitePreferenceStore::Open(file);

    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Entries().empty());
    const auto texts = log.texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        // Tied to the wording of the log message: rephrasing it in the store means changing it
        // here.
        return t.find("moved it to") != std::string::npos;
    }));
    auto moved = MovedAside(folder.path());
    ASSERT_EQ(moved.size(), 1u);
    if (wasRegularFile) {
        // The broken file has to survive byte for byte, so that something might still be rescued
        // from it. Folders and links have no bytes to compare.
        EXPECT_EQ(ReadBytes(moved[0]), original);
    }

    store->SetInt("Currency", 10000000);
    store.reset();
    // Reopening shows that the replacement is a real file at the old path and not a store that
    // lives in memory.
    EXPECT_EQ(SqlitePreferenceStore::Open(file)->GetInt("Currency", 0), 10000000);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenStoreFile,
    ::testing::Values(
        BrokenFile{"Garbage", [](const fs::path& f) { WriteBytes(f, "not a database at all"); }},
        BrokenFile{"HeaderThenGarbage",
                   [](const fs::path& f) {
                       // The explicit 16 keeps the NUL that ends SQLite's magic string; without it
                       // the string would stop at 15 characters. With 4080 filler bytes the file
                       // is 4096 bytes long.
                       WriteBytes(f,
                                  std::string("SQLite format 3\0", 16) + std::string(4080, '\x7f'));
                   }},
        BrokenFile{"DamagedPages", WriteDamagedStore},
        BrokenFile{"FolderInTheWay", [](const fs::path& f) { fs::create_directory(f); }},
        BrokenFile{"UnreadableLink",
                   [](const fs::path& f) { fs::create_symlink(f.filename(), f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenStoreFileNames, ASecondCorruptionInTheSameSecondGetsItsOwnName) {
    testing::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    for (int round = 0; round < 2; ++round) {
        // The returned store is dropped at once, which closes the file before the next round
        // overwrites it with new garbage.
        WriteBytes(file, "garbage " + std::to_string(round));
        (void)SqlitePreferenceStore::Open(file);
    }
    // Two files mean that the second move did not replace the first.
    EXPECT_EQ(MovedAside(folder.path()).size(), 2u);
}

TEST(SqliteStoreLoad, ARowOfAnotherTypeReadsAsAbsentAndTheRestLoads) {
    testing::TempFolder folder;
    const fs::path file = folder / "prefs.db";
    { SqlitePreferenceStore::Open(file)->SetInt("Currency", 900); }
    sqlite3* db = nullptr;
    // A direct connection is used because the store's own setters cannot write such rows: a
    // fraction, an integer above INT32_MAX (9000000000 against 2147483647) and a blob.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('speed', 1.5), ('huge', 9000000000), "
                           "('blob', x'00ff')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    auto store = SqlitePreferenceStore::Open(file);
    EXPECT_EQ(store->GetInt("Currency", 0), 900);
    EXPECT_FALSE(store->HasKey("speed"));
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_FALSE(store->HasKey("blob"));
    // One warning for each of the three odd rows.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    // Odd rows are not corruption: the file stays in place, and Currency is still served from it.
    EXPECT_TRUE(MovedAside(folder.path()).empty());
}

}  // namespace
}  // namespace lintas
