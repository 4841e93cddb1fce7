// Passenger mount, seat paths and cargo mount of a vehicle template.
#include "content/vehicle_cabin.h"

#include <algorithm>
#include <string>

namespace lintas::content {

namespace {

nlohmann::json* FieldsOf(SceneNode& node, const std::string& cls) {
    for (Component& c : node.components)
        if (c.cls == cls) return &c.fields;
    return nullptr;
}

// One seat's path, in the vehicle's frame (origin on the ground under the body's centre).
void AddSeatPath(const VehicleSpec& v, int seat, SceneNode& seats) {
    const double w = v.width(), floor = v.groundClearance + 0.05;
    const double front = v.length() / 2, rear = -v.length() / 2;
    const double doorZ = v.kind == "minibus" ? -0.7 : front - 0.8;
    // Five rows behind the door, as close as the length behind it allows.
    const int row = (seat - 1) / 2;
    const double first = doorZ - std::min(1.3, (doorZ - rear) * 0.3);
    const double spacing = std::min(0.85, (first - (rear + 0.5)) / 4);
    const double seatX = (seat % 2 == 1 ? -1.0 : 1.0) * std::min(0.55, w / 2 - 0.45);
    const double seatZ = first - spacing * row;
    SceneNode& path = seats.AddChild("Jalur" + std::to_string(seat));
    path.AddComponent("WaypointsHolder");
    struct Point {
        const char* name;
        std::array<double, 3> at;
        const char* call;
    };
    const Point points[] = {
        {"Luar", {-w / 2 - 1.4, 0, doorZ}, ""},
        {"Pintu", {-w / 2 + 0.25, floor, doorZ}, "PlaySound"},  // the fare is paid at the step
        {"Lorong", {0, floor, doorZ - 0.6}, ""},
        {"Baris", {0, floor, seatZ}, ""},
        {"Kursi", {seatX, floor, seatZ}, "Sit"},
    };
    for (const Point& p : points) {
        SceneNode& node = path.AddChild(p.name);
        node.position = p.at;
        nlohmann::json& w0 = node.AddComponent("Waypoint");
        if (*p.call) w0["callFunction"] = p.call;
    }
}

}  // namespace

void AddCabin(const VehicleSpec& vehicle, VehicleModel& model) {
    SceneNode& seats = model.root.AddChild("Kursi");
    seats.tag = "Waypoint";
    nlohmann::json manager = nlohmann::json::object();
    for (int seat = 1; seat <= 10; ++seat) {
        AddSeatPath(vehicle, seat, seats);
        manager["waypoint" + std::to_string(seat)] = {{"ref", "Kursi/Jalur" + std::to_string(seat)},
                                                      {"component", "WaypointsHolder"}};
    }
    seats.components.push_back({"WaypointManager", std::move(manager)});

    model.root.AddChild("TitikPenumpang");
    SceneNode& cargo = model.root.AddChild("TitikMuatan");
    cargo.position = {0, vehicle.height() + 0.05, -vehicle.length() * 0.15};
    cargo.AddChild("MuatanKosong");  // the load carried until the first cargo point
    if (auto* f = FieldsOf(model.root, "PenumpangManager")) (*f)["pickupPoint"] = ObjectRef("TitikPenumpang");
    if (auto* f = FieldsOf(model.root, "PickupManager")) (*f)["pickupPoint"] = ObjectRef("TitikMuatan");
}

}  // namespace lintas::content
