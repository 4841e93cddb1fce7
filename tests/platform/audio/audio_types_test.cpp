// AudioSource through calls by name: clip fields resolved by the asset catalog from the sound
// folders, clones keeping their settings, operations by name.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/sound_fixtures.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/scene/assets.h"

namespace lintas {
namespace {

// A temporary folder with one real sound, "rem", and a clip loader that looks there. The folder is
// declared first and so removed last, after everything that might read from it.
class AudioTypesTest : public ::testing::Test {
protected:
    AudioTypesTest() {
        RegisterAudioTypes(registry);
        // Half a second of mono sine at 8000 samples a second, which is where the 0.5 length
        // expected below comes from.
        testing::WriteSound(folder.path() / "rem.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                            testing::Sine(440.f, 0.5f, 8000, 1), 8000, 1);
        // The first folder does not exist, so every sound found also shows that the search goes on
        // past a missing folder.
        RegisterAudioClipLoader({folder.path() / "missing", folder.path()});
    }
    // The loader is registered through static calls and outlives the fixture unless cleared. The
    // destructor body runs before the members go, so the loader is dropped while its folder still
    // exists.
    ~AudioTypesTest() override { Assets::Reset(); }

    testing::TempFolder folder;
    TypeRegistry registry;
    World world;
    AudioEngine engine{AudioOutput::Silent};
    AudioSystem system{world, engine};
};

TEST_F(AudioTypesTest, ClipFieldIsReadAndWrittenByName) {
    auto* source = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    // The name has no extension; the loader finds rem.wav from it, and GetField gives the same
    // bare name back.
    EXPECT_EQ(TypeRegistry::SetField(*source, "clip", "rem"), "");
    ASSERT_NE(source->clip, nullptr);
    EXPECT_FLOAT_EQ(source->clip->length(), 0.5f);
    std::string error;
    EXPECT_EQ(TypeRegistry::GetField(*source, "clip", error), "rem");

    LogCapture log;
    EXPECT_NE(TypeRegistry::SetField(*source, "clip", "klakson"), "");
    // A name that climbs out of the sound folder is refused, just like the unknown one above.
    EXPECT_NE(TypeRegistry::SetField(*source, "clip", "../rem.wav"), "");
    EXPECT_NE(source->clip, nullptr);  // a failed set leaves the clip alone
    // Null is a valid value and clears the clip, unlike a name that cannot be resolved.
    EXPECT_EQ(TypeRegistry::SetField(*source, "clip", nullptr), "");
    EXPECT_EQ(source->clip, nullptr);
}

TEST_F(AudioTypesTest, ASoundFileThatDoesNotDecodePlaysAsASilentClip) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // clip is loaded.
    std::ofstream(folder.path() / "klik.wav") << "RIFF, then nothing a decoder wants";
    auto* source = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    LogCapture log;
    // A file that exists but does not decode still counts as a successful set, unlike a name with
    // no file, so the source has a clip to play.
    EXPECT_EQ(TypeRegistry::SetField(*source, "clip", "klik"), "");
    ASSERT_NE(source->clip, nullptr);
    // A length above 0 means there are samples, without which the loop below would pass having
    // checked nothing.
    EXPECT_GT(source->clip->length(), 0.f);
    for (int16_t sample : source->clip->data()) EXPECT_EQ(sample, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the sound does not decode: a silent clip";
}

TEST_F(AudioTypesTest, OperationsByNameAndTimeAsAField) {
    auto* source = world.CreateGameObject("speaker")->AddComponent<AudioSource>();
    TypeRegistry::SetField(*source, "clip", "rem");
    std::string error;
    TypeRegistry::Call(*source, "Play", {}, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.25f);
    // The field reads the playing position in seconds; the tolerance leaves room for a step of
    // 1/60 s.
    EXPECT_NEAR(TypeRegistry::GetField(*source, "time", error).get<float>(), 0.25f, 0.02f);
    TypeRegistry::Call(*source, "Stop", {}, error);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTypesTest, ClonesKeepClipAndSettings) {
    auto* original = world.CreateGameObject("template")->AddComponent<AudioSource>();
    TypeRegistry::SetField(*original, "clip", "rem");
    // Otherwise the clone could start by itself on waking, and the check that it plays only after
    // Play would show nothing.
    original->playOnAwake = false;
    original->spatialBlend = 1.f;
    original->group = AudioGroup::Music;
    auto* clone = Object::Instantiate(*original, {1.f, 2.f, 3.f}, Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    // The pointers are compared, so the clone must share the same loaded clip rather than hold an
    // equal copy.
    EXPECT_EQ(clone->clip, original->clip);
    EXPECT_FLOAT_EQ(clone->spatialBlend, 1.f);
    EXPECT_EQ(clone->group, AudioGroup::Music);
    EXPECT_FALSE(clone->isPlaying());
    clone->Play();
    EXPECT_TRUE(clone->isPlaying());
    // Playback belongs to each source: starting the clone must not start the one it was made from.
    EXPECT_FALSE(original->isPlaying());
}

}  // namespace
}  // namespace lintas
