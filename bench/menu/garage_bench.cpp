// The garage's speed in the generated menu on a headless runtime. A browse step: the display
// model destroyed and made again and the stored livery applied, timed with the frame that
// ends it, every vehicle wearing a stored 4000 x 3000 JPEG that the garage's worker decodes
// from its start (the steps until it is in wear the factory livery, the later ones the
// picture; the frame that takes the picture over is timed too). A livery
// picture read cold, by photo size. The picture picker: a folder of 500 JPEG photos opened,
// framed at 60 per second until every thumbnail is in, reporting the worst frame's
// main-thread time. Goals: a browse step within 30 ms, no picker frame over 16 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/runtime.h"
#include "menu/menu_manager.h"
#include "menu/picture_picker.h"
#include "platform/core/world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/image.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A photo-like picture: smooth colour bands with some grain, so JPEG has work to do.
void WritePhoto(const fs::path& file, int width, int height, int seed) {
    Bitmap photo;
    photo.width = width;
    photo.height = height;
    photo.rgba.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &photo.rgba[(std::size_t(y) * width + x) * 4];
            const int grain = ((x * 7 + y * 13 + seed * 31) * 2654435761u >> 28) & 15;
            p[0] = uint8_t((x * 255 / width + seed * 17 + grain) & 255);
            p[1] = uint8_t((y * 255 / height + grain) & 255);
            p[2] = uint8_t((128 + seed * 5 + grain) & 255);
            p[3] = 255;
        }
    SaveImageFile(photo, file.string());
}

struct Garage {
    // `beforeMenu` runs once the first start has made the profile (it clears the store), and
    // the menu then starts again on it, as on the player's next start.
    explicit Garage(const std::function<void(const fs::path&)>& beforeMenu = {})
        : folder(fs::temp_directory_path() / ("lintas-garage-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        RuntimeConfig config;
        config.headless = true;
        config.data = folder / "data";
        config.finishLoadsEachFrame = true;
        runtime = std::make_unique<Runtime>(config);
        SceneManager::LoadScene("Menu");
        for (int i = 0; i < 3; ++i) runtime->Step();
        if (beforeMenu) {
            beforeMenu(folder);
            SceneManager::LoadScene("Menu");
            for (int i = 0; i < 3; ++i) runtime->Step();
        }
        GameObject* owner = GameObject::Find("Menu");
        menu = owner ? owner->GetComponent<MenuManager>() : nullptr;
        if (menu) menu->TombolGarage();
    }
    ~Garage() {
        runtime.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    fs::path folder;
    std::unique_ptr<Runtime> runtime;
    MenuManager* menu = nullptr;
};

void BM_GarageBrowseStep(benchmark::State& state) {
    Garage garage([](const fs::path& folder) {
        const fs::path photo = folder / "livery.jpg";
        WritePhoto(photo, 4000, 3000, 1);
        for (int i = 0; i < 6; ++i) PlayerPrefs::SetString("Gambar" + std::to_string(i), photo.string());
    });
    if (!garage.menu) {
        state.SkipWithError("no generated menu: build the content first");
        return;
    }
    double worst = 0.0;
    int wearing = 0;
    bool forward = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        forward ? garage.menu->NextCar() : garage.menu->PrevCar();
        garage.runtime->Step();
        const double ms = Ms(Clock::now() - start);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
        const auto& body = garage.menu->vehicleMaterial[std::size_t(garage.menu->ID)];
        wearing += body && body->mainTexture() && body->mainTexture()->name() == "livery.jpg";
        if (garage.menu->ID == garage.menu->vehicleCount() - 1) forward = false;
        if (garage.menu->ID == 0) forward = true;
        // A player's pace, a step a frame at most: the worker decodes meanwhile.
        std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    state.counters["worst_ms"] = worst;
    state.counters["steps_wearing_photo"] = wearing;
}

BENCHMARK(BM_GarageBrowseStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

void BM_PickerOpens500Pictures(benchmark::State& state) {
    Garage garage;
    PicturePicker* picker = garage.menu ? garage.menu->picker.get() : nullptr;
    if (!picker) {
        state.SkipWithError("no generated menu with a picker: build the content first");
        return;
    }
    const fs::path pictures = garage.folder / "Pictures";
    fs::create_directories(pictures);
    for (int i = 0; i < 500; ++i)
        WritePhoto(pictures / ("foto_" + std::to_string(1000 + i) + ".jpg"), 1600, 1200, i);
    double worst = 0.0, total = 0.0;
    int frames = 0;
    for (auto _ : state) {
        garage.menu->CariGambarBody();
        picker->Browse(pictures.string());
        const auto open = Clock::now();
        while (picker->working()) {
            const auto start = Clock::now();
            garage.runtime->Step();
            const double ms = Ms(Clock::now() - start);
            worst = std::max(worst, ms);
            ++frames;
            std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
        }
        total = Ms(Clock::now() - open);
        state.SetIterationTime(total / 1000.0);
        if (picker->thumbnailCount() != 500) state.SkipWithError("not every thumbnail came");
        picker->Close();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_PickerOpens500Pictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace lintas

namespace lintas {
namespace {
// The cold cost of a livery: a 4:3 JPEG of the given width read and fitted to the texture side.
void BM_ReadLivery(benchmark::State& state) {
    const fs::path file = fs::temp_directory_path() / ("lintas-livery-" + std::to_string(::getpid()) + ".jpg");
    WritePhoto(file, static_cast<int>(state.range(1)), static_cast<int>(state.range(1)) * 3 / 4, 3);
    for (auto _ : state) {
        auto picture = LoadImageFile(file.string(), {8192, static_cast<int>(state.range(0))});
        benchmark::DoNotOptimize(picture);
    }
    fs::remove(file);
}
BENCHMARK(BM_ReadLivery)->Args({2048, 3000})->Args({2048, 2048})->Args({2048, 1600})->Args({1024, 3000})->Unit(benchmark::kMillisecond);
}  // namespace
}  // namespace lintas
