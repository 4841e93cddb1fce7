// A world with the silent audio clock and a fresh preference store, for the media components,
// stepped with a moment for their workers before each frame.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "media/media_types.h"
#include "platform/audio/audio_system.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "support/temp_folder.h"

namespace lintas::testing {

class MediaWorld : public ::testing::Test {
protected:
    MediaWorld() : engine_(AudioOutput::Silent), audio_(world_, engine_) {
        previous_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
        RegisterMediaTypes(TypeRegistry::Global());
    }
    ~MediaWorld() override { PlayerPrefs::Use(std::move(previous_)); }

    Text* NewText(const char* name, std::string value = "") {
        Text* text = world_.CreateGameObject(name)->AddComponent<Text>();
        text->SetText(std::move(value));
        return text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world_.Step();
        }
    }
    // Frames until `done`, at most `limit`; whether it came.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    TempFolder folder_;
    World world_;
    AudioEngine engine_;
    AudioSystem audio_;

private:
    std::unique_ptr<PreferenceStore> previous_;
};

}  // namespace lintas::testing
