// Passengers, pedestrians, cyclists and animals.
#include "content/people_content.h"

#include <cmath>

namespace lintas::content {

namespace {

using worldmap::Point2;
using worldmap::Terrain;


// A path of points beside a road between arc lengths [from, to], `side` metres to its right
// (negative: left), at the road's height.
using Points = std::vector<std::array<double, 3>>;

// Lays five evenly spaced nodes under a new child of `root` and returns their positions, so
// callers can place figures without going back to the scene. The child's name matters: the movers
// find the path by it.
Points RoadsidePath(const Terrain& terrain, int road, double from, double to, double side, const std::string& name,
                    SceneNode& root) {
    const worldmap::Polyline& line = terrain.network().roads()[road].line;
    SceneNode& path = root.AddChild(name);
    path.AddComponent("WaypointsHolder");
    constexpr int kPoints = 5;
    for (int i = 0; i < kPoints; ++i) {
        // Dividing by kPoints - 1 puts the last point on `to` itself: from 100 to 240 gives 100,
        // 135, 170, 205 and 240.
        const double s = from + (to - from) * i / (kPoints - 1);
        const Point2 p = line.PointAt(s) + RightOf(line.DirectionAt(s)) * side;
        SceneNode& point = path.AddChild("Titik" + std::to_string(i));
        // The height is the road's at s, not the ground's under the offset point, so the path
        // stays level with the road where the verge falls away.
        point.position = {p.x, terrain.RoadHeight(road, s), p.z};
        point.AddComponent("Waypoint");
    }
    Points points;
    for (const SceneNode& point : path.children) points.push_back(point.position);
    return points;
}

// Fields of a WaypointMover that follows the path at `pathRef`, the slash-separated scene path of
// the node carrying the WaypointsHolder, such as "Warga/P4Kiri".
nlohmann::json Mover(const std::string& pathRef, double speed, int loop) {
    return {{"waypointsHolder", {{"ref", pathRef}, {"component", "WaypointsHolder"}}},
            {"followingType", 1},
            {"loopingType", loop},
            {"movementSpeed", speed},
            {"waypointActivationDistance", 0.6},
            {"StartFromNearestWaypoint", true}};
}

// Walkers spread along a path, each starting where it stands.
void Walkers(const Points& path, const std::string& pathRef, int count, const std::string& kind, worldmap::Rng& rng,
             const std::string& folder, SceneNode& root, std::vector<NamedMesh>& meshes, bool throughGate = false) {
    for (int k = 0; k < count; ++k) {
        // A start is drawn from the points before the last, 0 to 3 on a five-point path. The path
        // needs at least two points, or the modulo has nothing to divide by.
        const auto a = path[static_cast<size_t>(rng.Next() % (path.size() - 1))];
        // The part after the root's name keeps figures apart between paths: "Warga/P4Kiri" with
        // "Orang" and k = 0 becomes "P4Kiri_Orang0".
        const std::string name = pathRef.substr(pathRef.find('/') + 1) + "_" + kind + std::to_string(k);
        SceneNode* figure = nullptr;
        double speed = 1.3;
        // The outfit is drawn before the speed, and both before the offset below. The stream is
        // shared by the figures of a place, so an added or reordered draw changes those that
        // follow.
        if (kind == "Orang") {
            figure = &AddPerson(root, name, static_cast<int>(rng.Next() % kOutfits), "idle1", folder, meshes);
            figure->tag = "People";
            speed = rng.Range(1.1, 1.6);
        } else if (kind == "Sepeda") {
            figure = &AddCyclist(root, name, static_cast<int>(rng.Next() % kOutfits), folder, meshes);
            speed = rng.Range(3.5, 5.0);
        } else {
            // Kinds other than "Orang" and "Sepeda" end up here as cows, and the choice of walking
            // component below falls back the same way; a new kind needs a branch in both.
            figure = &AddCow(root, name, folder, meshes);
            speed = 0.6;
        }
        // Up to half a metre of scatter in x and z keeps walkers that drew the same point from
        // standing inside one another; the height stays the point's.
        figure->position = {a[0] + rng.Range(-0.5, 0.5), a[1], a[2] + rng.Range(-0.5, 0.5)};
        figure->components.push_back({"WaypointMover", Mover(pathRef, speed, 2)});
        const std::string walker = kind == "Orang" ? "CharacterWalk" : kind == "Sepeda" ? "BicycleRun" : "SapiWalk";
        figure->components.push_back({walker, nlohmann::json::object()});
        if (throughGate) {
            // A body the gate's volume notices, moved by its mover; a trigger itself, so nobody
            // bumps into it.
            figure->components.push_back({"Rigidbody", {{"isKinematic", true}}});
            // Centred at 0.9 and 1.8 high, the box runs from the figure's feet to its head.
            figure->components.push_back({"BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 0.9, 0})},
                                                          {"size", Vec({0.5, 1.8, 0.4})}}});
        }
    }
}

// A ticket gate across a pavement at `at`: two posts and a reader, its volume beeping for
// every pedestrian that walks through.
void AddTicketGate(const Points& path, const std::string& folder, SceneNode& root, std::vector<NamedMesh>& meshes,
                   const std::string& name) {
    // Points 2 and 3 of a five-point path: the gate stands on the middle one and faces the next. A
    // path of fewer than three points has no such pair.
    const auto& a = path[path.size() / 2];
    const auto& b = path[path.size() / 2 + 1];
    SceneNode& gate = root.AddChild(name);
    gate.position = a;
    // atan2 takes x before z because a heading of 0 looks along +z: a step of (1, 0) in x and z
    // gives 90 degrees.
    gate.euler = {0, std::atan2(b[0] - a[0], b[2] - a[2]) * 180.0 / 3.14159265358979, 0};
    Mesh posts;
    // The inner faces stand at 0.975 either side of the centre, so the 2.0 wide trigger below
    // fills the opening between the posts.
    for (float x : {-1.1f, 1.1f}) posts.AddYawedBox("Steel", "Steel", {x, 0, 0}, {0.25f, 1.1f, 0.6f}, 0, {1, 1});
    posts.AddYawedBox("PenandaBarang", "PenandaBarang", {-1.1f, 1.1f, 0}, {0.3f, 0.12f, 0.35f}, 0, {1, 1});
    AttachMesh(gate, folder + "gerbang_tiket.lmesh", posts);
    // The posts don't depend on the path, so the gates of a scene share a single mesh file.
    AddMeshOnce(meshes, folder + "gerbang_tiket.lmesh", posts);
    AttachTriggerBox(gate, {2.0, 2.2, 0.6}, {0, 1.1, 0});
    nlohmann::json& beep = gate.AddComponent("AudioSource");
    beep["playOnAwake"] = false;
    beep["spatialBlend"] = 1.0;
    beep["maxDistance"] = 30.0;
    // The reference spells out the root's name, so it resolves only while `root` is the "Warga"
    // node that AddTownLife builds.
    gate.components.push_back({"ezlink", {{"sound", ClipAsset("gerbang_tiket.wav")},
                                          {"source", {{"ref", "Warga/" + name}, {"component", "AudioSource"}}}}});
}

// Scatters three goats, four chickens and a cow over a 16 by 16 metre square around `at`. The
// prefix keeps their names distinct between places.
void IdleAnimals(Point2 at, const Terrain& terrain, worldmap::Rng& rng, const std::string& folder, SceneNode& root,
                 std::vector<NamedMesh>& meshes, const std::string& prefix) {
    const nlohmann::json names = {{"animNames", {"eat", "look", "idle"}}};
    auto place = [&](SceneNode& figure, const char* controller) {
        // Braces evaluate their parts from left to right, so x is drawn before z and the same seed
        // gives the same spots.
        const Point2 p = at + Point2{rng.Range(-8, 8), rng.Range(-8, 8)};
        figure.position = {p.x, terrain.Height(p), p.z};
        figure.euler = {0, rng.Range(0, 360), 0};
        figure.components.push_back({controller, names});
    };
    for (int k = 0; k < 3; ++k) place(AddGoat(root, prefix + "Kambing" + std::to_string(k), folder, meshes), "GoatController");
    for (int k = 0; k < 4; ++k) place(AddChicken(root, prefix + "Ayam" + std::to_string(k), folder, meshes), "ChickenController");
    place(AddCow(root, prefix + "Sapi", folder, meshes), "CattleController");
}

}  // namespace

// Positions are local to the crowd node, within 2 metres across and 1.5 along. Unlike Mover, this
// writes no waypointsHolder, just the seat number.
void AddWaitingPassengers(SceneNode& crowd, int count, int stopIndex, worldmap::Rng& rng, const std::string& folder,
                          std::vector<NamedMesh>& meshes) {
    for (int k = 0; k < count; ++k) {
        // Starting from the stop's index gives successive stops a different first outfit.
        SceneNode& p = AddPerson(crowd, "Penumpang" + std::to_string(k), (stopIndex + k) % kOutfits, "idle", folder, meshes);
        p.position = {rng.Range(-2.0, 2.0), 0, rng.Range(-1.5, 1.5)};
        p.euler = {0, rng.Range(0, 360), 0};
        nlohmann::json& mover = p.AddComponent("WaypointMover");
        mover["penumpang"] = true;
        // Seats run from 1 to 10: six passengers at stop 1 get 4 to 9, at stop 2 they get 7 to 10,
        // then 1 and 2. More than ten at one stop would repeat seats.
        mover["tempatDuduk"] = (stopIndex * 3 + k) % 10 + 1;  // stops along a route fill other seats
        mover["followingType"] = 1;
        mover["movementSpeed"] = 1.6;
        mover["waypointActivationDistance"] = 0.3;
        mover["enabled"] = false;
        nlohmann::json& voice = p.AddComponent("AudioSource");
        voice["playOnAwake"] = false;
        voice["spatialBlend"] = 1.0;
        voice["maxDistance"] = 40.0;
        p.AddComponent("PenumpangMover")["sound"] = ClipAsset("koin.wav");
    }
}

// For each place of the chunk, lays the paths along its nearest road first and then puts figures
// on them. Everything gathers under a local root, which is handed to the scene at the end.
void AddTownLife(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const worldmap::WorldMap& map = terrain.network().map();
    const std::string folder = "terrain/" + out.scene.name + "/";
    SceneNode root;
    root.name = "Warga";
    for (size_t i = 0; i < map.places.size(); ++i) {
        const worldmap::Place& place = map.places[i];
        if (layout.ChunkAt(place.position) != chunk) continue;
        const Terrain::RoadHit hit = terrain.NearestRoad(place.position, 80.0);
        if (hit.road < 0) continue;
        // Seeded by the place's index in the whole map, so a place looks the same whatever is
        // generated before it.
        worldmap::Rng rng(9000 + i);
        const double length = terrain.network().roads()[hit.road].line.length();
        // Up to 70 metres either way, cut at the road's ends: a place at 20 on a 100 metre road
        // gets 0 to 90. Stretches under 40 metres are skipped, cyclists and livestock included.
        const double from = std::max(0.0, hit.at - 70.0), to = std::min(length, hit.at + 70.0);
        if (to - from < 40.0) continue;
        const std::string tag = "P" + std::to_string(i);
        const double pavement = Terrain::kRoadHalfWidth + 2.0;
        for (double side : {-pavement, pavement}) {
            const std::string name = tag + (side < 0 ? "Kiri" : "Kanan");
            const Points path = RoadsidePath(terrain, hit.road, from, to, side, name, root);
            // A city's left pavement runs through the ticket gate of its station.
            const bool gate = place.isCity && side < 0;
            // The reference must match the root's name and the name just given to RoadsidePath, or
            // the walkers have no path to follow.
            Walkers(path, "Warga/" + name, place.isCity ? 8 : 3, "Orang", rng, folder, root, out.meshes, gate);
            if (gate) AddTicketGate(path, folder, root, out.meshes, tag + "Gerbang");
        }
        // Cyclists keep to the shoulder on the left, further out of town.
        const double far = std::min(length, to + 200.0);
        // On a 500 metre road with the place at 250, walkers end at 320 and cyclists ride from
        // there to 500. On a 350 metre road the 30 metres left are too short, so there are none.
        if (far - to > 60.0) {
            const std::string name = tag + "Sepeda";
            const Points path = RoadsidePath(terrain, hit.road, to, far, -(Terrain::kRoadHalfWidth - 0.8), name, root);
            Walkers(path, "Warga/" + name, 2, "Sepeda", rng, folder, root, out.meshes);
        }
        if (place.isCity) continue;
        // Villages keep livestock in the fields beside the road.
        const worldmap::Polyline& line = terrain.network().roads()[hit.road].line;
        const Point2 field = line.PointAt(hit.at) + RightOf(line.DirectionAt(hit.at)) * 35.0;
        // The field lies 35 metres right of the road, but the road may bend back or another pass
        // by, so the spot is tested against roads as well as the sea.
        if (terrain.IsSea(field) || terrain.NearestRoad(field, 20.0).road >= 0) continue;
        IdleAnimals(field, terrain, rng, folder, root, out.meshes, tag);
        SceneNode& pasture = root.AddChild(tag + "Padang");
        pasture.AddComponent("WaypointsHolder");
        Points path;
        for (int k = 0; k < 3; ++k) {
            // Offsets of (-8, 14), (0, 18) and (8, 14) from the field, along the world's axes.
            // They start beyond the 8 metres over which the idle animals scatter, so the herd
            // walks clear of them.
            const Point2 p = field + Point2{k * 8.0 - 8.0, 14.0 + (k % 2) * 4.0};
            SceneNode& point = pasture.AddChild("Titik" + std::to_string(k));
            point.position = {p.x, terrain.Height(p), p.z};
            point.AddComponent("Waypoint")["delay"] = 6.0;  // stops to graze at each point
            path.push_back(point.position);
        }
        Walkers(path, "Warga/" + tag + "Padang", 2, "Sapi", rng, folder, root, out.meshes);
    }
    // A chunk where no place got a path adds no "Warga" root.
    if (!root.children.empty()) out.scene.roots.push_back(std::move(root));
}

}  // namespace lintas::content
