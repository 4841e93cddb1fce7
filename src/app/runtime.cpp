// Setting up a run: folders, profile, systems, and the per-frame window events.
#include "app/runtime.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>

#include "app/app.h"
#include "app/autopilot.h"
#include "app/game_files.h"
#include "app/road_recovery.h"
#include "app/headless_links.h"
#include "app/ui_asset_bridge.h"
#include "app/listener_follow.h"
#include "app/pedal_bridge.h"
#include "app/register_types.h"
#include "app/start_times.h"
#include "app/stop_signal.h"
#include "app/ui_font_start.h"
#include "app/ui_input_bridge.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/device/application.h"
#include "platform/device/game_settings.h"
#include "platform/input/headless_input.h"
#include "platform/input/controller_mappings.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input_backend.h"
#include "platform/physics/height_grid.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/overlay_textures.h"
#include "platform/render/program_cache.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "platform/ui/notice.h"
#include "platform/ui/ui_system.h"
#include "profile/control_bindings.h"
#include "profile/player_settings.h"

namespace lintas {
namespace {

const std::filesystem::path& ContentFiles() {
    return GameFiles::Get().content;
}

const std::filesystem::path& AssetFiles() {
    return GameFiles::Get().assets;
}

// SDL falls back to its offscreen driver when no display answers; a window nobody can see
// is only wanted when asked for by name.
bool OnlyAnInvisibleWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen" &&
           !(asked && std::string_view(asked) == "offscreen");
}

// The trip's scene, read ahead while the menu is up.
constexpr const char* kReadAheadScene = "Play";
constexpr const char* kReadAheadWhile = "Menu";

// The UI's font atlas with the HUD's pictures, kept for the next start.
constexpr const char* kFontCacheFile = "fonts/ui.atlas";

double SecondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Runtime::Runtime(const RuntimeConfig& config)
    : headless_(config.headless),
      soundDevice_(config.soundDevice),
      headlessDraws_(config.headlessDraws) {
    RegisterAllTypes(TypeRegistry::Global());
    SetUpFolders(config);
    if (!OpenProfile(config)) {
        ok_ = false;
        return;
    }
    MakeSystems(config.loadStartScene);
    PlayerPrefs::SetWriteFailureHandler(
        [](const std::string& reason) { Notice::Show("Not saved: " + reason); });
    PlayerPrefs::CheckWrites();
    scenes_->SetFinishLoadsEachFrame(config.finishLoadsEachFrame);
    lastFrame_ = SecondsNow();
}

Runtime::~Runtime() {
    // Scene objects go while the systems they belong to still exist.
    for (Scene* scene : world_.scenes()) world_.UnloadScene(*scene);
    world_.Step(0.f);
    ScreenCapture::SetWaitForGpuFrame(false);
    ScreenCapture::Deliver(std::nullopt);  // shots still waiting are not taken
    PlayerPrefs::SetWriteFailureHandler(nullptr);
    Notice::Clear();
    if (!folderLock_) return;  // the profile was never opened
    PlayerPrefs::Save();
    PlayerPrefs::Use(std::move(previousPrefs_));
    if (headless_) Application::SetUrlBackend(nullptr);
}

std::vector<std::filesystem::path> Runtime::SceneSearchPath(
    const std::vector<std::filesystem::path>& extra) {
    std::vector<std::filesystem::path> path = extra;
    path.push_back(ContentFiles() / "scenes");
    path.push_back(AssetFiles() / "scenes");
    return path;
}

std::filesystem::path Runtime::FixtureWorldFolder() {
    return AssetFiles() / "scenes" / "PlayFixture";
}

std::filesystem::path Runtime::MapFile() {
    return AssetFiles() / "map.json";
}

std::filesystem::path Runtime::ContentFolder() {
    return ContentFiles();
}

void Runtime::SetUpFolders(const RuntimeConfig& config) {
    SceneFolders::SetSearchPath(SceneSearchPath(config.content));
    GameSettings::LoadCurrent(ContentFiles());
    RegisterRenderAssetLoaders({ContentFiles()});
    InstallUiAssetResolvers();
    RegisterAudioClipLoader({ContentFiles() / "sounds", ContentFiles()});
    RegisterHeightGridLoader({ContentFiles()});
}

bool Runtime::OpenProfile(const RuntimeConfig& config) {
    dataFolder_ = ResolveDataFolder(config.data);
    folderLock_ = DataFolderLock::Acquire(dataFolder_);
    if (!folderLock_) {
        if (!headless_) {
            const std::string text = fmt::format(
                "Another copy of Lintas is already running with the profile in {}.\n"
                "Close it before starting another.",
                dataFolder_.string());
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lintas", text.c_str(), nullptr);
        }
        return false;
    }
    previousPrefs_ = PlayerPrefs::Use(OpenPreferenceStore(dataFolder_));
    controls::Load();
    ScreenCapture::SetFolder(dataFolder_.string());
    ProgramCache::SetFolder(dataFolder_ / "shaders");
    ScreenCapture::SetWaitForGpuFrame(headless_);
    return true;
}

void Runtime::MakeSystems(bool loadStartScene) {
    scenes_ = std::make_unique<SceneRuntime>(world_);
    if (loadStartScene) LoadStartScene();
    std::future<StartedFonts> fonts =
        StartUiFonts(ContentFiles(), dataFolder_ / kFontCacheFile, !headless_);
    if (headless_) {
        Application::SetUrlBackend(std::make_unique<LoggedLinks>());
        headlessInput_ = std::make_unique<HeadlessInput>();
        input_ = std::make_unique<InputSystem>(world_, *headlessInput_);
    } else {
        sdlInput_ = std::make_unique<SdlInputBackend>(dataFolder_ / kControllerMappingFile);
        input_ = std::make_unique<InputSystem>(world_, *sdlInput_);
    }
    physics_ = std::make_unique<PhysicsSystem>(world_);
    pedals_ = std::make_unique<PedalBridge>(world_);
    autopilot_ = std::make_unique<Autopilot>(world_, MapFile());
    roadFinder_ = std::make_unique<TripRoadFinder>(world_, MapFile());
    // The player's sound and screen settings, as the settings page left them.
    const PlayerSettings settings = ReadPlayerSettings();
    MakeRenderer(settings);
    StartedFonts started = fonts.get();
    ui_ = std::make_unique<UiSystem>(world_, std::move(started.fonts));
    uiInput_ = std::make_unique<UiInputBridge>(world_, *ui_, !headless_);
    ConnectOverlay(std::move(started.atlas));
    const bool silent = headless_ && !soundDevice_;
    audio_ = std::make_unique<AudioEngine>(silent ? AudioOutput::Silent : AudioOutput::Device);
    ApplySoundSettings(settings);
    audioSystem_ = std::make_unique<AudioSystem>(world_, *audio_);
    listener_ = std::make_unique<ListenerFollow>(world_, *audioSystem_);
    if (!headless_) startTimes_ = std::make_unique<StartTimes>(*scenes_);
}

// A headless run keeps its fixed screen whatever the profile says; a window opens in the
// stored mode, and the stored resolution is checked against the display's modes once SDL can
// list them.
void Runtime::MakeRenderer(const PlayerSettings& settings) {
    if (headless_) {
        render_ = RenderSystem::CreateHeadless(world_);
    } else {
        WindowOptions options;
        options.fullScreen = settings.fullScreen;
        options.vsync = settings.vsync;
        render_ = RenderSystem::CreateWindowed(world_, options);
        if (render_ && OnlyAnInvisibleWindow()) render_.reset();
        if (render_) ApplyScreenSettings(settings);
        if (!render_) {
            Log::Error("No display to open a window on; start with --headless to run without one");
            ok_ = false;
            render_ = RenderSystem::CreateHeadless(world_);
        }
    }
}

void Runtime::ConnectOverlay(std::shared_ptr<Texture2D> fontAtlas) {
    if (render_->device().hasGpu())
        fontTexture_ = fontAtlas ? std::move(fontAtlas) : UploadFontAtlas(ui_->fonts().atlas());
    else if (fontAtlas)
        ui_->fonts().atlas().SetTexID(nullptr);  // made for a window that did not open
    render_->pipeline().SetOverlay([ui = ui_.get()] { return ui->drawData(); });
    const bool drawing = headlessDraws_ || render_->device().hasGpu();
    render_->SetDrawing(drawing);
    ui_->SetDrawing(drawing);
}

bool Runtime::quitRequested() const {
    return quitRequested_ || StopSignalled();
}

void Runtime::Step() {
    if (headless_) {
        ServeGameCaptures();
        world_.Step();
        DropOffscreenAfterCapture();
        return;
    }
    PumpWindowEvents();
    const double now = SecondsNow();
    const float delta = static_cast<float>(now - lastFrame_);
    lastFrame_ = now;
    startTimes_->FrameBegins();
    world_.Step(delta);
    startTimes_->FramePresented();
    ReadTripAhead();
}

// While the menu is up, the trip's scene is read on the loader's thread (its assets made
// too), so the Play button only builds it. After the menu's first frame, which it would slow.
void Runtime::ReadTripAhead() {
    if (!SceneManager::GetSceneByName(kReadAheadWhile).isLoaded() ||
        scenes_->IsLoading(kReadAheadScene))
        return;
    SceneRuntime::Prefetch(world_, kReadAheadScene);
}

void Runtime::PumpWindowEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quitRequested_ = true;
            continue;
        }
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && render_->window()) {
            render_->window()->ToggleFullScreen();
            StoreFullScreen(render_->window()->fullScreen());
            continue;
        }
        sdlInput_->HandleEvent(event);
    }
}

bool Runtime::RequestScreenshot(const std::string& file) {
    if (!OpenOffscreenForCapture()) {
        Log::Error(fmt::format("No screenshot '{}': no offscreen GPU frame could be made", file));
        return false;
    }
    ScreenCapture::CaptureScreenshot(file);
    return true;
}

// Real frames with no display: Mesa through SDL's offscreen video driver, for as long as
// screenshots wait for a frame.
bool Runtime::OpenOffscreenForCapture() {
    if (render_->device().hasGpu()) return true;
    if (!OpenOffscreen()) return false;
    offscreenForCapture_ = true;
    return true;
}

bool Runtime::RenderEveryFrameOffscreen() {
    if (!render_->device().hasGpu() && !OpenOffscreen()) {
        Log::Error("No offscreen GPU frames could be made");
        return false;
    }
    offscreenForCapture_ = false;
    render_->SetPaced(false);
    render_->SetFinishEachFrame(true);
    return true;
}

void Runtime::SetFinishLoadsEachFrame(bool finish) {
    scenes_->SetFinishLoadsEachFrame(finish);
}

bool Runtime::OpenOffscreen() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions options;
    options.vsync = false;
    std::unique_ptr<RenderSystem> offscreen = RenderSystem::CreateWindowed(world_, options);
    if (!offscreen) return false;
    render_ = std::move(offscreen);
    ConnectOverlay();
    return true;
}

// The game's own shots (album, time-stamped) asked for in the frame before: a GPU frame for
// them, or their failure when none can be made.
void Runtime::ServeGameCaptures() {
    if (!ScreenCapture::pending() || render_->device().hasGpu()) return;
    if (OpenOffscreenForCapture()) return;
    ScreenCapture::SetWaitForGpuFrame(false);
    ScreenCapture::Deliver(std::nullopt);
    ScreenCapture::SetWaitForGpuFrame(true);
}

// A window's renderer holds each frame to the target frame rate; a headless run must not
// slow to real time once its screenshots are written.
void Runtime::DropOffscreenAfterCapture() {
    if (!offscreenForCapture_ || ScreenCapture::pending()) return;
    offscreenForCapture_ = false;
    fontTexture_.reset();
    render_.reset();
    render_ = RenderSystem::CreateHeadless(world_);
    ConnectOverlay();
}

}  // namespace lintas
