// Building a vehicle's interior from thin boxes: a box's outer faces are the faces seen from
// inside the vehicle, so nothing needs turning round.
#include "content/cab_interior.h"

#include <algorithm>
#include <cmath>

#include "content/cab_gauge.h"

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

constexpr float kWall = 0.04f;  // panel thickness
constexpr double kDashDepth = 0.55;
constexpr double kDegrees = 3.14159265358979 / 180.0;

V3 F(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

// The room the interior fills, in the vehicle's frame.
struct Room {
    double left, right;    // inner wall faces (x)
    double back, front;    // rear wall and windscreen foot (z)
    double floor, roof;    // y
    double belt, header;   // bottom and top of the side windows
    double screenBottom;   // foot of the windscreen
};

Room RoomOf(const VehicleSpec& v) {
    const double w = v.width(), h = v.height(), l = v.length(), c = v.groundClearance;
    Room r;
    r.left = -w / 2 + 0.06;
    r.right = w / 2 - 0.06;
    r.front = l / 2 - 0.06;
    r.floor = c + 0.12;
    if (v.kind == "truck") {
        const double cabTop = h - 0.45;
        r.back = l / 2 - 2.2 + 0.06;
        r.roof = cabTop - 0.06;
        r.belt = cabTop - 0.95;
        r.header = cabTop - 0.15;
        r.screenBottom = r.belt;
        return r;
    }
    const double band = v.kind == "minibus" ? 0.6 : 0.95;
    const double bandTop = h - (h > 4.0 ? 0.25 : 0.3);
    r.back = -l / 2 + 0.06;
    r.roof = h - 0.06;
    r.header = bandTop;
    r.belt = bandTop - band;
    r.screenBottom = bandTop - band * 1.4;  // the foot of the body's windscreen glass
    return r;
}

void Box(Mesh& m, const char* material, double x0, double y0, double z0, double x1, double y1, double z1) {
    m.AddBox(material, F((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), F(std::fabs(x1 - x0), std::fabs(y1 - y0), std::fabs(z1 - z0)));
}

// Walls below and above the window band on both sides, with a pillar every bay.
void AddShell(Mesh& m, const Room& r) {
    const double span = r.front - r.back;
    Box(m, "KabinLantai", r.left, r.floor - kWall, r.back, r.right, r.floor, r.front);
    Box(m, "KabinAtap", r.left, r.roof, r.back, r.right, r.roof + kWall, r.front);
    for (double x : {r.left - kWall, r.right}) {
        Box(m, "KabinDinding", x, r.floor, r.back, x + kWall, r.belt, r.front);
        Box(m, "KabinDinding", x, r.header, r.back, x + kWall, r.roof, r.front);
        const int bays = std::max(1, static_cast<int>(std::round(span / 1.5)));
        for (int i = 0; i <= bays; ++i) {
            const double z = r.back + span * i / bays;
            Box(m, "KabinPilar", x - 0.02, r.belt, z - 0.06, x + kWall + 0.02, r.header, z + 0.06);
        }
    }
    // Rear wall with its window.
    Box(m, "KabinDinding", r.left, r.floor, r.back - kWall, r.right, r.belt, r.back);
    Box(m, "KabinDinding", r.left, r.header, r.back - kWall, r.right, r.roof, r.back);
    // Windscreen frame: header above the glass, the two front pillars and a centre post.
    Box(m, "KabinPilar", r.left, r.header, r.front - 0.1, r.right, r.roof, r.front);
    Box(m, "KabinPilar", r.left, r.screenBottom, r.front - 0.12, r.left + 0.1, r.roof, r.front);
    Box(m, "KabinPilar", r.right - 0.1, r.screenBottom, r.front - 0.12, r.right, r.roof, r.front);
    Box(m, "KabinPilar", -0.03, r.screenBottom, r.front - 0.08, 0.03, r.roof, r.front);
}

double DashTop(const Room& r, V3 eye) { return std::min(r.screenBottom, eye[1] - 0.35); }

// The rev counter stands on the dashboard ahead of the wheel, 17 degrees below the driver's
// line of sight and about 15 degrees across as the driver sees it: in view above the wheel,
// beside the HUD's controls, and below the road ahead.
CabGaugePlace GaugePlaceOf(const Room& r, V3 eye) {
    const double z = std::clamp(eye[2] + 0.45, r.front - kDashDepth + 0.02, r.front - 0.15);
    const double ahead = z - eye[2];
    const double radius = std::clamp(ahead * std::tan(7.5 * kDegrees), 0.05, 0.09);
    const double y = eye[1] - ahead * std::tan(17.0 * kDegrees);
    return {F(eye[0] + 0.04, y, z - 0.003), static_cast<float>(radius)};
}

// The dashboard across the front, the instrument pod holding the rev counter and the screen.
void AddDashboard(Mesh& m, const Room& r, V3 eye, const CabGaugePlace& gauge) {
    const double top = DashTop(r, eye);
    const double depth = kDashDepth;
    Box(m, "KabinDasbor", r.left, r.floor, r.front - depth, r.right, top, r.front);
    // The pod: a housing round the dial, its face flush behind it, on a stem from the dashboard.
    const auto [gx, gy, gz] = gauge.centre;
    const double rim = gauge.radius + 0.02;
    Box(m, "KabinDasbor", gx - rim, gy - rim, gz + 0.003, gx + rim, gy + rim, gz + 0.1);
    if (gy - rim > top) Box(m, "KabinDasbor", gx - 0.025, top, gz + 0.03, gx + 0.025, gy - rim, gz + 0.08);
    // The in-dash screen in the middle, facing the driver.
    Box(m, "KabinLayar", -0.22, top - 0.26, r.front - depth - 0.02, 0.22, top - 0.02, r.front - depth);
}

// Rows of two seats each side of the aisle from behind the driver to the back.
void AddSeats(Mesh& m, const VehicleSpec& v, const Room& r) {
    if (v.kind == "truck") return;
    const double seatX = std::min(0.55, v.width() / 2 - 0.45);
    const double start = (v.kind == "minibus" ? -0.7 : r.front - 0.8) - 1.3;
    for (double z = start; z > r.back + 0.5; z -= 0.85) {
        for (double side : {-1.0, 1.0}) {
            const double x = side * seatX;
            Box(m, "KabinKursi", x - 0.42, r.floor + 0.35, z - 0.25, x + 0.42, r.floor + 0.47, z + 0.22);
            Box(m, "KabinKursi", x - 0.42, r.floor + 0.47, z - 0.3, x + 0.42, r.floor + 1.15, z - 0.2);
        }
    }
}

nlohmann::json Lit(std::array<double, 4> colour, double gloss = 0.2) {
    return {{"shader", "Standard"}, {"colors", {{"_Color", colour}}}, {"floats", {{"_Glossiness", gloss}}}};
}

}  // namespace

nlohmann::json CabInteriorMaterials() {
    nlohmann::json materials = {{"KabinLantai", Lit({0.22, 0.22, 0.24, 1})}, {"KabinAtap", Lit({0.82, 0.8, 0.74, 1})},
            {"KabinDinding", Lit({0.7, 0.66, 0.58, 1})}, {"KabinPilar", Lit({0.16, 0.16, 0.18, 1})},
            {"KabinDasbor", Lit({0.1, 0.1, 0.11, 1}, 0.35)}, {"KabinKursi", Lit({0.16, 0.24, 0.48, 1})},
            {"KabinLayar", {{"shader", "Unlit"}, {"colors", {{"_Color", {0.08, 0.2, 0.3, 1}}}}}}};
    materials.update(CabGaugeMaterials());
    return materials;
}

void AddCabInterior(const VehicleSpec& vehicle, int index, VehicleModel& model) {
    const Room room = RoomOf(vehicle);
    const Vec3 eyeAt = vehicle.DriverView();
    const V3 eye = F(eyeAt[0], eyeAt[1], eyeAt[2]);
    const CabGaugePlace gauge = GaugePlaceOf(room, eye);
    Mesh shell;
    AddShell(shell, room);
    AddDashboard(shell, room, eye, gauge);
    AddSeats(shell, vehicle, room);
    const std::string folder = "vehicles/" + std::to_string(index) + "/";
    SceneNode& cab = model.root.AddChild("Kabin");
    cab.layer = kCabLayer;
    AttachMesh(cab, folder + "kabin.lmesh", shell);
    model.meshes.push_back({folder + "kabin.lmesh", shell});
    AddCabGauge(cab, gauge, index, model.meshes);

}

}  // namespace lintas::content
