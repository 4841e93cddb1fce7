// The picture grid opening a Pictures folder of a thousand pictures: the world stepped at the
// real 60 frames a second until every thumbnail is in, with the worst frame on the main
// thread (the thumbnails are decoded on the grid's worker; each frame only takes in a few).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "media/gallery_grid.h"
#include "media/media_types.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

using Clock = std::chrono::steady_clock;

// Encodes a single picture and writes the same bytes under every name, foto0.jpg upwards, so each
// file costs the same to decode and setup pays for one encode only.
void MakePictures(const std::filesystem::path& folder, int count) {
    Bitmap image;
    image.width = 640;
    image.height = 480;
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    // The pattern repeats every 251 bytes, which does not divide the 2560-byte row: each row
    // starts 50 bytes further into it, so neighbouring rows differ.
    for (size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<uint8_t>(i * 7 % 251);
    const std::vector<uint8_t> jpeg = EncodeImage(image, ImageFormat::kJpeg, 85);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("foto" + std::to_string(i) + ".jpg"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
}

void BM_GalleryOfAThousandPictures(benchmark::State& state) {
    testing::TempFolder home;
    MakePictures(home / "Pictures", 1000);
    // Both variables must be set before the grid opens, so that home and configuration lookups
    // lead to the temporary folder and not to the user's own.
    setenv("HOME", home.path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    RegisterMediaTypes(TypeRegistry::Global());
    for (auto _ : state) {
        World world;
        GameObject* holder = world.CreateGameObject("Isi");
        holder->AddComponent<RectTransform>();
        GameObject* item = world.CreateGameObject("Kuda");
        item->AddComponent<RectTransform>();
        item->AddComponent<RawImage>();
        item->SetActive(false);
        GameObject* gridObject = world.CreateGameObject("Grid");
        // Kept inactive until its fields are assigned, so activation finds the holder and the item
        // in place and falls inside the timed span.
        gridObject->SetActive(false);
        auto* grid = gridObject->AddComponent<GalleryAndroid>();
        grid->contentHolder = holder;
        grid->Kuda = item;
        const auto opened = Clock::now();
        gridObject->SetActive(true);  // the panel opens
        double worstMs = 0.0;
        int frames = 0;
        auto next = Clock::now();
        // The first frame runs even if filling has not begun yet; the cap of 3600 frames ends a
        // stalled fill after about a minute.
        while ((grid->filling() || frames == 0) && frames < 60 * 60) {
            const auto start = Clock::now();
            world.Step(1.f / 60.f);
            worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            ++frames;
            // The deadline advances from the previous one, not from now: after a 40 ms frame the
            // next sleeps return at once until the schedule is caught up.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        state.counters["thumbnails"] = grid->thumbnailCount();
        state.counters["frames"] = frames;
        state.counters["frame_ms_max"] = worstMs;
        // Includes the pacing sleeps, so 300 frames read as about 5 s however little work they
        // did.
        state.counters["fill_s"] = std::chrono::duration<double>(Clock::now() - opened).count();
    }
}
BENCHMARK(BM_GalleryOfAThousandPictures)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lintas
