// The crossing trains.
#include "content/train_model.h"

#include <cmath>

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

constexpr float kCar = 20.f;  // length of each vehicle of the set
constexpr float kGap = 1.f;
constexpr int kCars = 4;
constexpr float kTrain = kCars * kCar + (kCars - 1) * kGap;
constexpr double kSpeed = 15.0;     // m/s
constexpr double kEndWait = 30.0;  // s at each end of the line

// One vehicle centred at z along the set; a locomotive has a cab at the end facing `cabToward`.
void AddCar(Mesh& m, float z, bool locomotive, float cabToward) {
    const char* body = locomotive ? "KeretaLoko" : "Kereta";
    m.AddYawedBox(body, "Roof", {0, 1.0f, z}, {2.9f, 3.0f, kCar}, 0, {4, 3});
    m.AddYawedBox("KeretaStrip", "KeretaStrip", {0, 2.0f, z}, {2.95f, 0.35f, kCar - 0.2f}, 0, {4, 1});
    m.AddYawedBox("KeretaKaca", "KeretaKaca", {0, 2.5f, z}, {2.96f, 0.8f, kCar - 3.f}, 0, {4, 1});
    m.AddYawedBox("Ban", "Ban", {0, 0.2f, z - kCar / 2 + 3.f}, {2.2f, 0.8f, 3.f}, 0, {1, 1});  // bogies
    m.AddYawedBox("Ban", "Ban", {0, 0.2f, z + kCar / 2 - 3.f}, {2.2f, 0.8f, 3.f}, 0, {1, 1});
    if (!locomotive) return;
    const float end = z + cabToward * (kCar / 2 - 0.02f);
    m.AddYawedBox("KeretaKaca", "KeretaKaca", {0, 2.4f, end}, {2.4f, 1.0f, 0.1f}, 0, {1, 1});  // windscreen
    m.AddYawedBox("LampuPutih", "LampuPutih", {0, 1.4f, end + cabToward * 0.03f}, {0.5f, 0.3f, 0.08f}, 0, {1, 1});
}

Mesh TrainMesh() {
    Mesh m;
    for (int k = 0; k < kCars; ++k) {
        const float z = -kTrain / 2 + kCar / 2 + static_cast<float>(k) * (kCar + kGap);
        const bool end = k == 0 || k == kCars - 1;
        AddCar(m, z, end, k == 0 ? -1.f : 1.f);
    }
    return m;
}

}  // namespace

void AddTrain(SceneNode& trains, const std::string& name, const std::vector<std::array<double, 3>>& rail,
              const std::string& folder, std::vector<NamedMesh>& meshes) {
    if (rail.size() < 2) return;
    // The line: every few points of the rail, so the set follows the ground's rise and fall.
    SceneNode& line = trains.AddChild(name + "_Jalur");
    line.AddComponent("WaypointsHolder");
    const size_t step = std::max<size_t>(1, rail.size() / 12);
    for (size_t i = 0, k = 0; i < rail.size(); i += step, ++k) {
        const bool last = i + step >= rail.size();
        SceneNode& point = line.AddChild("Titik" + std::to_string(k));
        point.position = last ? rail.back() : rail[i];
        nlohmann::json& w = point.AddComponent("Waypoint");
        if (k == 0 || last) w["delay"] = kEndWait;
        if (last) break;
    }

    SceneNode& train = trains.AddChild(name);
    train.position = rail.front();
    const double dx = rail.back()[0] - rail.front()[0], dz = rail.back()[2] - rail.front()[2];
    train.euler = {0, std::atan2(dx, dz) * 180.0 / 3.14159265358979, 0};
    const Mesh body = TrainMesh();
    const std::string path = folder + "kereta.lmesh";
    AttachMesh(train, path, body);
    bool known = false;
    for (const NamedMesh& m : meshes) known |= m.path == path;
    if (!known) meshes.push_back({path, body});
    train.AddComponent("Rigidbody")["isKinematic"] = true;
    nlohmann::json& box = train.AddComponent("BoxCollider");
    box["center"] = Vec({0, 1.6, 0});
    box["size"] = Vec({3.0, 3.2, kTrain});
    nlohmann::json& mover = train.AddComponent("WaypointMover");
    mover["waypointsHolder"] = {{"ref", "Kereta/" + name + "_Jalur"}, {"component", "WaypointsHolder"}};
    mover["followingType"] = 1;
    mover["loopingType"] = 2;  // to and fro: a locomotive leads either way
    mover["movementSpeed"] = kSpeed;
    mover["waypointActivationDistance"] = 1.0;
    train.AddComponent("KAManager");
}

}  // namespace lintas::content
