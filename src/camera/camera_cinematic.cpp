// CameraCinematic.
#include "camera/camera_cinematic.h"

#include <limits>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "trip/game_manager.h"

namespace lintas {

// Stands the rig at the camera post closest to the vehicle and keeps it aimed there. Update first
// compares the current posts root with the one last collected and gathers the list again when they
// differ, then picks the closest post, and only then moves, aims and zooms. The list, its root and
// the last choice persist between frames, and HasPosts lets the controller ask beforehand whether
// the mode has anywhere to stand.
void CameraCinematic::Initialize(Transform& self) {
    m_camera = self.gameObject().GetComponentInChildren<Camera>(true);
}

void CameraCinematic::OnEnable(Transform& self, Transform* target, Vector3 targetOffset) {
    (void)self, (void)target, (void)targetOffset;
    CollectPosts();
}

Transform* CameraCinematic::PostsRoot() {
    // The manager is kept once found; until then each call searches by name again.
    if (!gameManager)
        if (GameObject* holder = GameObject::Find("GameManager"))
            gameManager = holder->GetComponent<GameManager>();
    return gameManager ? gameManager->CinematicParent.get() : nullptr;
}

bool CameraCinematic::HasPosts() {
    const Transform* root = PostsRoot();
    return root && root->childCount() > 0;
}

void CameraCinematic::CollectPosts() {
    cameraPositions.clear();
    CinematicParent = PostsRoot();
    if (!CinematicParent) return;
    // The root itself is left out, as it only holds the posts; posts nested deeper count too.
    for (Transform* post : CinematicParent->GetComponentsInChildren<Transform>(true))
        if (post != CinematicParent.get()) cameraPositions.emplace_back(post);
}

// Gives 40 degrees up to 70 metres, then widens towards 60: at 140 metres the share is 0.5 and the
// result 50. A distance of zero takes the near value instead of being divided by.
float CameraCinematic::FieldOfViewAt(float distance) {
    const float near = distance > 0.f ? Mathf::Clamp01(70.f / distance) : 1.f;
    return Mathf::Lerp(60.f, 40.f, near);
}

void CameraCinematic::Update(Transform& self, Transform* target, Vector3 targetOffset) {
    (void)targetOffset;
    if (!target) return;
    // A streaming step brought the next terrain's posts.
    if (PostsRoot() != CinematicParent.get()) CollectPosts();
    ChooseClosest(target->position());
    if (!closestPosition) return;  // no post yet: the view stays where it is
    self.SetPosition(closestPosition->position());
    self.LookAt(target->position());
    if (!m_camera) return;
    const float goal = FieldOfViewAt(Vector3::Distance(target->position(), self.position()));
    // Unscaled time keeps the zoom easing while game time is slowed or stopped.
    m_camera->SetFieldOfView(Mathf::Lerp(m_camera->fieldOfView(), goal, Time::unscaledDeltaTime()));
}

// A post replaces the choice only when strictly closer; an empty list keeps the last one.
void CameraCinematic::ChooseClosest(Vector3 point) {
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<Transform>& post : cameraPositions) {
        if (!post) continue;  // its terrain was unloaded
        const float d = (post->position() - point).sqrMagnitude();
        if (d < best) {
            best = d;
            closestPosition = post;
        }
    }
}

}  // namespace lintas
