// CameraCinematic, the trackside mode: the rig stands at the terrain's camera post nearest the
// vehicle ("Cinematic" root of each terrain scene), looks at it and zooms in as it goes away.
// Depends on camera_mode.h, render and the trip controller that knows the posts.
#pragma once

#include <vector>

#include "camera/camera_mode.h"

namespace lintas {

class Camera;
class GameManager;

class CameraCinematic final : public CameraMode {
public:
    Ref<Camera> m_camera;
    Ref<GameManager> gameManager;
    Ref<Transform> CinematicParent;
    std::vector<Ref<Transform>> cameraPositions;
    Ref<Transform> closestPosition;

    void Initialize(Transform& self) override;
    void OnEnable(Transform& self, Transform* target, Vector3 targetOffset) override;
    void Update(Transform& self, Transform* target, Vector3 targetOffset) override;

    // Whether the trip's terrain has camera posts to stand at.
    bool HasPosts();

    // The field of view for a vehicle `distance` metres from the post.
    static float FieldOfViewAt(float distance);

private:
    Transform* PostsRoot();
    void CollectPosts();
    void ChooseClosest(Vector3 point);
};

}  // namespace lintas
