// Store speed: reading an integer through PlayerPrefs (goal: at most 100 ns) and one durable
// write to the SQLite file (goal: median at most 200 us; per-write median and p99 are counters).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace lintas {
namespace {

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lintas-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::filesystem::path path_;
};

// A profile of realistic size: the keys every Part names plus owned cars and liveries.
void FillProfile(PreferenceStore& store) {
    store.SetInt("Currency", 10000000);
    store.SetString("KotaAsal", "Jakarta");
    store.SetString("KotaTujuan", "Bandung");
    store.SetString("Setir", "Tombol");
    for (int i = 0; i < 40; ++i) {
        store.SetInt("Car" + std::to_string(i), 3);
        store.SetString("Gambar" + std::to_string(i), "/home/pemain/Gambar/livery.png");
    }
}

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    auto previous = PlayerPrefs::Use(SqlitePreferenceStore::Open(folder.path_ / "prefs.db"));
    FillProfile(PlayerPrefs::store());
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("Currency"));
    PlayerPrefs::Use(std::move(previous));
}
BENCHMARK(BM_GetInt);

void BM_DurableSetInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = SqlitePreferenceStore::Open(folder.path_ / "prefs.db");
    FillProfile(*store);
    std::vector<double> micros;
    std::int32_t value = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->SetInt("Currency", ++value);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}
BENCHMARK(BM_DurableSetInt);

}  // namespace
}  // namespace lintas
