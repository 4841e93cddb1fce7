// Placing the flags, town halls, place sounds, labels, coins and terminal signs.
#include "content/ambient_layout.h"

#include <algorithm>
#include <cmath>

#include "content/city_anchor.h"
#include "content/flag_model.h"
#include "content/sky_synth.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::Point2;
using worldmap::Terrain;

// The container, the exported meshes and FlagFrames share this count. Cloths refer to frames by
// path, so a frame that is named but not exported would have no mesh.
constexpr int kFlagFrames = 12;
constexpr double kPoleHeight = 6.0;
constexpr double kHallPoleHeight = 9.0;
constexpr double kWindHeading = 70.0;  // the sea breeze, degrees about y
constexpr double kFlagSpacing = 40.0;  // along a city's roads
// Flags stand 1.8 beyond the road's edge. AddRoadFlags also searches this far for other roads, so
// changing it moves that test as well.
constexpr double kFlagOffset = Terrain::kRoadHalfWidth + 1.8;
constexpr double kClearOfStops = 14.0;
constexpr const char* kShared = "terrain/umum/";
// The cloths refer to the frame container by this name, and the container's root carries it. The
// two must stay equal.
constexpr const char* kFrameRoot = "BenderaFrame";

// Frame 0 becomes terrain/umum/bendera_0.lmesh. Scene nodes and the mesh export both build their
// paths here, which keeps them in step.
std::string FramePath(int f) { return std::string(kShared) + "bendera_" + std::to_string(f) + ".lmesh"; }
std::string HallPath(bool city) { return std::string(kShared) + (city ? "balai_kota.lmesh" : "balai_desa.lmesh"); }
const std::string kCoinPath = std::string(kShared) + "koin.lmesh";

nlohmann::json Materials(std::initializer_list<const char*> names) {
    nlohmann::json list = nlohmann::json::array();
    for (const char* n : names) list.push_back(MaterialAsset(n));
    return list;
}

void ShowMesh(SceneNode& node, const std::string& path, std::initializer_list<const char*> materials) {
    node.AddComponent("MeshFilter")["sharedMesh"] = path;
    node.AddComponent("MeshRenderer")["sharedMaterials"] = Materials(materials);
}

// The mesh, the collider, the clearance tests and the reserved ground take their measures from
// these two functions, so a change of size reaches them together.
double HallWidth(bool city) { return city ? 30.0 : 20.0; }
double HallDepth(bool city) { return city ? 18.0 : 14.0; }

// A long vehicle swings this far past a road's edge turning through a junction.
constexpr double kHallClearance = 12.0;

// True when the whole footprint of a hall at `centre` facing along `dir` keeps clear of
// every road's swing room: its corners and edges, sampled every few metres.
bool HallClearOfRoads(const Terrain& terrain, Point2 centre, Point2 dir, bool city) {
    // HallSpot sets the near wall exactly kHallClearance from the road's edge. The half metre of
    // slack keeps the hall's own road from being found here, which would turn down a spot that
    // just fits.
    const double room = Terrain::kRoadHalfWidth + kHallClearance - 0.5;
    const Point2 across = RightOf(dir);
    const double w = HallWidth(city) / 2, d = HallDepth(city) / 2;
    // Seven samples along and three across make 21 points. For a city the half width is 15, so the
    // samples are 5 apart. The 1e-6 keeps the last one at +w when rounding pushes the sum slightly
    // over.
    for (double u = -w; u <= w + 1e-6; u += w / 3) {
        for (double v : {-d, 0.0, d}) {
            const Terrain::RoadHit near = terrain.NearestRoad(centre + dir * u + across * v, room);
            if (near.road >= 0) return false;
        }
    }
    return true;
}

// The town hall's spot: across the road from the stop, facing the road, far enough back
// that long vehicles turning through the junction swing clear of it, and out of the water.
// Its centre and the road direction.
std::optional<std::pair<Point2, Point2>> HallSpot(const Terrain& terrain, int place) {
    const worldmap::Place& p = terrain.network().map().places[static_cast<size_t>(place)];
    // A place with no road within 50 gets no hall.
    const Terrain::RoadHit hit = terrain.NearestRoad(p.position, 50.0);
    if (hit.road < 0) return std::nullopt;
    const worldmap::Polyline& line = terrain.network().roads()[static_cast<size_t>(hit.road)].line;
    const double back = Terrain::kRoadHalfWidth + kHallClearance + HallDepth(p.isCity) / 2;
    for (double along : {-70.0, 150.0, -150.0, 220.0, -220.0}) {
        // Near a road's end the clamp can bring several offsets to the same point: on a road 100
        // long with the place at 0, -70 and -150 both give 0. The repeats cost time but do no
        // harm.
        const double s = std::clamp(hit.at + along, 0.0, line.length());
        for (double side : {1.0, -1.0}) {
            // Turning the direction round also swaps the side, so RightOf(dir) leads away from the
            // road in both cases. AddTownHall relies on this to face the hall and to place its
            // flag.
            const Point2 dir = line.DirectionAt(s) * side;
            const Point2 centre = line.PointAt(s) + RightOf(dir) * back;
            if (!HallClearOfRoads(terrain, centre, dir, p.isCity)) continue;
            if (terrain.NaturalHeight(centre) < 1.5) continue;
            // Half the diagonal covers the hall at any heading: for a city, hypot(30, 18) / 2 is
            // about 17.5.
            const double reach = std::hypot(HallWidth(p.isCity), HallDepth(p.isCity)) / 2;
            if (p.isCity && InAnchorTurningRoom(CityAnchorOf(terrain, place), centre, reach)) continue;
            return std::pair{centre, dir};
        }
    }
    return std::nullopt;
}

// The flags of a scene: their cloths, and their poles in one mesh.
struct Flags {
    SceneNode root;
    Mesh poles;

    // `at` and `ground` are world coordinates, for the poles become one mesh on a root at the
    // origin. Adding a cloth draws from rng, so an extra flag changes the angles of those that
    // follow.
    void Add(Point2 at, double ground, double height, worldmap::Rng& rng) {
        AddFlagPole(poles, {static_cast<float>(at.x), static_cast<float>(ground), static_cast<float>(at.z)}, height);
        AddFlagCloth(root, at, ground + height, rng);
    }
};

}  // namespace

// The cloth blows downwind.
void AddFlagCloth(SceneNode& root, Point2 at, double top, worldmap::Rng& rng) {
    // The number is the count of children before this one is added, so names run from "Kain0" and
    // stay distinct as long as the root holds nothing but cloths.
    SceneNode& cloth = root.AddChild("Kain" + std::to_string(root.children.size()));
    cloth.position = {at.x, top - 0.05, at.z};
    // The wind's 70 degrees less 90 gives -20, and the random part spreads the cloths between -35
    // and -5. The 90 is taken off because the mesh flies along +x, not along its forward axis.
    cloth.euler = {0, kWindHeading + rng.Range(-15.0, 15.0) - 90.0, 0};  // the fly along +x
    ShowMesh(cloth, FramePath(0), {"BenderaPutih", "BenderaMerah"});
    nlohmann::json& flag = cloth.AddComponent("FlagAnimatedMesh");
    // This is a reference by name, so a scene that holds a cloth needs the frame container too.
    // AddAmbientScenery adds both together.
    flag["meshContainerFBX"] = ObjectRef(kFrameRoot);
    flag["playSpeed"] = 12.0;
    flag["playSpeedRandom"] = 2.5;
    flag["randomSpeedLoop"] = true;
}

// The frames have a MeshFilter but no MeshRenderer, so the container only holds the meshes and
// shows nothing itself.
SceneNode FlagFrameContainer() {
    SceneNode root;
    root.name = kFrameRoot;
    for (int f = 0; f < kFlagFrames; ++f) {
        SceneNode& frame = root.AddChild("Frame" + std::to_string(f));
        frame.AddComponent("MeshFilter")["sharedMesh"] = FramePath(f);
    }
    return root;
}

namespace {

// The stops come from the scene already built, not from the map, so the "Halte" root must be
// filled before the scenery is added. Group positions are used as world positions, which holds
// while that root is at the origin. Without such a root the list is empty and no flag is turned
// away for a stop.
std::vector<Point2> StopPositions(const TerrainScene& out) {
    std::vector<Point2> stops;
    for (const SceneNode& root : out.scene.roots) {
        if (root.name != "Halte") continue;
        for (const SceneNode& group : root.children) stops.push_back({group.position[0], group.position[2]});
    }
    return stops;
}

// The result points into the list of roots, and adding a root may move them. AddAmbientScenery
// therefore appends its own roots only after the last use of such a pointer.
SceneNode* FindRoot(TerrainScene& out, const std::string& name) {
    for (SceneNode& root : out.scene.roots)
        if (root.name == name) return &root;
    return nullptr;
}

void AddTownHall(const Terrain& terrain, int place, SceneNode& district, Flags& flags, worldmap::Rng& rng) {
    const worldmap::Place& p = terrain.network().map().places[static_cast<size_t>(place)];
    const auto spot = HallSpot(terrain, place);
    if (!spot) return;
    const auto [centre, dir] = *spot;
    const Point2 out = RightOf(dir);  // away from the road
    const double ground = terrain.Height(centre);
    SceneNode& hall = district.AddChild("BalaiKota");
    // x and z are relative to the place, but the height is absolute: a hall at x = 130 for a place
    // at x = 100 gets 30. This needs the district node to stand at the place with height 0.
    hall.position = {centre.x - p.position.x, ground, centre.z - p.position.z};
    hall.euler = {0, worldmap::HeadingDegrees(out), 0};
    ShowMesh(hall, HallPath(p.isCity), {"DindingPutih", "Roof", "Concrete"});
    nlohmann::json& solid = hall.AddComponent("BoxCollider");
    solid["size"] = Vec({HallWidth(p.isCity), 10.0, HallDepth(p.isCity)});
    // A box 10 high centred at 4.5 reaches from -0.5 to 9.5, so its foot is half a metre in the
    // ground.
    solid["center"] = Vec({0.0, 4.5, 0.0});
    // The pole is 4 in front of the wall on the road side: for a city, 9 + 4 = 13 from the hall's
    // centre and 8 from the road's edge. Its height is read at its own foot, as the ground may
    // slope.
    const Point2 front = centre - out * (HallDepth(p.isCity) / 2 + 4.0);
    flags.Add(front, terrain.Height(front), kHallPoleHeight, rng);
}

void AddTerminal(const Terrain& terrain, int place, SceneNode& district, Flags& flags, worldmap::Rng& rng) {
    const worldmap::Place& p = terrain.network().map().places[static_cast<size_t>(place)];
    const auto spot = TerminalSpot(terrain, place);
    if (!spot) return;
    // The terminal lies to the left of the road's direction, so going right from it leads towards
    // the road.
    const Point2 right = RightOf(spot->along);
    for (double k : {-12.0, 0.0, 12.0}) {
        // The spot is half a road width plus 16 from the centre line, and this goes back half a
        // width plus 3. The three flags thus stand 13 from the centre line, 12 apart.
        const Point2 at = spot->position + right * (Terrain::kRoadHalfWidth + 16.0 - 13.0) + spot->along * k;
        flags.Add(at, spot->y, kPoleHeight, rng);
    }
    // The sign over the shelter's road side lights up and goes dark with "Jump".
    SceneNode& sign = district.AddChild("Terminal " + p.name);
    const Point2 at = spot->position + right * 8.0;
    sign.position = {at.x - p.position.x, spot->y + 6.6, at.z - p.position.z};
    // The sign's forward axis points away from the road, so the text at z = -0.25 below is on the
    // side that traffic sees.
    sign.euler = {0, worldmap::HeadingDegrees(right * -1.0), 0};
    ShowMesh(sign, std::string(kShared) + "papan.lmesh", {"PapanTerminal"});
    nlohmann::json& test = sign.AddComponent("Shadertest");
    test["shader1"] = "Standard";
    test["shader2"] = "Unlit";
    SceneNode& text = sign.AddChild("Tulisan");
    text.position = {0, 0, -0.25};
    nlohmann::json& mesh = text.AddComponent("TextMesh");
    mesh["size"] = 1.0;
    mesh["material"] = MaterialAsset("Tulisan");
    text.AddComponent("tulisan");
}

// Rows of flags along every road out of the place, both sides, clear of its junction, its
// stops and its terminal.
void AddRoadFlags(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, int place,
                  const std::vector<Point2>& stops, Flags& flags, worldmap::Rng& rng) {
    const worldmap::Place& p = terrain.network().map().places[static_cast<size_t>(place)];
    const double reach = p.isCity ? 440.0 : 150.0;
    const std::optional<RoadSpot> terminal = TerminalSpot(terrain, place);
    const auto& roads = terrain.network().roads();
    for (size_t r = 0; r < roads.size(); ++r) {
        const worldmap::Road& road = roads[r];
        if (road.from != place && road.to != place) continue;
        // Stopping at half the road's length keeps the rows of the places at its two ends from
        // overlapping. A town's reach of 150 gives rows at 40, 80 and 120; on a road 200 long the
        // limit is 100 and only 40 and 80 remain.
        for (double d = 40.0; d <= std::min(reach, road.line.length() / 2); d += kFlagSpacing) {
            // Distances are counted from this place's end, whichever way the road was drawn.
            const double s = road.from == place ? d : road.line.length() - d;
            if (terrain.OnBridge(static_cast<int>(r), s)) continue;
            const Point2 dir = road.line.DirectionAt(s);
            for (double side : {-1.0, 1.0}) {
                const Point2 at = road.line.PointAt(s) + RightOf(dir) * (side * kFlagOffset);
                // A point lies in one chunk only, so a row that crosses a border is never placed
                // twice.
                if (layout.ChunkAt(at) != chunk) continue;
                bool clear = !terminal || Distance(at, terminal->position) > 30.0;
                for (Point2 stop : stops) clear &= Distance(at, stop) > kClearOfStops;
                // The flag's own road is itself about kFlagOffset away and may be found here. The
                // 1.0 of slack lets it pass, while a road closer than its half width plus 0.8
                // rules the flag out.
                const Terrain::RoadHit near = terrain.NearestRoad(at, kFlagOffset);
                clear &= near.road < 0 || near.distance > kFlagOffset - 1.0;  // not on a side road
                // The foot is set at the road's height, not the terrain's, so a row keeps level
                // with the road beside it.
                if (clear) flags.Add(at, terrain.RoadHeight(static_cast<int>(r), s), kPoleHeight, rng);
            }
        }
    }
}

// The place's sound volume: the district's ground, as far as its buildings reach.
void AddPlaceSound(const Terrain& terrain, const worldmap::Place& p, SceneNode& district) {
    SceneNode& volume = district.AddChild("Suasana");
    const double half = p.isCity ? 520.0 : 190.0;
    // For a city this is a box 1040 square and 160 high, reaching 80 above and below the ground at
    // the place's centre, so hilly ground stays inside.
    AttachTriggerBox(volume, {2 * half, 160.0, 2 * half}, {0.0, terrain.Height(p.position), 0.0});
    nlohmann::json& audio = volume.AddComponent("AudioSource");
    // The source neither starts nor repeats by itself; playing is left to SuaraKota. With a
    // spatial blend of 0 the sound is equally loud wherever the listener stands.
    audio["playOnAwake"] = false;
    audio["loop"] = false;
    audio["spatialBlend"] = 0.0;
    audio["volume"] = 0.8;
    volume.AddComponent("SuaraKota")["sound"] = ClipAsset(p.isCity ? "city_ambience.wav" : "town_ambience.wav");
}

// Each stop's name over its post, and a coin over every passenger stop's marker (it sinks
// with the marker once the stop is served).
void AddStopSigns(SceneNode& stops) {
    for (SceneNode& group : stops.children) {
        SceneNode& label = group.AddChild("Label");
        label.position = {2.6, 3.7, 2.6};
        nlohmann::json& text = label.AddComponent("TextMesh");
        text["size"] = 0.5;
        text["billboard"] = true;
        text["material"] = MaterialAsset("Tulisan");
        label.AddComponent("tulisan");
        // The marker has to be the group's first child. It is taken after the label is added, so
        // the reference stays good if adding moves the children, and a group that came empty
        // yields its label, whose tag fails the test below.
        SceneNode& marker = group.children.front();
        if (marker.tag != "Penumpang") continue;
        SceneNode& coin = marker.AddChild("Koin");
        coin.position = {0, 3.2, 0};
        ShowMesh(coin, kCoinPath, {"Emas", "EmasTua"});
        coin.AddComponent("coinRotate");
    }
}

}  // namespace

// The first road in the network's order that touches the place is chosen, and the spot is 160
// along it from the place. The result depends on the terrain and the place alone, so AddTerminal
// and AddRoadFlags agree on it.
std::optional<RoadSpot> TerminalSpot(const Terrain& terrain, int place) {
    const auto& roads = terrain.network().roads();
    for (const worldmap::Road& road : roads) {
        if (road.from != place && road.to != place) continue;
        const double s = road.from == place ? 160.0 : road.line.length() - 160.0;
        const Point2 dir = road.line.DirectionAt(s);
        // RoadHeight wants the road's index, which is worked out from its address. The loop must
        // therefore go over the roads by reference; a copy would give a meaningless index.
        const auto index = static_cast<int>(&road - roads.data());
        return RoadSpot{road.line.PointAt(s) - RightOf(dir) * (Terrain::kRoadHalfWidth + 16.0), dir,
                        terrain.RoadHeight(index, s)};
    }
    return std::nullopt;
}

std::vector<std::pair<Point2, double>> ReservedGround(const Terrain& terrain, int place) {
    std::vector<std::pair<Point2, double>> reserved;
    const bool city = terrain.network().map().places[static_cast<size_t>(place)].isCity;
    // HallSpot gives the same answer here as in AddTownHall, so the reserved circle lies where the
    // hall will stand. The extra 10 of depth makes room for the flag: a city's radius is about
    // 20.5 and its pole stands 13 from the centre.
    if (const auto spot = HallSpot(terrain, place))
        reserved.push_back({spot->first, std::hypot(HallWidth(city), HallDepth(city) + 10.0) / 2});
    return reserved;
}

void MakePlaceLabel(SceneNode& label, bool city) {
    nlohmann::json& text = label.AddComponent("TextMesh");
    text["size"] = city ? 9.0 : 4.0;
    text["billboard"] = true;
    text["material"] = MaterialAsset("Tulisan");
    label.AddComponent("tulisan");
}

void AddSkyChoice(SceneNode& sky, int chunk) {
    nlohmann::json& script = sky.AddComponent("SkyBoxScript");
    const char* slots[] = {"skyOne", "skyTwo", "skyThree", "skyFour", "skyFive", "skySix", "skySeven"};
    // Slot i takes name i, so SkyMaterialNames must give at least seven names, in the order of the
    // slots.
    for (size_t i = 0; i < 7; ++i) script[slots[i]] = MaterialAsset(SkyMaterialNames()[i]);
    // Mostly the tropical day; some chunks clear, some cloudier, some hazy.
    constexpr int kChoices[] = {2, 1, 3, 2, 4, 7};
    // Chunk 7 gives 7 % 6 = 1 and so sky 1. The chunk must not be negative, or the remainder would
    // index before the table.
    script["skyIndex"] = kChoices[chunk % 6];
}

void AddAmbientScenery(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const worldmap::WorldMap& map = terrain.network().map();
    const std::vector<Point2> stops = StopPositions(out);
    Flags flags;
    flags.root.name = "Bendera";
    // The seed comes from the chunk alone, so building a chunk again gives the same flags. One
    // generator serves the whole chunk, so the order of the calls below is part of the result.
    worldmap::Rng rng(9100 + static_cast<uint64_t>(chunk));
    if (SceneNode* kota = FindRoot(out, "Kota")) {
        for (SceneNode& district : kota->children) {
            const int place = map.FindPlace(district.name);
            // A district whose name is not on the map is left as it is.
            if (place < 0) continue;
            const worldmap::Place& p = map.places[static_cast<size_t>(place)];
            AddPlaceSound(terrain, p, district);
            AddTownHall(terrain, place, district, flags, rng);
            if (p.isCity) AddTerminal(terrain, place, district, flags, rng);
            AddRoadFlags(terrain, layout, chunk, place, stops, flags, rng);
        }
    }
    if (SceneNode* halte = FindRoot(out, "Halte")) AddStopSigns(*halte);
    // Without flags the scene gets neither the frame container nor an empty pole mesh.
    if (flags.root.children.empty()) return;
    const std::string poles = "terrain/" + out.scene.name + "/tiang_bendera.lmesh";
    AttachMesh(flags.root, poles, flags.poles);  // in world space, on the root at the origin
    // The poles are moved away here, so AttachMesh has to read them first. The node and the
    // exported mesh use the same path, which is how the scene finds the mesh.
    out.meshes.push_back({poles, std::move(flags.poles)});
    out.scene.roots.push_back(FlagFrameContainer());
    out.scene.roots.push_back(std::move(flags.root));
}

// These meshes lie under the shared folder and depend on no chunk, so one export serves the scenes
// that refer to them.
std::vector<NamedMesh> AmbientSharedMeshes() {
    std::vector<NamedMesh> meshes;
    std::vector<Mesh> frames = FlagFrames(kFlagFrames);
    // Mesh f goes to path f, the same numbering as the children of FlagFrameContainer, so the
    // cloth passes through its frames in order.
    for (int f = 0; f < kFlagFrames; ++f) meshes.push_back({FramePath(f), std::move(frames[static_cast<size_t>(f)])});
    meshes.push_back({kCoinPath, CoinMesh()});
    meshes.push_back({HallPath(true), TownHallMesh(HallWidth(true), HallDepth(true))});
    meshes.push_back({HallPath(false), TownHallMesh(HallWidth(false), HallDepth(false))});
    Mesh board;
    board.AddBox("PapanTerminal", {0, 0, 0}, {12.f, 1.8f, 0.3f});
    meshes.push_back({std::string(kShared) + "papan.lmesh", std::move(board)});
    return meshes;
}

// Nodes name these materials as plain text, so renaming a key here means changing the names given
// to ShowMesh and MaterialAsset too. The lettering is unlit, so it stays readable in the dark.
nlohmann::json AmbientMaterials() {
    auto standard = [](std::array<double, 4> colour) {
        return nlohmann::json{{"shader", "Standard"}, {"colors", {{"_Color", colour}}}};
    };
    nlohmann::json lib = {
        {"BenderaMerah", standard({0.82, 0.05, 0.08, 1})},
        {"BenderaPutih", standard({0.96, 0.96, 0.95, 1})},
        {"TiangBendera", standard({0.88, 0.88, 0.86, 1})},
        {"Emas", standard({0.98, 0.76, 0.22, 1})},
        {"EmasTua", standard({0.82, 0.58, 0.12, 1})},
        {"DindingPutih", standard({0.94, 0.93, 0.88, 1})},
        {"PapanTerminal", standard({0.08, 0.3, 0.66, 1})},
        {"Tulisan", {{"shader", "Unlit"}, {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}}}},
    };
    // update overwrites equal keys, so a sky material with one of the names above would replace
    // it.
    lib.update(SkyMaterials());
    return lib;
}

}  // namespace lintas::content
