// AudioSource in a world with the audio system: timing on the silent clock, one-shots,
// lifecycle, and what each voice is given (gain from the volume sliders, listener-space
// position, Doppler velocity).
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/object.h"

namespace lintas {
namespace {

// The silent clock, also keeping the last parameters each voice was given.
class RecordingBackend final : public AudioBackend {
public:
    // An entry lives from a voice's first Apply until DestroyVoice. Stop and Pause leave it in
    // place, so an empty map means that no voice with parameters is left, not merely that nothing
    // sounds.
    std::map<VoiceId, VoiceParams> params;

    std::string_view name() const override { return "recording"; }
    VoiceId CreateVoice() override { return inner_.CreateVoice(); }
    void DestroyVoice(VoiceId v) override {
        params.erase(v);
        inner_.DestroyVoice(v);
    }
    void Play(VoiceId v, std::shared_ptr<const AudioClip> c, float t) override {
        inner_.Play(v, c, t);
    }
    void Stop(VoiceId v) override { inner_.Stop(v); }
    void Pause(VoiceId v) override { inner_.Pause(v); }
    void Resume(VoiceId v) override { inner_.Resume(v); }
    // Recorded, then passed on, so the silent clock still gets the parameters it runs by, such as
    // the pitch.
    void Apply(VoiceId v, const VoiceParams& p) override {
        params[v] = p;
        inner_.Apply(v, p);
    }
    VoiceState state(VoiceId v) const override { return inner_.state(v); }
    float time(VoiceId v) const override { return inner_.time(v); }
    void Update(float dt) override { inner_.Update(dt); }

private:
    SilentBackend inner_;
};

// One channel of zeros at 1000 samples a second, so 0.25 s is 250 samples and lengths come out
// exact to the millisecond.
std::shared_ptr<const AudioClip> Clip(float seconds) {
    return AudioClip::Create("clip", std::vector<float>(static_cast<size_t>(seconds * 1000), 0.f),
                             1, 1000);
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<RecordingBackend>();
        // The raw pointer is taken before the move, as the engine owns the backend from then on.
        // It is good only while the engine lives.
        recording = backend.get();
        engine = std::make_unique<AudioEngine>(std::move(backend));
        system = std::make_unique<AudioSystem>(world, *engine);
    }

    // The position is set before the source is added, so the source never exists anywhere else.
    AudioSource* NewSource(Vector3 position = {}) {
        GameObject* object = world.CreateGameObject("speaker");
        object->transform().SetPosition(position);
        return object->AddComponent<AudioSource>();
    }

    // The parameters of the only voice given any.
    const VoiceParams& OnlyVoice() const {
        // EXPECT, since gtest's ASSERT macros need a function that returns void. Callers must have
        // exactly one voice with parameters applied, so a test using this plays one source and no
        // one-shots.
        EXPECT_EQ(recording->params.size(), 1u);
        return recording->params.begin()->second;
    }

    // Members are destroyed in reverse order: the system first, then the engine it refers to, then
    // the world both were used with.
    World world;
    RecordingBackend* recording = nullptr;
    std::unique_ptr<AudioEngine> engine;
    std::unique_ptr<AudioSystem> system;
};

// One second at pitch 2 lasts 0.5 s. After 0.45 s the source is still playing and time() reads
// 0.9, as it counts clip seconds rather than world seconds; 0.1 s later the clip is over. The
// looping run of 3 s covers the clip six times without ending.
TEST_F(AudioSourceTest, ClipEndsAfterItsLengthOverItsPitch) {
    AudioSource* source = NewSource();
    source->clip = Clip(1.f);
    source->pitch = 2.f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.RunFor(0.45f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.9f, 0.04f);
    world.RunFor(0.1f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    world.RunFor(3.f);
    EXPECT_TRUE(source->isPlaying());
}

// UnPause goes on from the held time, so 0.5 s plus another 0.5 s reads 1. Play on a paused source
// starts again at 0 instead.
TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayAfterPauseStartsOver) {
    AudioSource* source = NewSource();
    source->clip = Clip(2.f);
    source->Play();
    world.RunFor(0.5f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    world.RunFor(1.f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->UnPause();
    world.RunFor(0.5f);
    EXPECT_NEAR(source->time(), 1.f, 0.02f);
    source->Pause();
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.f);

    source->Stop();
    source->SetTime(1.5f);  // while stopped: where the next Play starts
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    // Starting at 1.5 of 2 s leaves 0.5 s to play, so 0.55 s is just enough to reach the end.
    world.RunFor(0.55f);
    EXPECT_FALSE(source->isPlaying());
}

// The two clicks last 0.25 s and start one step apart, so both are gone after 0.3 s and only the
// 0.5 s shot remains; by 0.6 s that has ended too. The 5 s main clip runs throughout and is not in
// the count.
TEST_F(AudioSourceTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioSource* source = NewSource();
    source->clip = Clip(5.f);
    source->Play();
    const auto click = Clip(0.25f);
    source->PlayOneShot(click);
    world.Step();
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(Clip(0.5f));
    EXPECT_EQ(source->oneShotCount(), 3);
    world.RunFor(0.3f);
    EXPECT_EQ(source->oneShotCount(), 1);
    world.RunFor(0.3f);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_TRUE(source->isPlaying());  // the main clip is not a one-shot's business
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSceneComesInAndDisablingStops) {
    // A scene made to load later does not wake its components when they are added. That leaves
    // time to set the clip and loop before IntegrateScene starts the sound.
    Scene& scene = world.CreateScene("Terrain2", /*loadLater=*/true);
    GameObject* object = world.CreateGameObject("bell", &scene);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Clip(1.f);
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());
    world.IntegrateScene(scene);
    EXPECT_TRUE(source->isPlaying());

    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recording->params.empty());  // its voice went with it
    source->Play();                          // an inactive source stays silent
    EXPECT_FALSE(source->isPlaying());
}

// The gain is volume times master times the slider of the source's group: 0.8 * 0.5 * 0.5 = 0.2.
// Once the effects slider is held to 1, it is 0.8 * 0.5 * 1 = 0.4.
TEST_F(AudioSourceTest, GainFollowsVolumeMuteAndTheGroupSliders) {
    AudioSource* source = NewSource();
    source->clip = Clip(10.f);
    source->volume = 0.8f;
    source->group = AudioGroup::Music;
    engine->SetMasterVolume(0.5f);
    engine->SetMusicVolume(0.5f);
    engine->SetEffectsVolume(0.f);
    source->Play();
    // Read with no step in between, so Play itself must give the voice its parameters. Later
    // changes to the source or the sliders are read after a step.
    EXPECT_FLOAT_EQ(OnlyVoice().gain, 0.2f);

    source->mute = true;
    world.Step();
    EXPECT_FLOAT_EQ(OnlyVoice().gain, 0.f);
    source->mute = false;
    source->group = AudioGroup::Effects;
    world.Step();
    EXPECT_FLOAT_EQ(OnlyVoice().gain, 0.f);
    engine->SetEffectsVolume(2.f);  // sliders stay within 0..1
    world.Step();
    EXPECT_FLOAT_EQ(OnlyVoice().gain, 0.4f);
}

// The listener is turned to face +x, so a source 10 units along world x lies 10 units straight
// ahead, on the listener's z. The blend scales that offset toward the listener: 0.5 gives 5, and 0
// puts the voice right at the ear.
TEST_F(AudioSourceTest, SpatialBlendPlacesTheVoiceInTheListenersSpace) {
    GameObject* camera = world.CreateGameObject("camera");
    camera->transform().SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));  // facing +x
    system->SetListenerTransform(&camera->transform());
    AudioSource* source = NewSource({10.f, 0.f, 0.f});
    source->clip = Clip(10.f);
    source->Play();

    struct Case {
        float blend;
        Vector3 expected;
    };
    for (const Case c :
         {Case{1.f, {0.f, 0.f, 10.f}}, Case{0.5f, {0.f, 0.f, 5.f}}, Case{0.f, {0.f, 0.f, 0.f}}}) {
        source->spatialBlend = c.blend;
        world.Step();
        const Vector3 p = OnlyVoice().position;
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << "blend " << c.blend;
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << "blend " << c.blend;
    }
}

TEST_F(AudioSourceTest, DopplerVelocityIsRelativeAndScaled) {
    GameObject* camera = world.CreateGameObject("camera");
    camera->AddComponent<AudioListener>();
    AudioSource* source = NewSource({0.f, 0.f, 20.f});
    source->clip = Clip(10.f);
    source->spatialBlend = 1.f;
    source->dopplerLevel = 0.5f;
    source->Play();
    // This step gives the source a previous position, so the first movement is measured from a
    // settled place.
    world.Step();
    // The source comes toward the listener at 6 m/s while the listener moves 0.
    for (int i = 0; i < 3; ++i) {
        source->transform().Translate({0.f, 0.f, -0.1f});
        world.Step();
    }
    // 0.1 m a step at 60 steps a second is 6 m/s, halved by the Doppler level to 3. It is negative
    // because the source moves toward the listener, down the listener's z.
    EXPECT_NEAR(OnlyVoice().velocity.z, -3.f, 1e-2f);

    // The source moves on at the same speed, so a velocity of 0 can only come from the level.
    source->dopplerLevel = 0.f;
    source->transform().Translate({0.f, 0.f, -0.1f});
    world.Step();
    EXPECT_NEAR(OnlyVoice().velocity.z, 0.f, 1e-6f);
}

TEST_F(AudioSourceTest, EngineGoingFirstLeavesSourcesQuiet) {
    AudioSource* source = NewSource();
    source->clip = Clip(1.f);
    source->Play();
    // The system holds a reference to the engine, so it has to go first. The backend goes with the
    // engine, so the recording pointer must not be used after this.
    system.reset();
    engine.reset();
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // no engine: nothing, and no crash
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace lintas
