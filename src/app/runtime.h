// Runtime: everything a run of the game needs around its World — class declarations, scene
// folders, asset folders, the preference store, and the engine systems in their loop order:
// scene loading, input (SDL or scripted), the input-to-UI and pedal bridges, physics, UI,
// rendering (a window, or no GPU until a screenshot asks for real frames offscreen), audio
// (the device with a silent fallback, or silent when headless) and the autopilot.
// Depends on every platform module, the game's type registrations and the app's bridges.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/data_folder.h"

namespace lintas {

class AudioEngine;
class AudioSystem;
class Autopilot;
class HeadlessInput;
class InputSystem;
class ListenerFollow;
class PedalBridge;
class PhysicsSystem;
struct PlayerSettings;
class PreferenceStore;
class RenderSystem;
class SceneRuntime;
class SdlInputBackend;
class StartTimes;
class TripRoadFinder;
class UiInputBridge;
class UiSystem;
class Texture2D;

struct RuntimeConfig {
    bool headless = true;
    std::optional<std::filesystem::path> data;   // the profile's folder; default per user
    std::vector<std::filesystem::path> content;  // scene folders searched before the built ones
    // Each scene load finishes at the next frame begin (see SceneRuntime): for headless runs
    // that must repeat exactly. Benchmarks leave it off to measure the sliced loads of play.
    bool finishLoadsEachFrame = false;
    // A headless run plays through the sound device instead of the silent backend (tests
    // record what is heard through OpenAL's wave-file driver).
    bool soundDevice = false;
    // A headless run with no GPU frame to make still culls and builds the UI's draw lists;
    // false skips both (a sweep of many trips, where nobody looks). Screenshots still draw.
    bool headlessDraws = true;
    // The game's start scene is asked for as soon as scenes can load, so it is read while
    // the other systems are made (see LoadStartScene).
    bool loadStartScene = false;
};

class Runtime {
public:
    // False from ok() when a windowed run could get no window (the reason is logged).
    explicit Runtime(const RuntimeConfig& config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] bool headless() const { return headless_; }
    World& world() { return world_; }
    // Scripted input; null in a windowed run.
    HeadlessInput* headlessInput() { return headlessInput_.get(); }
    UiSystem& ui() { return *ui_; }
    RenderSystem& render() { return *render_; }
    Autopilot& autopilot() { return *autopilot_; }
    [[nodiscard]] const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // One frame: of the fixed clock when headless; of the time since the last one (after
    // handing every pending window event to input) when windowed.
    void Step();
    // A windowed run's wish to close (the window's close button); the console's quit.
    [[nodiscard]] bool quitRequested() const;
    void RequestQuit() { quitRequested_ = true; }

    // Writes the next rendered frame to `file` (a bare name lands in the data folder). A
    // headless run renders real frames offscreen until the capture is written, then goes back
    // to drawing nothing; false (logged) when no GPU frame can be had at all.
    bool RequestScreenshot(const std::string& file);
    // From now on every frame of this headless run is drawn by the GPU offscreen, unpaced,
    // at 1280 x 720, each frame ending when the GPU has drawn it (the rendered benchmark);
    // false (logged) when no GPU frame can be had.
    bool RenderEveryFrameOffscreen();
    // As RuntimeConfig::finishLoadsEachFrame, from the next frame on.
    void SetFinishLoadsEachFrame(bool finish);

    // Scene folders: the given ones first, then the built content and the hand-written
    // assets of the source tree.
    [[nodiscard]] static std::vector<std::filesystem::path> SceneSearchPath(
        const std::vector<std::filesystem::path>& extra);
    // The small driving world of the source tree (a driving scene, terrains, a finish).
    [[nodiscard]] static std::filesystem::path FixtureWorldFolder();
    // The hand-written map of Java the terrain scenes are generated from.
    [[nodiscard]] static std::filesystem::path MapFile();
    // Where the build generates scenes, meshes, sounds and the menu.
    [[nodiscard]] static std::filesystem::path ContentFolder();

private:
    void SetUpFolders(const RuntimeConfig& config);
    bool OpenProfile(const RuntimeConfig& config);
    void MakeSystems(bool loadStartScene);
    void MakeRenderer(const PlayerSettings& settings);
    // The font atlas's texture: the one given (made ahead), else made now.
    void ConnectOverlay(std::shared_ptr<Texture2D> fontAtlas = nullptr);
    void PumpWindowEvents();
    void ReadTripAhead();
    void DropOffscreenAfterCapture();
    bool OpenOffscreenForCapture();
    bool OpenOffscreen();
    void ServeGameCaptures();

    bool headless_;
    bool soundDevice_;
    bool headlessDraws_;
    bool ok_ = true;
    bool quitRequested_ = false;
    bool offscreenForCapture_ = false;
    std::filesystem::path dataFolder_;
    double lastFrame_ = 0.0;
    std::unique_ptr<PreferenceStore> previousPrefs_;  // put back when the run ends
    std::optional<DataFolderLock> folderLock_;

    // Declared in the order they are made; destroyed in reverse, the world last.
    World world_;
    std::unique_ptr<SceneRuntime> scenes_;
    std::unique_ptr<HeadlessInput> headlessInput_;
    std::unique_ptr<SdlInputBackend> sdlInput_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<PhysicsSystem> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<UiInputBridge> uiInput_;
    std::unique_ptr<PedalBridge> pedals_;
    std::unique_ptr<Autopilot> autopilot_;
    std::unique_ptr<TripRoadFinder> roadFinder_;
    std::unique_ptr<RenderSystem> render_;
    std::shared_ptr<void> fontTexture_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<AudioSystem> audioSystem_;
    std::unique_ptr<ListenerFollow> listener_;
    std::unique_ptr<StartTimes> startTimes_;  // a window's: what the player waits at start
};

}  // namespace lintas
