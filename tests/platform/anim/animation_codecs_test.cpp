// Animation states as scene files write them: Euler or quaternion keys, defaults, the faults
// a hand-edited file can have, and a round trip through the registry.
#include "platform/anim/animation_codecs.h"

#include <gtest/gtest.h>

#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

using nlohmann::json;

// A key row starts with its time. Three numbers after it are Euler degrees and four are a
// quaternion in x, y, z, w order, so the row length alone picks the form. The second rotation key,
// (0, 0.7071068, 0, 0.7071068), is a quarter turn about y, hence the match with Euler(0, 90, 0).
TEST(AnimationCodecTest, ReadsAStateWithEulerAndQuaternionKeys) {
    const json j = json::parse(R"({
        "name": "Wipe", "loop": true, "speed": 2, "next": "Idle",
        "tracks": [{"path": "Blade",
                    "rotation": [[0, 0, 0, -85], [0.5, 0, 0.7071068, 0, 0.7071068]],
                    "position": [[0, 1, 2, 3]]}]})");
    AnimationState s;
    // Decode returns the reason for a failure, and an empty string means success. ASSERT stops the
    // test here, before the indexing below could reach into tracks that were not read.
    ASSERT_EQ(FieldCodec<AnimationState>::Decode(j, s), "");
    EXPECT_EQ(s.name, "Wipe");
    EXPECT_TRUE(s.loop);
    EXPECT_FLOAT_EQ(s.speed, 2.f);
    EXPECT_EQ(s.next, "Idle");
    ASSERT_EQ(s.tracks.size(), 1u);
    EXPECT_EQ(s.tracks[0].path, "Blade");
    EXPECT_TRUE(s.tracks[0].rotation[0].value == Quaternion::Euler(0, 0, -85));
    EXPECT_TRUE(s.tracks[0].rotation[1].value == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(s.tracks[0].position[0].value, Vector3(1, 2, 3));
    // The length is the latest key time over the tracks' channels: 0.5 from the rotation, 0 from
    // the lone position key. It is in clip seconds, so a speed of 2 does not halve it.
    EXPECT_FLOAT_EQ(s.length(), 0.5f);
}

TEST(AnimationCodecTest, OnlyTheNameIsRequired) {
    AnimationState s;
    // nlohmann reads a braced list of string-led pairs as an object, so this is {"name": "Idle"}
    // and not an array.
    ASSERT_EQ(FieldCodec<AnimationState>::Decode(json{{"name", "Idle"}}, s), "");
    EXPECT_FALSE(s.loop);
    EXPECT_FLOAT_EQ(s.speed, 1.f);
    EXPECT_TRUE(s.tracks.empty());
}

// Each text is valid JSON, so parsing succeeds and the refusal has to come from Decode. Only a
// fragment of the reason is looked for, which leaves the rest of the message free to change.
TEST(AnimationCodecTest, RefusesBrokenStatesWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (Case c : {
             Case{R"("Buka")", "expected a state object"},
             Case{R"({"loop": true})", "name"},
             Case{R"({"name": "A", "lopp": true})", "unknown key 'lopp'"},
             Case{R"({"name": "A", "speed": "fast"})", "speed"},
             Case{R"({"name": "A", "tracks": [{"position": [[1, 0, 0, 0], [0.5, 1, 1, 1]]}]})",
                  "out of time order"},
             Case{R"({"name": "A", "tracks": [{"position": [[0, 1, 2]]}]})", "expected [time"},
             Case{R"({"name": "A", "tracks": [{"rotation": [[-1, 0, 0, 0]]}]})", "below 0"},
             Case{R"({"name": "A", "tracks": [{"path": 3}]})", "path"},
         }) {
        // A fresh state for each case keeps what one broken text managed to fill in from reaching
        // the next.
        AnimationState s;
        const std::string error = FieldCodec<AnimationState>::Decode(json::parse(c.text), s);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(AnimationCodecTest, StatesRoundTripThroughTheRegistry) {
    World world;
    // AddComponent finds the type by name, so the registration has to come before it.
    RegisterAnimTypes(TypeRegistry::Global());
    GameObject* object = GameObject::Create("Pintu");
    Component* animator = TypeRegistry::Global().AddComponent(*object, "Animator");
    ASSERT_NE(animator, nullptr);
    const json states = json::parse(R"([{"name": "Tutup", "tracks": [{"path": "",
        "rotation": [[0, 0, 0, 0], [4, -80, 0, 0]], "scale": [[0, 1, 1, 1]]}]}])");
    ASSERT_EQ(TypeRegistry::SetField(*animator, "states", states), "");
    ASSERT_EQ(TypeRegistry::SetField(*animator, "defaultState", "Tutup"), "");
    std::string error;
    // GetField reports failure through its last argument, so the error is checked before the value
    // is handed on to the copy.
    const json written = TypeRegistry::GetField(*animator, "states", error);
    ASSERT_EQ(error, "");
    Component* copy =
        TypeRegistry::Global().AddComponent(*GameObject::Create("Salinan"), "Animator");
    ASSERT_EQ(TypeRegistry::SetField(*copy, "states", written), "");
    const AnimationState& s = static_cast<Animator*>(copy)->states.at(0);
    EXPECT_EQ(s.name, "Tutup");
    // Rotations are compared, not JSON text, so the test holds whichever key form the registry
    // writes out.
    EXPECT_TRUE(s.tracks[0].rotation[1].value == Quaternion::Euler(-80, 0, 0));
    EXPECT_EQ(s.tracks[0].scale.size(), 1u);

    TypeRegistry::Call(*animator, "Play", Arg{std::string("Tutup")}, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(static_cast<Animator*>(animator)->currentState(), "Tutup");
}

}  // namespace
}  // namespace lintas
