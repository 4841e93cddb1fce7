// CarAIController: drives one pooled traffic vehicle along its lane cursor (MovePath) at
// about moveSpeed, and hands the vehicle back to its pool when it is far from the player,
// has faced away from its target too long, lies overturned, fell off the world, lost its
// lane (the scene went), finds the player's vehicle set down beside it (a streaming step or
// a teleport, behind the loading screen), comes to the end of a lane with no lane to go on to (a road's end,
// or the next scene not loaded yet: in the camera's view it holds back short of the end
// instead, unless the player's vehicle follows it or another car comes to stand behind it),
// has stood for a few seconds held by the
// player's vehicle while it stands in that vehicle's way too (nose to nose with a player
// driving against the traffic, or each waiting for the other at a junction), or has stood
// stuck for long with no red light ahead (then only out of the camera's view). At a lane's end it goes on across
// the junction or the seam between two scenes onto a lane that starts there, slowing for the
// turn and giving way to those already across. Pulling away it puffs exhaust, braking hard it raises dust: pooled effects "AsapKnalpot" and "Debu". Cars (three or more wheels) drive
// through their CarController; two-wheelers are turned and pushed directly. Far from the
// player a car leaves the physics and glides along its lane (FarGlide). It keeps the
// speed at which it can still stop for the vehicle ahead, the player's vehicle and an
// active stop line (red light, closed barriers), so it never runs into any of them.
// Added by the spawner right after the cursor; removed by the pool on return.
// Depends on core, physics (Rigidbody, BoxCollider, CarController) and the traffic parts.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "traffic/traffic_sense.h"

namespace lintas {

class BoxCollider;
class CarController;
class MovePath;
class Rigidbody;
class WheelCollider;

class CarAIController final : public Component {
public:
    Ref<Rigidbody> rigbody;
    Ref<BoxCollider> bc;
    Ref<MovePath> movePath;
    Ref<CarController> carMove;
    float startSpeed = 0.f;
    float curMoveSpeed = 0.f;
    float angleBetweenPoint = 0.f;
    float upTurnTimer = 0.f;
    bool moveBrake = false;
    bool isACar = false;
    bool isABike = false;
    bool tempStop = false;
    Ref<GameObject> player;
    bool hilang = false;
    float waktu = 0.f;
    float moveSpeed = 0.f;
    float maxAngleToMoveBreak = 8.f;
    // The speed what lies ahead allows this step, m/s (moveSpeed's unit).
    float aheadLimit = 0.f;

    static constexpr float kFarFromPlayer = 350.f;

    // Tells TrafficSense where it is; the spawner calls it too, so the next entry already
    // sees the vehicle.
    void NoteSelf();
    // The spawner hands each car the player and its size, found once for all of them.
    void Meet(GameObject& player, HalfExtents size);

    ~CarAIController() override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void GetPath();
    // Picks the lane to go on to as the lane's end comes up, looking again now and then
    // while there is none (the next scene not loaded yet).
    void PlanWayOn();
    // The speed the lane's end allows: the turn across, or stopping short of it to give way
    // or for want of a lane to go on to. Sets givingWay_.
    [[nodiscard]] float LimitAtLaneEnd(Vector3 position, Vector3 forward, const SeenVehicle* seenPlayer);
    void Drive();
    // Sets headOnWithPlayer when the player's vehicle holds it standing while it stands in
    // front of the player's vehicle too (in its lane ahead or on its way across).
    [[nodiscard]] float LimitAhead(bool& headOnWithPlayer);
    void SteerFrontWheels();
    void PushBike(Vector3 aim);
    // The player's vehicle was just set down close by (a streaming step, a teleport, a
    // recovery): there the car would be in its way, or under it.
    [[nodiscard]] bool PlayerSetDownBeside();
    // Another vehicle stands close behind it in its lane.
    [[nodiscard]] bool QueuedBehind(Vector3 position, Vector3 forward) const;
    // The player's vehicle comes behind it the same way, close enough to be held up by it.
    [[nodiscard]] bool PlayerFollowing(Vector3 position, Vector3 forward) const;
    [[nodiscard]] bool TargetReached(float distance) const;
    void ReturnToPool();
    // A puff of exhaust pulling away after a stand, road dust braking hard.
    void Effects(float speed, float accel);
    // Into or out of the glide, by the distance to the player.
    void FollowReach();
    void SetOnWheels(bool on);
    // Above the lane where it glides: as it stood (`standing`), or, fresh from its pool,
    // where its wheels will settle on the road below.
    [[nodiscard]] float GlideHeight(bool standing) const;
    void Glide(float dt);

    HalfExtents size_;
    std::vector<WheelCollider*> frontWheels_;
    HalfExtents playerSize_{6.f, 1.25f};
    bool playerSized_ = false;
    bool returned_ = false;
    Vector3 lastPlayerAt_;  // where the player's vehicle was at the last step
    float faceOffTimer_ = 0.f;
    float stuckFor_ = 0.f;
    bool heldByLine_ = false;  // a red light or closed barriers ahead
    bool givingWay_ = false;   // held short of its lane's end: giving way, or nowhere to go on
    float standingFor_ = 0.f;
    float lastSpeed_ = 0.f;
    bool dusted_ = false;
    float planWait_ = 0.f;  // seconds until the next look for a lane to go on to
    bool gliding_ = false;
    float glideSpeed_ = 0.f;
    float glideHeight_ = 0.f;  // above the lane
    float settledHeight_ = 0.f;  // of the origin above the road, standing on its wheels
};

}  // namespace lintas
