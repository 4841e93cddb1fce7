// The ears go where the screen's camera is: the main camera, else a camera drawing the
// screen — never a mirror's or a map's camera that draws into a picture.
#include <gtest/gtest.h>

#include "app/listener_follow.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace lintas {
namespace {

class ListenerFollowTest : public ::testing::Test {
protected:
    Camera* MakeCamera(const char* name, Vector3 at, bool intoPicture) {
        GameObject* object = world.CreateGameObject(name);
        object->transform().SetPosition(at);
        auto* camera = object->AddComponent<Camera>();
        if (intoPicture) camera->SetTargetTexture(std::make_shared<RenderTexture>(64, 64, name));
        return camera;
    }
    Vector3 Ears() {
        world.Step(1.f / 60.f);
        return engine.listener().position;
    }

    World world;
    AudioEngine engine{AudioOutput::Silent};
    AudioSystem audio{world, engine};
    ListenerFollow follow{world, audio};
};

TEST_F(ListenerFollowTest, FollowsTheCameraOnScreenAsItMovesAndSwitches) {
    MakeCamera("Spion", {5, 0, 0}, true);
    Camera* chase = MakeCamera("Chase", {0, 3, -10}, false);
    EXPECT_EQ(Ears(), Vector3(0, 3, -10)) << "the mirror's camera is passed over";
    chase->transform().SetPosition({0, 3, 20});
    EXPECT_EQ(Ears(), Vector3(0, 3, 20));
    Camera* cab = MakeCamera("Cab", {0.6f, 2, 5}, false);
    cab->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Ears(), Vector3(0.6f, 2, 5)) << "the main camera wins";
    cab->SetEnabled(false);
    EXPECT_EQ(Ears(), Vector3(0, 3, 20)) << "back to the chase camera";
}

}  // namespace
}  // namespace lintas
