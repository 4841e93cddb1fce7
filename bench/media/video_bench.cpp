// 720p30 video: played through the video player in a world stepped at the real 60 frames a
// second (the decoder's worker must keep up: every picture shown, none dropped), with the
// main thread's time in each frame; and the upload of one 1280 x 720 picture into its GL
// texture as the device does it (bottom row first, storage kept), in an offscreen context.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/media/video_player.h"
#include "support/media_files.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

using Clock = std::chrono::steady_clock;

void BM_Video720p30AtFramePace(benchmark::State& state) {
    testing::TempFolder folder;
    const auto file = folder / "jalan 720p.mp4";
    if (!testing::MakeMp4(file, 5.0, 1280, 720, 30, true)) {
        state.SkipWithError("ffmpeg could not make the fixture");
        return;
    }
    for (auto _ : state) {
        World world;
        AudioEngine engine(AudioOutput::Silent);
        AudioSystem audio(world, engine);
        GameObject* object = world.CreateGameObject("Player");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* player = object->AddComponent<VideoPlayer>();
        player->audioOutput = source;
        bool ended = false;
        player->AddEndReached([&](VideoPlayer&) { ended = true; });
        player->url = file.string();
        player->Play();
        double worstMs = 0.0, totalMs = 0.0;
        int frames = 0;
        auto next = Clock::now();
        while (!ended && frames < 60 * 10) {
            const auto start = Clock::now();
            world.Step(1.f / 60.f);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            worstMs = std::max(worstMs, ms);
            totalMs += ms;
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        state.counters["shown"] = player->framesShown();
        state.counters["dropped"] = player->framesDropped();
        state.counters["frame_ms_mean"] = totalMs / std::max(frames, 1);
        state.counters["frame_ms_max"] = worstMs;
    }
}
BENCHMARK(BM_Video720p30AtFramePace)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_VideoPictureUpload720p(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no offscreen video");
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("upload", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        state.SkipWithError("no GL context");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    std::vector<uint8_t> picture(1280u * 720u * 4u, 90);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1280, 720, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    glFinish();
    for (auto _ : state) {
        picture[0] = static_cast<uint8_t>(picture[0] + 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1280, 720, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
        state.PauseTiming();
        glFinish();  // the next picture's upload starts from an idle driver, as each frame's does
        state.ResumeTiming();
    }
    glDeleteTextures(1, &texture);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_VideoPictureUpload720p)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lintas
