// Which casters the sun's shadow pass keeps: those whose shadows can land in the camera's view
// within the shadow distance, wherever the caster itself stands (behind the camera with the
// sun behind it too).
#include "platform/render/shadow_map.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// At the origin looking along +z, shadows out to 60 m.
const ShadowView kView{Vector3::zero(), Quaternion::identity(), 60.f, 16.f / 9.f};
constexpr float kShadowDistance = 60.f;

struct Case {
    const char* what;
    Vector3 sunTravels;
    Vector3 casterCentre;
    Vector3 casterSize;
    bool kept;
};

TEST(ShadowReceivers, KeepsCastersWhoseShadowsFallInView) {
    const Vector3 overhead(0.f, -1.f, 0.f);
    const Vector3 fromBehind = Vector3(0.f, -1.f, 1.5f).normalized();   // shadows point ahead
    const Vector3 fromAhead = Vector3(0.f, -1.f, -1.5f).normalized();   // shadows point back
    const Vector3 tree(2.f, 8.f, 2.f);
    const Case cases[] = {
        {"tree ahead, sun overhead", overhead, {0, 4, 30}, tree, true},
        {"tree behind, sun overhead", overhead, {0, 4, -30}, tree, false},
        {"tree far to the right", overhead, {100, 4, 30}, tree, false},
        {"tree far to the left", overhead, {-100, 4, 30}, tree, false},
        {"tree past the shadow distance", overhead, {0, 4, 90}, tree, false},
        {"tree behind, sun behind it", fromBehind, {0, 4, -6}, tree, true},
        {"tree behind, sun ahead", fromAhead, {0, 4, -6}, tree, false},
        {"tree past the shadow distance, sun behind", fromBehind, {0, 4, 100}, tree, false},
        {"tower ahead, sun ahead", fromAhead, {0, 30, 80}, {10, 60, 10}, true},
        {"road under the camera, ending beside", overhead, {0, 0, 0}, {4, 0.2f, 400}, true},
    };
    for (const Case& c : cases) {
        const ShadowReceivers receivers(kView, kShadowDistance, c.sunTravels);
        EXPECT_EQ(receivers.MayShade(Bounds(c.casterCentre, c.casterSize)), c.kept) << c.what;
    }
}

TEST(ShadowReceivers, FollowsTheCameraTurning) {
    const ShadowView lookingLeft{Vector3(5.f, 1.5f, 5.f), Quaternion::Euler(0.f, -90.f, 0.f), 60.f,
                                 16.f / 9.f};
    const ShadowReceivers receivers(lookingLeft, kShadowDistance, Vector3(0.f, -1.f, 0.f));
    EXPECT_TRUE(receivers.MayShade(Bounds(Vector3(-25.f, 4.f, 5.f), Vector3(2.f, 8.f, 2.f))));
    EXPECT_FALSE(receivers.MayShade(Bounds(Vector3(35.f, 4.f, 5.f), Vector3(2.f, 8.f, 2.f))));
}

}  // namespace
}  // namespace lintas
