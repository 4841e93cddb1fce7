// The wheel is modelled in the xy plane facing the driver (-z), so a turn about z reads.
#include "content/cab_steering_wheel.h"

#include <cmath>

#include "content/vehicle_model.h"

namespace lintas::content {
namespace {

using P = std::array<float, 3>;
constexpr double kTau = 6.283185307179586;

P Sub(P a, P b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
P Cross(P a, P b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
float Dot(P a, P b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A quad whose front faces `outward`, whichever way round its corners came.
void AddFacingQuad(Mesh& mesh, const std::string& material, P a, P b, P c, P d, P outward) {
    if (Dot(Cross(Sub(c, a), Sub(b, a)), outward) < 0) std::swap(b, d);
    mesh.AddQuad(material, a, b, c, d);
}

// A ring of tube round the z axis: major radius `r`, tube radius `tube`.
void AddRim(Mesh& mesh, const std::string& material, double r, double tube) {
    constexpr int kAround = 32, kTube = 8;
    auto at = [&](int i, int j) {
        const double u = kTau * i / kAround, v = kTau * j / kTube;
        const double ring = r + tube * std::cos(v);
        return P{static_cast<float>(ring * std::cos(u)), static_cast<float>(ring * std::sin(u)),
                 static_cast<float>(tube * std::sin(v))};
    };
    for (int i = 0; i < kAround; ++i) {
        for (int j = 0; j < kTube; ++j) {
            const double u = kTau * (i + 0.5) / kAround, v = kTau * (j + 0.5) / kTube;
            const P outward{static_cast<float>(std::cos(v) * std::cos(u)),
                            static_cast<float>(std::cos(v) * std::sin(u)), static_cast<float>(std::sin(v))};
            AddFacingQuad(mesh, material, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), outward);
        }
    }
}

}  // namespace

Mesh BuildSteeringWheel(double radius) {
    Mesh mesh;
    const float r = static_cast<float>(radius);
    const float tube = 0.018f + r * 0.04f;
    AddRim(mesh, "Ban", radius, tube);
    // Spokes left, right and down to the rim, and the hub with its horn pad.
    mesh.AddBox("Ban", {-r / 2, 0, 0}, {r, tube * 1.4f, tube});
    mesh.AddBox("Ban", {r / 2, 0, 0}, {r, tube * 1.4f, tube});
    mesh.AddBox("Ban", {0, -r / 2, 0}, {tube * 1.4f, r, tube});
    mesh.AddBox("Velg", {0, 0, -tube}, {r * 0.45f, r * 0.4f, tube * 2.5f});
    return mesh;
}

void AddCabSteeringWheel(const VehicleSpec& v, int index, SceneNode& root, std::vector<NamedMesh>& meshes,
                         nlohmann::json& manager) {
    const Vec3 eye = v.DriverView();
    const bool minibus = v.kind == "minibus";
    const double radius = minibus ? 0.19 : 0.24;
    SceneNode& column = root.AddChild("Kemudi");
    // Below the eye and ahead of the chest; the column leans back toward the driver.
    column.position = {eye[0], eye[1] - (minibus ? 0.45 : 0.55), eye[2] + (minibus ? 0.45 : 0.5)};
    column.euler = {minibus ? 25.0 : 50.0, 0, 0};
    SceneNode& wheel = column.AddChild("Roda");
    const std::string path = "vehicles/" + std::to_string(index) + "/steering_wheel.lmesh";
    const Mesh mesh = BuildSteeringWheel(radius);
    AttachMesh(wheel, path, mesh);
    meshes.push_back({path, mesh});
    manager["steeringWheel"] = ObjectRef("Kemudi/Roda");
}

}  // namespace lintas::content
