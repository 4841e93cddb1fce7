// Stops, the ferry and junction lights.
#include "content/road_furniture.h"

#include <cmath>

#include "content/people_content.h"
#include "content/train_model.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::Point2;
using worldmap::Terrain;
using V3 = std::array<float, 3>;

// A stop's shelter stands just off the road's left edge, on the verge; the vehicle pulls
// onto the shoulder beside it and never leaves the road, since an embankment or a bridge
// may fall away right past the edge.
constexpr double kStopOffset = Terrain::kRoadHalfWidth + 2.0;  // from the road centre
// Toward the road (the group's +x) the stop's volume reaches the paved edge, so a vehicle
// on the shoulder stands in it and one driving by in its lane does not.
constexpr double kStopReach = kStopOffset - Terrain::kPavedHalfWidth;
constexpr double kStopBayLength = 14.0;  // a bus and a little
// No bridge this far before a stop, where a vehicle slows and pulls onto the shoulder, nor
// this far after it, metres along the road (a stop on the left serves the road's own way).
constexpr double kBridgeFreeBefore = 60.0;
constexpr double kBridgeFreeAfter = 25.0;

V3 F3(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

// Marker the player sees and drives up to: the bay painted on the shoulder, a kerbed
// platform on the verge (built up from below, so it stands on an embankment too) and a post
// with a board at its far end.
Mesh MarkerMesh(const std::string& board) {
    const auto shoulder = static_cast<float>(Terrain::kShoulderWidth);
    const auto bayX = static_cast<float>(kStopOffset - Terrain::kRoadHalfWidth + Terrain::kShoulderWidth / 2);
    const auto bay = static_cast<float>(kStopBayLength);
    Mesh m;
    m.AddYawedBox(board, board, {bayX, 0.04f, 0}, {shoulder - 0.2f, 0.04f, bay}, 0, {1, 4});
    m.AddYawedBox("Concrete", "Concrete", {0, -3.f, 0}, {3.6f, 3.f, bay}, 0, {2, 6});
    m.AddYawedBox("Steel", "Steel", {-1.2f, 0, bay / 2 - 1}, {0.12f, 2.6f, 0.12f}, 0, {1, 1});
    m.AddYawedBox(board, board, {-1.2f, 2.6f, bay / 2 - 1}, {1.2f, 0.8f, 0.08f}, 0, {1, 1});
    return m;
}

// Arc length near `s` where a stop may stand: `s` itself, or the nearest spot clear of bridges.
double ClearOfBridges(const Terrain& terrain, int road, double s) {
    const double length = terrain.network().roads()[road].line.length();
    auto clear = [&](double at) {
        if (at < kBridgeFreeBefore || at > length - kBridgeFreeAfter) return false;
        for (double d = -kBridgeFreeBefore; d <= kBridgeFreeAfter; d += 5.0)
            if (terrain.OnBridge(road, at + d)) return false;
        return true;
    };
    for (double shift = 0.0; shift < 400.0; shift += 10.0) {
        if (clear(s + shift)) return s + shift;
        if (clear(s - shift)) return s - shift;
    }
    return s;
}

Mesh CrateMesh() {
    Mesh m;
    m.AddYawedBox("Peti", "Peti", {0, 0, 0}, {1.6f, 1.2f, 1.2f}, 0, {1, 1});
    return m;
}

// A stop group beside the road at arc length s of a road, on the left (traffic keeps left).
SceneNode& PlaceStopGroup(const Terrain& terrain, int road, double s, const std::string& name, SceneNode& root) {
    const worldmap::Polyline& line = terrain.network().roads()[road].line;
    const Point2 dir = line.DirectionAt(s);
    const Point2 p = line.PointAt(s) - RightOf(dir) * kStopOffset;
    SceneNode& group = root.AddChild(name);
    group.position = {p.x, terrain.RoadHeight(road, s), p.z};
    group.euler = {0, worldmap::HeadingDegrees(dir), 0};
    return group;
}

void AddMarker(SceneNode& group, const std::string& tag, const std::string& meshPath, const Mesh& mesh) {
    SceneNode& marker = group.AddChild("Tanda");
    marker.tag = tag;
    AttachMesh(marker, meshPath, mesh);
    // From the paved edge to a little past the platform.
    AttachTriggerBox(marker, {kStopReach + 3.0, 4, kStopBayLength}, {(kStopReach - 3.0) / 2, 2, 0});
}

// Animator states for the scene files: a named clip of one object's local rotation (Euler
// degrees) and, optionally, position keys, as {time, value} pairs.
using Keys = std::vector<std::pair<double, std::array<double, 3>>>;
nlohmann::json KeyList(const Keys& keys) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [t, v] : keys) out.push_back({t, v[0], v[1], v[2]});
    return out;
}
nlohmann::json AnimatorState(const std::string& name, const Keys& rotation, const Keys& position = {}) {
    nlohmann::json track = {{"path", ""}, {"rotation", KeyList(rotation)}};
    if (!position.empty()) track["position"] = KeyList(position);
    return {{"name", name}, {"loop", false}, {"tracks", nlohmann::json::array({track})}};
}

// A ferry ramp turns about its end's edge: 0 degrees lies flat out over the quay, 80 stands
// up and closes that end. Its plate is centred on its node, so the centre travels round the
// hinge. `outward` is +1 for the bow ramp (out along +z), -1 for the stern ramp.
constexpr double kRampHalfLength = 3.5;
constexpr double kRampRaised = 80.0;
constexpr double kRampSeconds = 4.0;
nlohmann::json RampState(const std::string& name, std::array<double, 3> hinge, bool raising, double outward = 1.0) {
    Keys rotation, position;
    constexpr int kSteps = 8;  // the arc in short straight pieces
    for (int i = 0; i <= kSteps; ++i) {
        const double f = static_cast<double>(i) / kSteps;
        const double angle = kRampRaised * (raising ? f : 1.0 - f);
        const double rad = angle * 3.14159265358979 / 180.0;
        rotation.push_back({f * kRampSeconds, {-outward * angle, 0, 0}});
        position.push_back({f * kRampSeconds, {hinge[0], hinge[1] + kRampHalfLength * std::sin(rad),
                                               hinge[2] + outward * kRampHalfLength * std::cos(rad)}});
    }
    return AnimatorState(name, rotation, position);
}

nlohmann::json RampAnimator(std::array<double, 3> hinge, double outward) {
    nlohmann::json animator;
    animator["states"] = {RampState("Buka", hinge, false, outward), RampState("Tutup", hinge, true, outward)};
    animator["defaultState"] = "Tutup";  // the ferry waits with both ends closed
    return animator;
}

// The ferry's crossing, in world space: out stern first from the berth to the far quay,
// closing the bow behind the vehicle first and lowering the stern ramp on arrival, where the
// ferry lets the vehicle go. Each point: offset along `seaward` from the start, call, wait.
void AddFerryRoute(Point2 start, Point2 seaward, double crossing, SceneNode& district) {
    SceneNode& route = district.AddChild("RuteKapal");
    route.AddComponent("WaypointsHolder");
    struct Stop {
        double along;
        const char* call;
        double delay;
    };
    const Stop stops[] = {{0.0, "TutupPintu", kRampSeconds + 1.0},
                          {60.0, "", 0.0},
                          {crossing - 4.0, "BukaPintuBelakang", kRampSeconds + 0.5},
                          {crossing, "Hilang", 0.0}};
    int k = 0;
    for (const Stop& stop : stops) {
        const Point2 p = start + seaward * stop.along;
        SceneNode& point = route.AddChild("Titik" + std::to_string(k++));
        point.position = {p.x, 0, p.z};
        nlohmann::json& w = point.AddComponent("Waypoint");
        if (*stop.call) w["callFunction"] = stop.call;
        if (stop.delay > 0) w["delay"] = stop.delay;
    }
}

// The quay on the far side: a pier running on out to sea from the ferry's stern to a landing
// with a shelter, where the crossing ends.
void AddFarQuay(Point2 head, Point2 seaward, double deckHeight, const std::string& folder, SceneNode& district,
                TerrainScene& out) {
    constexpr double kPier = 70.0, kLanding = 60.0;
    const auto yaw = static_cast<float>(worldmap::HeadingDegrees(seaward));
    const Point2 pier = head + seaward * (kPier / 2);
    const Point2 landing = head + seaward * (kPier + kLanding / 2);
    Mesh quay;
    quay.AddYawedBox("Concrete", "Concrete", F3(pier.x, deckHeight - 1.2, pier.z), F3(14, 1.2, kPier), yaw, {4, 4});
    quay.AddYawedBox("Concrete", "Concrete", F3(landing.x, deckHeight - 1.2, landing.z), F3(kLanding, 1.2, kLanding), yaw, {4, 4});
    for (double along = 5; along < kPier + kLanding; along += 15) {
        for (double side : {-6.0, 6.0}) {
            const Point2 q = head + seaward * along + RightOf(seaward) * side;
            quay.AddYawedBox("Concrete", "Concrete", F3(q.x, -8.0, q.z), F3(1.2, deckHeight - 1.2 + 8.0, 1.2), yaw, {1, 1});
        }
    }
    const Point2 shelter = landing + RightOf(seaward) * 18.0;
    quay.AddYawedBox("Steel", "Roof", F3(shelter.x, deckHeight, shelter.z), F3(12, 4, 8), yaw, {4, 4});
    SceneNode& node = district.AddChild("DermagaSeberang");
    node.layer = 8;
    AttachMesh(node, folder + "dermaga_seberang.lmesh", quay);
    AttachMeshCollider(node, quay, "Hard");
    out.meshes.push_back({folder + "dermaga_seberang.lmesh", std::move(quay)});
}

// A crossing barrier swings its arm up about the post; `armSign` is the side the arm reaches to.
constexpr double kBarrierRaised = 80.0;
constexpr double kBarrierSeconds = 3.0;
nlohmann::json BarrierState(const std::string& name, double heading, double armSign, bool raising) {
    const std::array<double, 3> down{0, heading, 0}, up{0, heading, armSign * kBarrierRaised};
    return AnimatorState(name, {{0.0, raising ? down : up}, {kBarrierSeconds, raising ? up : down}});
}

// How far a crossing's line runs from the road in one direction before the sea or another
// road: the train turns back there. Never short of the volumes and a whole train beyond.
double LineReach(const Terrain& terrain, const worldmap::RailCrossing& c, double direction) {
    constexpr double kMin = 200.0, kMax = 420.0;
    for (double d = 20.0; d <= kMax; d += 5.0) {
        const Point2 q = c.position + c.railDirection * (direction * d);
        const int road = terrain.NearestRoad(q, Terrain::kRoadHalfWidth + 6.0).road;
        if (terrain.IsSea(q) || (road >= 0 && road != c.road)) return std::max(kMin, d - 40.0);
    }
    return kMax;
}

}  // namespace

void AddStops(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const worldmap::RoadNetwork& network = terrain.network();
    const worldmap::WorldMap& map = network.map();
    const std::string folder = "terrain/" + out.scene.name + "/";
    const Mesh halte = MarkerMesh("Penanda");
    const Mesh pickup = MarkerMesh("PenandaBarang");
    const Mesh crate = CrateMesh();
    out.meshes.push_back({folder + "halte.lmesh", halte});
    out.meshes.push_back({folder + "titik_barang.lmesh", pickup});
    out.meshes.push_back({folder + "peti.lmesh", crate});
    SceneNode root;
    root.name = "Halte";
    int stops = 0;
    for (size_t i = 0; i < map.places.size(); ++i) {
        const worldmap::Place& place = map.places[i];
        if (layout.ChunkAt(place.position) != chunk) continue;
        // The stop sits on the road nearest the place, a little out of its centre.
        const Terrain::RoadHit hit = terrain.NearestRoad(place.position, 50.0);
        if (hit.road < 0) continue;
        const double length = network.roads()[hit.road].line.length();
        const double s = ClearOfBridges(terrain, hit.road, hit.at + 90.0 < length ? hit.at + 90.0 : hit.at - 90.0);
        worldmap::Rng rng(5000 + i);
        // Named for the place: the stop's sign shows its group's name.
        SceneNode& group = PlaceStopGroup(terrain, hit.road, s, "Halte " + place.name, root);
        ++stops;
        AddMarker(group, "Penumpang", folder + "halte.lmesh", halte);
        const int count = place.isCity ? 6 : 3 + static_cast<int>(rng.Next() % 3);
        AddWaitingPassengers(group.AddChild("Rombongan"), count, stops, rng, folder, out.meshes);
        if (!place.isCity) continue;
        // Cities also load goods, a little further out.
        const double t = ClearOfBridges(terrain, hit.road, s + 60.0 < length ? s + 60.0 : s - 150.0);
        SceneNode& cargo = PlaceStopGroup(terrain, hit.road, t, "Muatan " + place.name, root);
        ++stops;
        AddMarker(cargo, "Pickup", folder + "titik_barang.lmesh", pickup);
        SceneNode& goods = cargo.AddChild("Barang");
        goods.position = {0, 0.6, 0};
        AttachMesh(goods, folder + "peti.lmesh", crate);
    }
    out.scene.roots.push_back(std::move(root));
}

void AddFerry(Point2 berth, double deckHeight, Point2 seaward, const std::string& folder, SceneNode& district,
              TerrainScene& out) {
    // The boat lies off the dock head, its bow ramp facing the shore. Vehicles drive in over
    // the bow and out over the stern; the bridge stands to one side of the car deck.
    const double length = 60.0, beam = 16.0, crossing = 520.0;
    const Point2 centre = berth + seaward * (length / 2 + 2.0);
    const double yaw = worldmap::HeadingDegrees(seaward * -1.0);  // bow to the dock
    Mesh hull;
    hull.AddYawedBox("Lambung", "Dek", F3(0, -4.0, 0), F3(beam, 4.0 + deckHeight, length), 0, {8, 4});
    // The ramps' plates lie flush with the deck and the quay when lowered.
    const double hingeY = deckHeight - 0.15;
    for (double side : {-1.0, 1.0})  // bulwarks along the car deck
        hull.AddYawedBox("Lambung", "Lambung", F3(side * (beam / 2 - 0.3), deckHeight, 0), F3(0.6, 1.2, length - 2), 0, {8, 2});
    hull.AddYawedBox("Lambung", "Lambung", F3(beam / 2 - 2.2, deckHeight, -6), F3(3.2, 7, 22), 0, {8, 4});
    hull.AddYawedBox("Steel", "Roof", F3(beam / 2 - 2.2, deckHeight + 7, -10), F3(1.4, 4, 1.4), 0, {2, 2});  // funnel
    Mesh ramp;
    ramp.AddYawedBox("Steel", "Steel", F3(0, 0, 0), F3(8, 0.3f, 7), 0, {2, 2});
    out.meshes.push_back({folder + "kapal.lmesh", hull});
    out.meshes.push_back({folder + "pintu_kapal.lmesh", ramp});

    SceneNode& ferry = district.AddChild("Kapal");
    ferry.position = {centre.x, 0, centre.z};
    ferry.euler = {0, yaw, 0};
    AttachMesh(ferry, folder + "kapal.lmesh", hull);
    AttachMeshCollider(ferry, hull, "Hard");
    ferry.AddComponent("Rigidbody")["isKinematic"] = true;
    // Child 0: the ramp's volume at the bow, child 1: the ramp itself (Buka/Tutup states).
    SceneNode& rampVolume = ferry.AddChild("TandaPintu");
    rampVolume.tag = "PintuKapal";
    rampVolume.position = {0, deckHeight + 1.5, length / 2 + 4};
    AttachTriggerBox(rampVolume, {10, 4, 8});
    SceneNode& rampNode = ferry.AddChild("Pintu");
    rampNode.position = {0, hingeY, length / 2};
    AttachMesh(rampNode, folder + "pintu_kapal.lmesh", ramp);
    AttachMeshCollider(rampNode, ramp, "Hard");
    rampNode.AddComponent("Animator") = RampAnimator({0, hingeY, length / 2}, 1.0);
    // On board: the deck volume, whose parent is the ferry itself.
    SceneNode& deck = ferry.AddChild("Dek");
    deck.tag = "Kapal";
    deck.position = {0, deckHeight + 2, -1};
    AttachTriggerBox(deck, {beam - 7, 4, length - 14});
    // Driving on up to the closed stern ramp closes the bow ramp behind the vehicle.
    SceneNode& obstacle = ferry.AddChild("Hambatan");
    obstacle.tag = "Hambatan";
    obstacle.position = {0, deckHeight + 1.5, -length / 2 + 2.5};
    AttachTriggerBox(obstacle, {9, 3, 2});
    SceneNode& stern = ferry.AddChild("PintuBelakang");
    stern.position = {0, hingeY, -length / 2};
    AttachMesh(stern, folder + "pintu_kapal.lmesh", ramp);
    AttachMeshCollider(stern, ramp, "Hard");
    stern.AddComponent("Animator") = RampAnimator({0, hingeY, -length / 2}, -1.0);

    // The crossing: started by the trip controller, released by KapalWalk at the far quay.
    const std::string path = "Kota/" + district.name + "/";
    nlohmann::json& mover = ferry.AddComponent("WaypointMover");
    mover["waypointsHolder"] = {{"ref", path + "RuteKapal"}, {"component", "WaypointsHolder"}};
    mover["followingType"] = 5;  // stern first: the vehicle drives off forwards
    mover["movementSpeed"] = 7.0;
    mover["waypointActivationDistance"] = 0.5;
    mover["enabled"] = false;
    nlohmann::json& walk = ferry.AddComponent("KapalWalk");
    walk["pintuDepan"] = {{"ref", path + "Kapal/Pintu"}, {"component", "Animator"}};
    walk["pintuBelakang"] = {{"ref", path + "Kapal/PintuBelakang"}, {"component", "Animator"}};
    AddFerryRoute(centre, seaward, crossing, district);
    AddFarQuay(centre + seaward * (crossing + length / 2 + 0.5), seaward, deckHeight, folder, district, out);
}

void AddRailCrossings(const Terrain& terrain, const std::vector<worldmap::RailCrossing>& crossings, int chunk,
                      TerrainScene& out) {
    const std::string folder = "terrain/" + out.scene.name + "/";
    // Along the rail, each side of the road: a whole train beyond the road when it opens.
    constexpr double kVolumeDistance = 120.0;
    SceneNode root;
    root.name = "PerlintasanKA";
    SceneNode trains;
    trains.name = "Kereta";
    Mesh barrierLeft, barrierRight;  // arm swinging across the road to the left or right
    for (auto [mesh, sign] : {std::pair{&barrierLeft, -1.f}, std::pair{&barrierRight, 1.f}}) {
        mesh->AddYawedBox("Steel", "Steel", {0, 0, 0}, {0.25f, 1.2f, 0.25f}, 0, {1, 1});
        mesh->AddYawedBox("PalangKA", "PalangKA", {sign * 3.6f, 1.0f, 0}, {7.0f, 0.12f, 0.12f}, 0, {1, 1});
    }
    Mesh track;
    int k = 0;
    for (const worldmap::RailCrossing& c : crossings) {
        if (c.chunk != chunk) continue;
        const worldmap::Polyline& line = terrain.network().roads()[c.road].line;
        const double y = terrain.RoadHeight(c.road, c.roadAt);
        const Point2 along = line.DirectionAt(c.roadAt);
        const Point2 right = RightOf(along);
        SceneNode& group = root.AddChild("Perlintasan" + std::to_string(k++));
        group.position = {c.position.x, y, c.position.z};
        auto local = [&](Point2 q) { return std::array<double, 3>{q.x - c.position.x, 2.0, q.z - c.position.z}; };
        SceneNode& close = group.AddChild("TandaTutup");
        close.tag = "KAclose";
        close.position = local(c.position - c.railDirection * kVolumeDistance);
        AttachTriggerBox(close, {8, 5, 8});
        const double heading = worldmap::HeadingDegrees(along);
        for (int side = 0; side < 2; ++side) {
            // One barrier each side of the rail, on the left of the traffic it stops.
            const double s = side == 0 ? -1.0 : 1.0;
            const Point2 post = c.position + along * (s * 9.0) + right * (s * (Terrain::kRoadHalfWidth + 1.5));
            SceneNode& barrier = group.AddChild(side == 0 ? "Palang1" : "Palang2");
            barrier.position = {post.x - c.position.x, 0, post.z - c.position.z};
            barrier.euler = {0, heading, 0};
            const std::string mesh = side == 0 ? "palang_kiri.lmesh" : "palang_kanan.lmesh";
            AttachMesh(barrier, folder + mesh, side == 0 ? barrierRight : barrierLeft);
            nlohmann::json& animator = barrier.AddComponent("Animator");
            const double armSign = side == 0 ? 1.0 : -1.0;  // side 0's arm reaches to +x
            animator["states"] = {BarrierState("KAclose", heading, armSign, false),
                                  BarrierState("KAopen", heading, armSign, true)};
            animator["defaultState"] = "KAopen";  // the road is open until a train comes
            if (side == 0) {
                nlohmann::json& bell = barrier.AddComponent("AudioSource");
                bell["clip"] = ClipAsset("rail_bell.wav");
                bell["loop"] = true;
                bell["playOnAwake"] = false;
                bell["spatialBlend"] = 1.0;
                bell["maxDistance"] = 250.0;
            }
        }
        SceneNode& sensor = group.AddChild("Sensor");
        sensor.active = false;
        sensor.position = {0, 1.5, 0};
        sensor.euler = {0, heading, 0};
        AttachTriggerBox(sensor, {2 * Terrain::kRoadHalfWidth, 3, 12});
        // While the barriers are down, traffic from either side stops before its barrier.
        nlohmann::json& stop = sensor.AddComponent("TrafficStop");
        stop["halfWidth"] = Terrain::kRoadHalfWidth;
        stop["bothWays"] = true;
        stop["setBack"] = 11.0;
        SceneNode& open = group.AddChild("TandaBuka");
        open.tag = "KAopen";
        open.position = local(c.position + c.railDirection * kVolumeDistance);
        AttachTriggerBox(open, {8, 5, 8});
        // The track either side: sleepers and two rails, flush with the road where it crosses,
        // as far as the line runs clear of the sea and of other roads.
        const Point2 side = RightOf(c.railDirection);
        const auto yaw = static_cast<float>(worldmap::HeadingDegrees(c.railDirection));
        const double back = LineReach(terrain, c, -1.0), ahead = LineReach(terrain, c, 1.0);
        std::vector<std::array<double, 3>> rail;
        for (double d = -back; d <= ahead; d += 1.2) {
            const Point2 q = c.position + c.railDirection * d;
            const bool onRoad = terrain.NearestRoad(q, Terrain::kRoadHalfWidth + 1.0).road >= 0;
            const double base = onRoad ? terrain.RoadHeight(c.road, c.roadAt) - 0.1 : terrain.Height(q);
            track.AddYawedBox("Bantalan", "Bantalan", F3(q.x, base, q.z), {2.6f, 0.16f, 0.25f}, yaw, {1, 1});
            for (double r : {-0.72, 0.72}) {
                const Point2 g = q + side * r;
                track.AddYawedBox("Steel", "Steel", F3(g.x, base + 0.16, g.z), {0.08f, 0.14f, 1.2f}, yaw, {1, 1});
            }
            rail.push_back({q.x, base + 0.3, q.z});
        }
        AddTrain(trains, "Kereta" + std::to_string(k - 1), rail, folder, out.meshes);
    }
    if (k == 0) return;
    out.meshes.push_back({folder + "palang_kiri.lmesh", barrierRight});
    out.meshes.push_back({folder + "palang_kanan.lmesh", barrierLeft});
    SceneNode rails;
    rails.name = "Rel";
    AttachMesh(rails, folder + "rel.lmesh", track);
    out.meshes.push_back({folder + "rel.lmesh", std::move(track)});
    out.scene.roots.push_back(std::move(root));
    out.scene.roots.push_back(std::move(rails));
    out.scene.roots.push_back(std::move(trains));
}

void AddJunctionLights(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const worldmap::RoadNetwork& network = terrain.network();
    const worldmap::WorldMap& map = network.map();
    const std::string folder = "terrain/" + out.scene.name + "/";
    Mesh pole;
    pole.AddYawedBox("Steel", "Steel", {0, 0, 0}, {0.2f, 4.5f, 0.2f}, 0, {1, 1});
    pole.AddYawedBox("Steel", "Steel", {0, 4.5f, 0}, {0.5f, 1.2f, 0.4f}, 0, {1, 1});
    Mesh red, green;
    red.AddYawedBox("LampuMerah", "LampuMerah", {0, 5.2f, -0.21f}, {0.3f, 0.3f, 0.02f}, 0, {1, 1});
    green.AddYawedBox("LampuHijau", "LampuHijau", {0, 4.6f, -0.21f}, {0.3f, 0.3f, 0.02f}, 0, {1, 1});
    SceneNode root;
    root.name = "Perempatan";
    int junctions = 0;
    for (size_t p = 0; p < map.places.size(); ++p) {
        std::vector<std::pair<int, bool>> arms;  // road, leaves from its start
        for (size_t r = 0; r < network.roads().size(); ++r) {
            const worldmap::Road& road = network.roads()[r];
            if (road.from == static_cast<int>(p)) arms.push_back({static_cast<int>(r), true});
            if (road.to == static_cast<int>(p)) arms.push_back({static_cast<int>(r), false});
        }
        if (arms.size() < 3 || layout.ChunkAt(map.places[p].position) != chunk) continue;
        const Point2 centre = map.places[p].position;
        SceneNode& junction = root.AddChild("Perempatan" + std::to_string(junctions++));
        junction.position = {centre.x, terrain.Height(centre), centre.z};
        nlohmann::json fields = nlohmann::json::object();
        for (size_t a = 0; a < 4; ++a) {
            // The lights want four approaches; at a three-way junction the fourth post stands
            // switched off, which tells the lights to skip its turn.
            const double heading = a < arms.size()
                                       ? [&] {
                                             const worldmap::Polyline& line = network.roads()[arms[a].first].line;
                                             const Point2 out = arms[a].second ? line.DirectionAt(12) : line.DirectionAt(line.length() - 12) * -1.0;
                                             return worldmap::HeadingDegrees(out);
                                         }()
                                       : 0.0;
            const double rad = heading * 3.14159265358979 / 180.0;
            const Point2 dir{std::sin(rad), std::cos(rad)};
            const Point2 at = dir * 16.0 - RightOf(dir) * (Terrain::kRoadHalfWidth + 1.0);
            const std::string n = std::to_string(a + 1);
            // The lights switch their lamp, red and green glass on and off, so all three are
            // siblings on the post: switching one never hides the post or the others.
            SceneNode& post = junction.AddChild("Tiang" + n);
            post.active = a < arms.size();
            post.position = {at.x, 0, at.z};
            post.euler = {0, heading + 180.0, 0};  // faces the traffic coming in
            AttachMesh(post, folder + "tiang_lampu.lmesh", pole);
            SceneNode& lamp = post.AddChild("Lampu" + n);
            lamp.position = {0, 5.2, -0.6};
            nlohmann::json& glow = lamp.AddComponent("Light");
            glow["color"] = {1.0, 0.15, 0.1, 1.0};
            glow["range"] = 8;
            // While the lamp is lit (red), traffic coming in stops level with the post. The
            // post stands right of the incoming traffic, which keeps to the far (left) lane.
            nlohmann::json& stop = lamp.AddComponent("TrafficStop");
            stop["laneOffset"] = -(Terrain::kRoadHalfWidth + 1.0 + Terrain::kLaneWidth / 2);
            stop["halfWidth"] = Terrain::kLaneWidth / 2 + 0.5;
            AttachMesh(post.AddChild("Merah" + n), folder + "lampu_merah.lmesh", red);
            AttachMesh(post.AddChild("Hijau" + n), folder + "lampu_hijau.lmesh", green);
            const std::string path = "Perempatan/" + junction.name + "/Tiang" + n;
            fields["Lampu" + n] = ObjectRef(path + "/Lampu" + n);
            fields["Merah" + n] = ObjectRef(path + "/Merah" + n);
            fields["Hijau" + n] = ObjectRef(path + "/Hijau" + n);
        }
        junction.components.push_back({"Perempatan", std::move(fields)});
    }
    if (junctions == 0) return;
    out.meshes.push_back({folder + "tiang_lampu.lmesh", pole});
    out.meshes.push_back({folder + "lampu_merah.lmesh", red});
    out.meshes.push_back({folder + "lampu_hijau.lmesh", green});
    out.scene.roots.push_back(std::move(root));
}

}  // namespace lintas::content
