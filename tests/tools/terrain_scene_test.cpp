// Terrain scenes as the driving scene reads them: streaming groups, anchors, sea volumes,
// surfaces, towns; and generation that repeats byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include "content/ambient_layout.h"
#include "content/buildable_ground.h"
#include "content/building_styles.h"
#include "content/city_anchor.h"
#include "content/city_map.h"
#include "content/flag_model.h"
#include "content/landscape_zones.h"
#include "content/road_furniture.h"
#include "content/roadside_stalls.h"
#include "content/terrain_scene.h"
#include "content/vegetation.h"
#include "content_fixture.h"
#include "map_fixture.h"
#include "worldmap/relief.h"

namespace lintas::content {
namespace {

using fixture::CollectRefs;

using worldmap::testing::JavaMap;

// The world the tests share, with a cache of the scenes built so far. Members are initialised in
// the order they are declared and each is made from those above it, so network, layout, terrain
// and builder must keep this order.
struct Built {
    worldmap::RoadNetwork network{JavaMap()};
    worldmap::ChunkLayout layout{network};
    worldmap::Terrain terrain{network};
    TerrainSceneBuilder builder{terrain, layout};
    std::map<std::string, TerrainScene> scenes;

    // Builds a scene on the first request and returns the cached one afterwards. The reference
    // stays valid while other scenes are added, because a std::map does not move its elements;
    // tests rely on this when they keep pointers into a scene.
    const TerrainScene& Scene(const std::string& name) {
        auto it = scenes.find(name);
        if (it == scenes.end()) it = scenes.emplace(name, builder.Build(layout.FindChunk(name))).first;
        return it->second;
    }
};

// One world for the whole process, made on first use. The parameterised tests ask for the same few
// scenes again and again, and without this each of them would pay for building the terrain anew.
// It is not const because Scene() fills the cache.
Built& World() {
    static Built built;
    return built;
}

// Finds a top-level node by name, the first if several share it, or null if there is none. The
// pointer leads into the scene passed in, so it must not outlive that scene.
const SceneNode* Root(const TerrainScene& s, const std::string& name) {
    for (const SceneNode& r : s.scene.roots) {
        if (r.name == name) return &r;
    }
    return nullptr;
}

// Visits a node before its children, depth first. Positions are handed over as stored, relative to
// the parent; ForEachSolid below is the walk that adds them up.
void ForEach(const SceneNode& node, const std::function<void(const SceneNode&)>& fn) {
    fn(node);
    for (const SceneNode& c : node.children) ForEach(c, fn);
}

// The parameter is a scene name from the list at INSTANTIATE_TEST_SUITE_P; each TEST_P runs once
// for every name there.
class TerrainScenes : public ::testing::TestWithParam<std::string> {};

TEST_P(TerrainScenes, StreamingGroupsHoldTheTriggerThenThePlacementPoint) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* streaming = Root(scene, "Streaming");
    ASSERT_NE(streaming, nullptr);
    ASSERT_FALSE(streaming->children.empty());
    std::set<std::string> next;
    for (const SceneNode& group : streaming->children) {
        // The two children are told apart by their place alone: the trigger first, the placement
        // point second. Swapping them in the builder breaks the checks below.
        ASSERT_EQ(group.children.size(), 2u);
        const SceneNode& trigger = group.children[0];
        const SceneNode& place = group.children[1];
        EXPECT_EQ(trigger.tag, "SpawnPoint");
        const nlohmann::json* loader = trigger.FindComponent("SceneLoader");
        ASSERT_NE(loader, nullptr);
        const nlohmann::json* box = trigger.FindComponent("BoxCollider");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE((*box)["isTrigger"].get<bool>());
        const std::string target = (*loader)["nextScene"];
        // FindChunk gives a negative index for a name the layout does not know, so this catches a
        // trigger that leads to no scene.
        EXPECT_GE(World().layout.FindChunk(target), 0) << target;
        EXPECT_NE(target, GetParam());
        next.insert(target);
        // The placement point lies in the scene the trigger loads, in the middle of the left
        // lane, facing along it, just above the road.
        const worldmap::Point2 at{group.position[0] + place.position[0], group.position[2] + place.position[2]};
        EXPECT_EQ(World().layout.chunks()[World().layout.ChunkAt(at)].scene, target);
        const worldmap::Terrain::RoadHit road = World().terrain.NearestRoad(at, 10.0);
        ASSERT_GE(road.road, 0) << group.name;
        // A yaw of 0 faces +z and 90 degrees faces +x, since sine goes to x and cosine to z.
        const double heading = place.euler[1] * std::numbers::pi / 180.0;
        const worldmap::Point2 facing{std::sin(heading), std::cos(heading)};
        const worldmap::Polyline& line = World().network.roads()[road.road].line;
        // Left is taken from the way the vehicle faces, not from the way the road's line runs, so
        // the same check holds for both directions of travel.
        const worldmap::Point2 left = worldmap::RightOf(facing) * -1.0;
        // The projection on `left` is the sideways distance from the centre line. Half a lane
        // width is the middle of the left lane; a point in the oncoming lane would come out
        // negative.
        EXPECT_NEAR(worldmap::Dot(at - line.PointAt(road.at), left), worldmap::Terrain::kLaneWidth / 2, 0.1) << group.name;
        // The road's line may run with the vehicle or against it, hence the absolute value. Above
        // 0.99 the two are within about 8 degrees of one line.
        EXPECT_GT(std::abs(worldmap::Dot(line.DirectionAt(road.at), facing)), 0.99) << group.name;
        EXPECT_NEAR(group.position[1] + place.position[1], World().terrain.RoadHeight(road.road, road.at) + 0.6, 0.1)
            << group.name;
    }
    // Every neighbour reached by a road has its way back into this scene.
    for (const std::string& n : next) {
        // The way back is looked up in the layout's triggers, so the neighbour's scene does not
        // have to be built for it.
        bool back = false;
        for (const auto& t : World().layout.triggers()) {
            back |= World().layout.chunks()[t.chunk].scene == n && World().layout.chunks()[t.nextChunk].scene == GetParam();
        }
        EXPECT_TRUE(back) << n;
    }
}

// The lights keep four approaches; where only three roads meet, the fourth post stands
// switched off so that its turn is skipped.
TEST_P(TerrainScenes, JunctionLightsSwitchOffThePostOfAMissingFourthRoad) {
    const SceneNode* lights = Root(World().Scene(GetParam()), "Perempatan");
    if (!lights) return;  // no junction in this terrain
    const worldmap::WorldMap& map = World().network.map();
    // Junction nodes carry no road count, so it is found again from the map: each road end within
    // a centimetre of the junction on both axes adds one.
    for (const SceneNode& junction : lights->children) {
        int roads = 0;
        for (const worldmap::Road& road : World().network.roads())
            for (int end : {road.from, road.to})
                roads += std::abs(map.places[end].position.x - junction.position[0]) < 0.01 &&
                         std::abs(map.places[end].position.z - junction.position[2]) < 0.01;
        ASSERT_GE(roads, 3) << junction.name;
        ASSERT_EQ(junction.children.size(), 4u);
        // Roads fill the posts from the first on. With three roads posts 0, 1 and 2 are active and
        // post 3 is not; it still has to exist, as the count of four above demands.
        for (size_t a = 0; a < 4; ++a)
            EXPECT_EQ(junction.children[a].active, static_cast<int>(a) < roads) << junction.name << " post " << a + 1;
    }
}

TEST_P(TerrainScenes, AnchorsSeaVolumesAndSurfacesFollowTheSceneContract) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* teleport = Root(scene, "Teleport");
    const SceneNode* cinematic = Root(scene, "Cinematic");
    ASSERT_TRUE(teleport && cinematic);
    EXPECT_EQ(teleport->tag, "Teleport");
    EXPECT_EQ(cinematic->tag, "Cinematic");
    EXPECT_FALSE(teleport->children.empty());
    EXPECT_FALSE(cinematic->children.empty());
    // Mesh paths the scene may refer to: its own and, below, those of the shared models. A
    // MeshFilter naming anything else would have nothing to draw.
    std::set<std::string> meshes;
    for (const NamedMesh& m : scene.meshes) meshes.insert(m.path);
    // Shared by every scene.
    for (const auto& shared : {TreeMeshes(), MosqueMeshes(), RoadsideMeshes(), AmbientSharedMeshes()}) {
        for (const NamedMesh& m : shared) meshes.insert(m.path);
    }
    // Height grids by path, so that each TerrainCollider can be matched with the data it names.
    // The pointers lead into the scene's own list.
    std::map<std::string, const NamedHeightGrid*> grids;
    for (const NamedHeightGrid& g : scene.grids) grids[g.path] = &g;
    // Counts colliders by root name and surface type, with keys such as "Jalan:Hard".
    std::map<std::string, int> surfaces;
    int laut = 0;
    for (const SceneNode& root : scene.scene.roots) {
        ForEach(root, [&](const SceneNode& node) {
            if (node.tag == "Laut") {
                ++laut;
                EXPECT_LT(node.position[1], 0.0);
                EXPECT_TRUE(node.FindComponent("BoxCollider")->at("isTrigger").get<bool>());
            }
            for (const Component& c : node.components) {
                if (c.cls == "MeshFilter") {
                    EXPECT_TRUE(meshes.contains(c.fields["sharedMesh"])) << c.fields.dump();
                }
                if (c.cls == "MeshRenderer") {
                    EXPECT_FALSE(c.fields["sharedMaterials"].empty());
                }
                if (c.cls == "TerrainCollider") {
                    auto grid = grids.find(c.fields["terrainData"].get<std::string>());
                    // Inside the lambda a failed ASSERT returns from the lambda only: the rest of
                    // this node is skipped, but the walk goes on with the next node.
                    ASSERT_NE(grid, grids.end()) << c.fields.dump();
                    EXPECT_EQ(grid->second->heights.size(), size_t(grid->second->columns) * size_t(grid->second->rows));
                }
                if (c.cls == "MeshCollider" || c.cls == "TerrainCollider") {
                    surfaces[root.name + ":" + c.fields["sharedMaterial"]["surfaceType"].get<std::string>()]++;
                }
            }
        });
    }
    EXPECT_GT(surfaces["Jalan:Hard"], 0);
    EXPECT_GT(surfaces["Tanah:Soft"], 0);
    // Neither root may carry the other's surface. Looking up a key that was never counted adds it
    // with 0, so the sum is 0 when all is well.
    EXPECT_EQ(surfaces["Jalan:Soft"] + surfaces["Tanah:Hard"], 0);
    if (GetParam() == "Terrain2" || GetParam() == "Terrain16") {
        EXPECT_GT(laut, 0) << "coastal scene without sea";
    }
}

TEST_P(TerrainScenes, CitiesHaveBuildingsATerminalTheirNameLabelAndTheirSound) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* towns = Root(scene, "Kota");
    ASSERT_NE(towns, nullptr);
    int cities = 0;
    for (const SceneNode& district : towns->children) {
        const int place = JavaMap().FindPlace(district.name);
        ASSERT_GE(place, 0) << district.name;
        // The label hangs right under the district named for the place, and shows that name.
        const SceneNode* label = nullptr;
        // Runs through all the children and keeps the last one named Label; `label` stays null if
        // there is none.
        for (const SceneNode& c : district.children) label = c.name == "Label" ? &c : label;
        ASSERT_NE(label, nullptr) << district.name;
        EXPECT_NE(label->FindComponent("TextMesh"), nullptr) << district.name;
        EXPECT_NE(label->FindComponent("tulisan"), nullptr) << district.name;
        const SceneNode* sound = district.Find("Suasana");
        ASSERT_NE(sound, nullptr) << district.name;
        EXPECT_NE(sound->FindComponent("SuaraKota"), nullptr) << district.name;
        EXPECT_TRUE((*sound->FindComponent("BoxCollider"))["isTrigger"].get<bool>()) << district.name;
        // A smaller place needs its label and sound, checked above, but the terminal and the
        // number of buildings are asked of cities only.
        if (!JavaMap().places[place].isCity) continue;
        ++cities;
        EXPECT_NE(district.Find("Terminal"), nullptr) << district.name;
        int solids = 0;
        for (const SceneNode& c : district.children) solids += c.FindComponent("BoxCollider") != nullptr;
        EXPECT_GT(solids, 20) << district.name;
    }
    EXPECT_GE(cities, 1);
}

// Trees stand on the ground beside the road, never with a crown over it, and a scene grows
// palms, bananas and broad-leaved crowns alike.
TEST_P(TerrainScenes, TreesKeepTheirCrownsOffTheRoadAndStandOnTheGround) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* trees = Root(scene, "Pohon");
    ASSERT_NE(trees, nullptr);
    std::map<std::string, const TreeModel*> models;
    for (const TreeModel& m : TreeModels()) models[m.path] = &m;
    std::set<TreeKind> kinds;
    int planted = 0;
    for (const SceneNode& tree : trees->children) {
        const nlohmann::json* filter = tree.FindComponent("MeshFilter");
        if (!filter) continue;  // a trunk collider
        ++planted;
        // at() throws for a mesh that is not among the tree models, so a stray mesh under this
        // root fails the test instead of passing unseen.
        const TreeModel* model = models.at((*filter)["sharedMesh"].get<std::string>());
        kinds.insert(model->kind);
        const worldmap::Point2 p{tree.position[0], tree.position[2]};
        // The model's reach is for scale 1 and grows with the tree: a reach of 3 at scale 1.5
        // makes a crown of 4.5 m.
        const double crown = model->reach * tree.scale[0];
        const worldmap::Terrain::RoadHit road = World().terrain.NearestRoad(p, 100.0);
        // A negative road means none within the 100 m searched, so the crown cannot overhang one.
        if (road.road >= 0) {
            EXPECT_GT(road.distance, worldmap::Terrain::kRoadHalfWidth + crown) << tree.name << " overhangs the road";
        }
        // Trees are set 0.2 m into the ground, so that on a slope the lower side of the trunk does
        // not hang free.
        EXPECT_NEAR(tree.position[1], World().terrain.Height(p) - 0.2, 0.01) << tree.name;
        EXPECT_GT(tree.position[1], 0.5) << tree.name << " stands in the water";
    }
    EXPECT_GT(planted, 50);
    EXPECT_GE(kinds.size(), 3u);  // mangroves too, on the north shore
}

// The skyline: every volcano within sight of the scene and off its own tiles stands in its
// horizon ground as a cone whose summit is where the map puts the mountain.
TEST_P(TerrainScenes, VolcanoConesStandOnTheSkylineWhereTheMapHasThem) {
    const TerrainScene& scene = World().Scene(GetParam());
    std::vector<const Vertex*> horizon;
    for (const NamedMesh& m : scene.meshes) {
        // The path tells the horizon's meshes from the scene's other ones; only their vertices may
        // count as skyline.
        if (m.path.find("/cakrawala_") == std::string::npos) continue;
        for (const Vertex& v : m.mesh.vertices) horizon.push_back(&v);
    }
    ASSERT_FALSE(horizon.empty());
    const worldmap::Chunk& chunk = World().layout.chunks()[World().layout.FindChunk(GetParam())];
    const worldmap::Point2 middle = (chunk.boundsMin + chunk.boundsMax) * 0.5;
    const SceneNode* tiles = Root(scene, "Tanah");
    int seen = 0;
    for (const worldmap::Mountain& m : JavaMap().mountains) {
        if (Distance(m.position, middle) > 20000.0) continue;
        // A summit on the scene's own tiles is theirs to draw, in full detail.
        const int tile = World().layout.TileAt(m.position);
        // TileAt is negative off the tiles. A tile that exists but belongs to another scene is not
        // found under this scene's "Tanah", so its mountain still has to be on the skyline here.
        if (tile >= 0 && tiles->Find("Petak" + std::to_string(tile))) continue;
        ++seen;
        // The summit is taken as the highest horizon vertex inside the mountain's radius.
        const Vertex* summit = nullptr;
        for (const Vertex* v : horizon) {
            const worldmap::Point2 p{v->position[0], v->position[2]};
            if (Distance(p, m.position) > m.radius) continue;
            if (!summit || v->position[1] > summit->position[1]) summit = v;
        }
        ASSERT_NE(summit, nullptr) << m.name << " is missing from the skyline";
        // The ground's own summit, sampled finely over the same disc: the coarse cone keeps
        // its height (the square's corners would reach a neighbour's flank).
        double peak = 0.0;
        for (double dz = -m.radius; dz <= m.radius; dz += 24.0) {
            for (double dx = -m.radius; dx <= m.radius; dx += 24.0) {
                if (std::hypot(dx, dz) > m.radius) continue;
                peak = std::max(peak, World().terrain.Height(m.position + worldmap::Point2{dx, dz}));
            }
        }
        const worldmap::Point2 top{summit->position[0], summit->position[2]};
        // Horizon vertices are sparse and may miss the very top, so a fifth may be lost: a peak of
        // 1000 m needs a vertex above 800 m.
        EXPECT_GT(summit->position[1], 0.8 * peak) << m.name;
        // This holds the terrain itself to the map. Without it a mountain missing from both the
        // ground and the horizon would pass the comparison above.
        EXPECT_GT(peak, 0.7 * m.height) << m.name << " rises from the plain";
        // A crater's rim is its top; neighbouring cones merge (Merapi and Merbabu) and pull a
        // summit off-centre a little.
        if (!m.crater) {
            EXPECT_LT(Distance(top, m.position), 0.6 * m.radius) << m.name;
        }
    }
    EXPECT_GT(seen, 0);
}

// Every town has its mosque and its own way of building, and neither the mosques nor the
// warungs and billboards along the roads stand on a road.
TEST_P(TerrainScenes, MosquesStallsAndBillboardsStandBesideTheRoadsNotOnThem) {
    const TerrainScene& scene = World().Scene(GetParam());
    const worldmap::Terrain& terrain = World().terrain;
    // Treats the thing at `p` as a circle of radius `reach` and wants the whole circle off the
    // road. No road within 200 m counts as clear.
    auto clearOfRoads = [&](worldmap::Point2 p, double reach, const std::string& what) {
        const worldmap::Terrain::RoadHit road = terrain.NearestRoad(p, 200.0);
        if (road.road >= 0) {
            EXPECT_GT(road.distance, worldmap::Terrain::kRoadHalfWidth + reach) << what;
        }
    };
    std::map<std::string, const MosqueModel*> mosques;
    for (const MosqueModel& m : MosqueModels()) mosques[m.path] = &m;
    std::set<std::string> styles;
    for (const SceneNode& district : Root(scene, "Kota")->children) {
        const SceneNode* mosque = district.Find("Masjid");
        ASSERT_NE(mosque, nullptr) << district.name << " has no mosque";
        const MosqueModel* model = mosques.at((*mosque->FindComponent("MeshFilter"))["sharedMesh"].get<std::string>());
        const worldmap::Point2 at{district.position[0] + mosque->position[0], district.position[2] + mosque->position[2]};
        clearOfRoads(at, model->halfSize, district.name + "'s mosque");
        const int place = JavaMap().FindPlace(district.name);
        const TownStyle style = StyleOf(place, JavaMap().places[place].isCity);
        // Roof, both wall values and the mosque are joined into one string, so two towns count as
        // alike only if they agree in all four.
        styles.insert(style.roof + " " + std::to_string(style.walls[0]) + " " + std::to_string(style.walls[1]) + " " +
                      std::to_string(style.mosque));
    }
    // Only scenes with at least four towns must show two styles; with fewer, a repeat may be
    // chance.
    if (Root(scene, "Kota")->children.size() >= 4) {
        EXPECT_GE(styles.size(), 2u) << "every town built alike";
    }
    const SceneNode* roadside = Root(scene, "Tepi");
    if (!roadside) return;
    std::map<std::string, const RoadsideModel*> models;
    for (const RoadsideModel& m : RoadsideModels()) models[m.path] = &m;
    for (const SceneNode& stall : roadside->children) {
        // Half of the 8 m board is 4 m; the 4.5 m used for billboards leaves half a metre to
        // spare. Other stalls are measured by half their depth.
        const RoadsideModel* model = models.at((*stall.FindComponent("MeshFilter"))["sharedMesh"].get<std::string>());
        // A billboard's board is 8 m wide, turned a little towards the road.
        clearOfRoads({stall.position[0], stall.position[2]}, model->billboard ? 4.5 : model->halfDepth, stall.name);
        EXPECT_NEAR(stall.position[1], terrain.Height({stall.position[0], stall.position[2]}) - 0.05, 0.01) << stall.name;
    }
}

// A vehicle leaving its city the other way turns round at the anchor: nothing solid there.
void ForEachSolid(const SceneNode& node, worldmap::Point2 at, double yaw,
                  const std::function<void(worldmap::Point2, double)>& fn) {
    // Carries the world position and the summed yaw down the tree and calls `fn` for each solid
    // box. Only yaw is followed; pitch, roll and scale play no part.
    const double r = yaw * std::acos(-1.0) / 180.0;
    // Turns the node's offset by its parent's yaw before adding it. With the parent at 90 degrees
    // a child at (0, 1) lands at (1, 0): its +z has become +x.
    const worldmap::Point2 here = at + worldmap::Point2{node.position[0] * std::cos(r) + node.position[2] * std::sin(r),
                                                        -node.position[0] * std::sin(r) + node.position[2] * std::cos(r)};
    // A box that does not mention isTrigger counts as solid. It is passed on as a circle through
    // its corners, half the diagonal of the footprint: a 6 by 8 m box gives 5 m, whichever way it
    // is turned.
    if (const nlohmann::json* box = node.FindComponent("BoxCollider"); box && !box->value("isTrigger", false))
        fn(here, std::hypot((*box)["size"][0].get<double>(), (*box)["size"][2].get<double>()) / 2);
    // Children are placed with this node's own yaw added, while its position above used only the
    // yaw of its ancestors.
    for (const SceneNode& c : node.children) ForEachSolid(c, here, yaw + node.euler[1], fn);
}

TEST_P(TerrainScenes, NothingSolidStandsWhereAVehicleTurnsRoundAtItsCityAnchor) {
    const TerrainScene& scene = World().Scene(GetParam());
    int anchors = 0;
    for (int city : JavaMap().Cities()) {
        const CityAnchor anchor = CityAnchorOf(World().terrain, city);
        // An anchor belongs to the one scene whose chunk it lies in; the others leave it to that
        // scene.
        if (World().layout.chunks()[World().layout.ChunkAt(anchor.position)].scene != GetParam()) continue;
        ++anchors;
        // Goes through every root rather than the towns alone, because a tree trunk or a stall
        // would block the turn just as a house does.
        for (const SceneNode& root : scene.scene.roots)
            ForEachSolid(root, {0, 0}, 0.0, [&](worldmap::Point2 p, double radius) {
                EXPECT_FALSE(InAnchorTurningRoom(anchor, p, radius))
                    << JavaMap().places[city].name << ": a solid at (" << p.x << ", " << p.z << ")";
            });
    }
    EXPECT_GE(anchors, 1);
}

// A long vehicle turning through a town's junction swings wide of the road: the town hall
// stands well back from every road, all of its footprint.
TEST_P(TerrainScenes, TownHallsStandClearOfWhereLongVehiclesSwing) {
    const TerrainScene& scene = World().Scene(GetParam());
    // Serves as the search radius below: a road found within it is a road too near to the hall.
    constexpr double kSwingRoom = worldmap::Terrain::kRoadHalfWidth + 10.0;
    int halls = 0;
    for (const SceneNode& district : Root(scene, "Kota")->children) {
        const SceneNode* hall = district.Find("BalaiKota");
        if (!hall) continue;
        ++halls;
        const nlohmann::json& size = (*hall->FindComponent("BoxCollider"))["size"];
        const double yaw = hall->euler[1] * std::numbers::pi / 180.0;
        // The hall's own axes seen from above: at yaw 0, z is (0, 1) and x is (1, 0).
        const worldmap::Point2 z{std::sin(yaw), std::cos(yaw)}, x{z.z, -z.x};
        const worldmap::Point2 centre{district.position[0] + hall->position[0], district.position[2] + hall->position[2]};
        const double w = size[0].get<double>() / 2, d = size[2].get<double>() / 2;
        // Nine points of the footprint are tried: the corners, the middles of the sides and the
        // centre. NearestRoad must find nothing around any of them.
        for (double u : {-w, 0.0, w})
            for (double v : {-d, 0.0, d})
                EXPECT_LT(World().terrain.NearestRoad(centre + x * u + z * v, kSwingRoom).road, 0)
                    << district.name << "'s town hall, corner " << u << ", " << v;
    }
    EXPECT_GE(halls, 1);
}

TEST_P(TerrainScenes, StopsOfferTheirGoodsAsTheGroupsSecondChildAndReferencesResolve) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* stops = Root(scene, "Halte");
    ASSERT_NE(stops, nullptr);
    int passengers = 0;
    for (const SceneNode& group : stops->children) {
        // Child 0 is the volume a vehicle stops in and child 1 what is on offer there; both are
        // reached by index.
        ASSERT_GE(group.children.size(), 2u);
        const std::string tag = group.children[0].tag;
        EXPECT_TRUE(tag == "Penumpang" || tag == "Pickup") << tag;
        EXPECT_NE(group.children[0].FindComponent("BoxCollider"), nullptr);
        if (tag == "Penumpang") {
            ++passengers;
            EXPECT_FALSE(group.children[1].children.empty());  // the people who board
        }
    }
    EXPECT_GT(passengers, 0);
    // References are paths that begin at a root's name. Hanging copies of the roots under one
    // nameless node lets Find resolve such a path in a single call.
    SceneFile lookup = scene.scene;
    SceneNode top;
    top.children = lookup.roots;
    for (const SceneNode& root : scene.scene.roots) {
        ForEach(root, [&](const SceneNode& node) {
            for (const Component& c : node.components) {
                std::vector<std::string> refs;
                CollectRefs(c.fields, refs);
                for (const std::string& path : refs) EXPECT_NE(top.Find(path), nullptr) << path;
            }
        });
    }
}

// A vehicle pulls over for a stop onto the shoulder and never past the road's edge, where an
// embankment or a bridge may fall away: with its side just inside that edge it stands in
// the stop's volume, driving by in its lane it does not, and no stop is on or by a bridge.
TEST(TerrainStops, AVehicleOnTheShoulderStandsInTheStopAndNoneIsOnABridge) {
    const worldmap::Terrain& terrain = World().terrain;
    constexpr double kSideOnShoulder = worldmap::Terrain::kRoadHalfWidth - 0.4;  // from the centre
    // The pair of constants brackets the volume's edge: a vehicle's side at kSideOnShoulder must
    // be inside it, and one at kSideInLane must not.
    constexpr double kSideInLane = worldmap::Terrain::kLaneWidth - 0.4;
    int stops = 0;
    // Only the stops are made, straight through AddStops, so all chunks can be covered without
    // building their full scenes.
    for (int chunk = 0; chunk < static_cast<int>(World().layout.chunks().size()); ++chunk) {
        TerrainScene out;
        out.scene.name = World().layout.chunks()[chunk].scene;
        AddStops(terrain, World().layout, chunk, out);
        for (const SceneNode& group : Root(out, "Halte")->children) {
            ++stops;
            const worldmap::Point2 at{group.position[0], group.position[2]};
            const worldmap::Terrain::RoadHit road = terrain.NearestRoad(at, 20.0);
            ASSERT_GE(road.road, 0) << group.name;
            const worldmap::Polyline& line = terrain.network().roads()[road.road].line;
            const worldmap::Point2 dir = line.DirectionAt(road.at), right{dir.z, -dir.x};
            const nlohmann::json* box = group.children[0].FindComponent("BoxCollider");
            ASSERT_NE(box, nullptr) << group.name;
            // Whether a point `fromCentre` metres left of the road's centre beside the stop,
            // at the road's height, lies in the volume (group frame: +x toward the road).
            auto inVolume = [&](double fromCentre) {
                // Minus `right` is left of the road's direction, the side the stops are on.
                const worldmap::Point2 p = line.PointAt(road.at) - right * fromCentre;
                // Splits the offset from the stop into a part across the road and a part along it.
                // This matches the group's own axes only while the group faces along the road,
                // which the check on `way` below holds it to.
                const double x = (p.x - at.x) * right.x + (p.z - at.z) * right.z;
                const double z = (p.x - at.x) * dir.x + (p.z - at.z) * dir.z;
                // Half a metre above the road surface, then taken relative to the group, since the
                // box's centre is stored relative to it too.
                const double y = terrain.RoadHeight(road.road, road.at) + 0.5 - group.position[1];
                const auto& c = (*box)["center"];
                const auto& s = (*box)["size"];
                // Inside means no farther from the box's centre than half its size on each of the
                // three axes.
                return std::abs(x - c[0].get<double>()) <= s[0].get<double>() / 2 &&
                       std::abs(y - c[1].get<double>()) <= s[1].get<double>() / 2 &&
                       std::abs(z - c[2].get<double>()) <= s[2].get<double>() / 2;
            };
            EXPECT_TRUE(inVolume(kSideOnShoulder)) << group.name << " cannot be reached from the shoulder";
            EXPECT_FALSE(inVolume(kSideInLane)) << group.name << " catches vehicles driving by";
            // Its own way (the road's) comes from behind: no bridge where a vehicle pulls in.
            const double way = dir.x * std::sin(group.euler[1] * std::numbers::pi / 180.0) +
                               dir.z * std::cos(group.euler[1] * std::numbers::pi / 180.0);
            // The product of two unit vectors: 1 when the stop faces exactly along the road,
            // negative when it faces back. Above 0.9 it is within about 26 degrees.
            EXPECT_GT(way, 0.9) << group.name << " faces against its road";
            // Looks from 50 m behind the stop to 20 m ahead in 5 m steps, the stretch in which a
            // vehicle leaves its lane and draws up.
            for (double d = -50.0; d <= 20.0; d += 5.0)
                EXPECT_FALSE(terrain.OnBridge(road.road, road.at + d)) << group.name << " stands by a bridge";
        }
    }
    EXPECT_GT(stops, 60);
}

TEST_P(TerrainScenes, FlagsSignsCoinsAndTheSkyAreInPlace) {
    const TerrainScene& scene = World().Scene(GetParam());
    const SceneNode* frames = Root(scene, "BenderaFrame");
    const SceneNode* flags = Root(scene, "Bendera");
    ASSERT_TRUE(frames && flags);
    EXPECT_GE(frames->children.size(), 8u);
    // The frames are there to supply meshes to the waving flags; with a renderer each of them
    // would be drawn as a flag of its own.
    for (const SceneNode& frame : frames->children) EXPECT_EQ(frame.FindComponent("MeshRenderer"), nullptr);
    EXPECT_GE(flags->children.size(), 10u);
    EXPECT_NE(flags->FindComponent("MeshRenderer"), nullptr) << "the poles";
    for (const SceneNode& cloth : flags->children) {
        const nlohmann::json* flag = cloth.FindComponent("FlagAnimatedMesh");
        ASSERT_NE(flag, nullptr);
        // The cloth finds its frames through the root's name, so renaming that root means changing
        // this reference as well.
        EXPECT_EQ((*flag)["meshContainerFBX"]["ref"], "BenderaFrame");
    }
    int halls = 0, coins = 0;
    for (const SceneNode& district : Root(scene, "Kota")->children) halls += district.Find("BalaiKota") != nullptr;
    EXPECT_GE(halls, 1);
    for (const SceneNode& group : Root(scene, "Halte")->children) {
        EXPECT_TRUE(group.name.rfind("Halte ", 0) == 0 || group.name.rfind("Muatan ", 0) == 0) << group.name;
        // The label has to stay the last child; anything appended to the group after it would be
        // taken for the label.
        const SceneNode& label = group.children.back();
        EXPECT_NE(label.FindComponent("tulisan"), nullptr) << group.name;
        coins += group.children[0].Find("Koin") != nullptr;
    }
    EXPECT_GE(coins, 1);
    const nlohmann::json* sky = Root(scene, "Langit")->FindComponent("SkyBoxScript");
    ASSERT_NE(sky, nullptr);
    // The index starts at 1 and picks from seven skies, so all seven slots below must be filled,
    // not just the chosen one.
    EXPECT_GE((*sky)["skyIndex"].get<int>(), 1);
    EXPECT_LE((*sky)["skyIndex"].get<int>(), 7);
    for (const char* slot : {"skyOne", "skyTwo", "skyThree", "skyFour", "skyFive", "skySix", "skySeven"})
        EXPECT_TRUE((*sky)[slot].is_string()) << slot;
}

// The cloth: red over white, moving from frame to frame, the last running on into the first.
TEST(FlagCloth, RedOverWhiteWavingInALoop) {
    const std::vector<Mesh> frames = FlagFrames(12);
    ASSERT_EQ(frames.size(), 12u);
    // Mean height over the indices of one material, so a vertex shared by several triangles weighs
    // more. A material that is not found gives 0 instead of a division by zero.
    auto meanHeight = [](const Mesh& m, const std::string& material) {
        double sum = 0;
        size_t n = 0;
        for (const Submesh& s : m.submeshes)
            if (s.material == material)
                for (uint32_t i : s.indices) sum += m.vertices[i].position[1], ++n;
        return n ? sum / double(n) : 0.0;
    };
    EXPECT_GT(meanHeight(frames[0], "BenderaMerah"), meanHeight(frames[0], "BenderaPutih") + 0.4);
    // The largest sideways move of any vertex between two frames. It compares vertex i with vertex
    // i, so the frames must share their vertex count and order.
    auto distance = [](const Mesh& a, const Mesh& b) {
        double d = 0;
        for (size_t i = 0; i < a.vertices.size(); ++i) d = std::max(d, double(std::abs(a.vertices[i].position[2] - b.vertices[i].position[2])));
        return d;
    };
    // The first step is the yardstick: it must exceed 0.02, or the cloth would hardly move, and
    // the step from the last frame back to the first may be at most half as large again.
    const double step = distance(frames[0], frames[1]);
    EXPECT_GT(step, 0.02);
    EXPECT_LT(distance(frames[11], frames[0]), 1.5 * step) << "the loop has no jump";
}

TEST(FerryHarbour, TheFerryCarriesRampDeckAndObstacleVolumesInTheirPlaces) {
    const TerrainScene& scene = World().Scene("Terrain16");
    const SceneNode* towns = Root(scene, "Kota");
    ASSERT_NE(towns, nullptr);
    // Find takes a path of names, here the ferry inside the district of Ketapang.
    const SceneNode* ferry = towns->Find("Ketapang/Kapal");
    ASSERT_NE(ferry, nullptr);
    ASSERT_GE(ferry->children.size(), 4u);
    EXPECT_EQ(ferry->children[0].tag, "PintuKapal");
    EXPECT_NE(ferry->children[1].FindComponent("Animator"), nullptr);  // the ramp: child 1 of the volume's parent
    // Exactly one deck and one obstacle volume are wanted, at any index; only the first two
    // children have fixed places.
    int deck = 0, obstacle = 0;
    for (const SceneNode& c : ferry->children) {
        deck += c.tag == "Kapal";
        obstacle += c.tag == "Hambatan";
    }
    EXPECT_EQ(deck, 1);
    EXPECT_EQ(obstacle, 1);
    // Moored on the sea, next to the dock.
    const worldmap::Point2 at{towns->Find("Ketapang")->position[0] + ferry->position[0],
                              towns->Find("Ketapang")->position[2] + ferry->position[2]};
    // The ferry's position is relative to its district, so the two are added before the terrain is
    // asked.
    EXPECT_TRUE(World().terrain.IsSea(at));
}

TEST(RailCrossing, ChildrenComeInTheOrderTheBarrierLogicReadsThem) {
    const TerrainScene& scene = World().Scene("Terrain13");
    const SceneNode* crossings = Root(scene, "PerlintasanKA");
    ASSERT_NE(crossings, nullptr);
    ASSERT_FALSE(crossings->children.empty());
    for (const SceneNode& c : crossings->children) {
        // The barrier logic goes by index, so the count is fixed as well: closing volume, two
        // barriers, sensor, opening volume.
        ASSERT_EQ(c.children.size(), 5u);
        EXPECT_EQ(c.children[0].tag, "KAclose");
        EXPECT_EQ(c.children[4].tag, "KAopen");
        for (int barrier : {1, 2}) EXPECT_NE(c.children[barrier].FindComponent("Animator"), nullptr);
        EXPECT_EQ(c.children[1].FindComponent("AudioSource")->at("clip"), "sounds/rail_bell.wav");
        EXPECT_FALSE(c.children[3].active);  // the sensor lives only while the barriers are down
        // The two volumes lie on opposite sides of the road, on the rail.
        const auto& a = c.children[0].position;
        const auto& b = c.children[4].position;
        // Both positions are measured from the crossing's middle, so a negative product puts them
        // on opposite sides: (5, 0) and (-5, 0) give -25.
        EXPECT_LT(a[0] * b[0] + a[2] * b[2], 0.0);
    }
    EXPECT_NE(Root(scene, "Rel"), nullptr);
}

TEST(CityMap, EveryCityIsAPickablePinNamedExactlyAfterIt) {
    const CityMap map = CityMapBuilder(World().terrain).Build();
    std::map<std::string, const SceneNode*> pins;
    for (const SceneNode& child : map.root.children) {
        // A collider is what makes a child pickable, so children without one are passed over and
        // do not count as pins.
        if (child.FindComponent("BoxCollider")) pins[child.name] = &child;
    }
    ASSERT_EQ(pins.size(), 8u);
    for (const char* city : {"Jakarta", "Bandung", "Semarang", "Solo", "Yogyakarta", "Surabaya", "Malang", "Banyuwangi"}) {
        ASSERT_TRUE(pins.contains(city)) << city;
        EXPECT_GE(pins[city]->position[1], 0.0);
    }
    // West to east and north to south as on the island.
    EXPECT_LT(pins["Jakarta"]->position[0], pins["Bandung"]->position[0]);
    EXPECT_LT(pins["Semarang"]->position[0], pins["Surabaya"]->position[0]);
    EXPECT_LT(pins["Surabaya"]->position[0], pins["Banyuwangi"]->position[0]);
    // On the map x grows to the east and z to the north, so the northern city of each pair has the
    // larger z.
    EXPECT_GT(pins["Semarang"]->position[2], pins["Yogyakarta"]->position[2]);
    EXPECT_GT(pins["Surabaya"]->position[2], pins["Malang"]->position[2]);
}

// A scene added here has to meet the conditions of all the TEST_Ps: among others a city with its
// anchor, a town hall, more than 50 trees, a stop with passengers and a volcano on the skyline.
INSTANTIATE_TEST_SUITE_P(Origins, TerrainScenes, ::testing::Values("Terrain2", "Terrain7", "Terrain13", "Terrain16"));

// The Java Sea's shore by Rembang, where the coast road runs along it, goes from the beach
// through mangroves into fish ponds; the ocean's shore in the south has none of them.
TEST(NorthShore, BeachMangrovesAndFishPondsLineTheJavaSeaOnly) {
    const TerrainScene& scene = World().Scene("Terrain9");
    std::set<std::string> ground;
    for (const NamedMesh& m : scene.meshes) {
        // Only the ground blocks' meshes count; the material names of their submeshes tell which
        // covers occur in the scene.
        if (m.path.find("/blok_") == std::string::npos) continue;
        for (const Submesh& s : m.mesh.submeshes) ground.insert(s.material);
    }
    for (const char* cover : {"Sand", "Bakau", "Tambak"}) EXPECT_EQ(ground.count(cover), 1u) << cover;
    std::map<std::string, TreeKind> kinds;
    for (const TreeModel& m : TreeModels()) kinds[m.path] = m.kind;
    int mangroves = 0;
    ForEach(*Root(scene, "Pohon"), [&](const SceneNode& n) {
        // Trunk colliders have no MeshFilter and are passed over; at() throws for a mesh that is
        // no tree model.
        if (const nlohmann::json* f = n.FindComponent("MeshFilter")) mangroves += kinds.at((*f)["sharedMesh"]) == TreeKind::kBakau;
    });
    EXPECT_GT(mangroves, 20);

    const worldmap::Terrain& terrain = World().terrain;
    int southShore = 0;
    // A grid of 53 m steps over 12 by 34 km, some 146,000 points, most of which the test below is
    // meant to pass over quickly.
    for (double z = -6000; z <= 6000; z += 53) {
        for (double x = -18000; x <= 16000; x += 53) {
            const worldmap::Point2 p{x, z};
            const worldmap::Terrain::Shore shore = terrain.ShoreAt(p);
            // Keeps dry points that are close to the shore and far enough south; without the last
            // condition the northern shore, where ponds belong, would be tested too.
            if (terrain.IsSea(p) || shore.distance > kNorthShoreBand || worldmap::Southness(JavaMap().land, p) < 0.75) continue;
            ++southShore;
            const GroundCover c = CoverAt(p, terrain.Height(p), 0.0, shore, false);
            EXPECT_TRUE(c != GroundCover::kTambak && c != GroundCover::kMangrove) << x << ", " << z;
        }
    }
    // Shows that the filter left something to test. With no points kept, the loop would pass
    // without having looked at any ground.
    EXPECT_GT(southShore, 100);
}

// Semarang and Surabaya lie on the north shore: their streets stand on dry ground, not in
// fish ponds or mangroves.
TEST(NorthShore, NoFishPondsOrMangrovesUnderTheTownsOnTheShore) {
    const worldmap::Terrain& terrain = World().terrain;
    for (const char* name : {"Semarang", "Surabaya"}) {
        const worldmap::Place& city = JavaMap().places[static_cast<size_t>(JavaMap().FindPlace(name))];
        const double radius = TreePlanter::TownRadius(true);
        int onTheShore = 0, wet = 0;
        for (double dz = -radius; dz <= radius; dz += 9) {
            for (double dx = -radius; dx <= radius; dx += 9) {
                const worldmap::Point2 p = city.position + worldmap::Point2{dx, dz};
                // The grid is a square, so its corners are cut off to leave the town's circle, and
                // the sea within it is left out.
                if (worldmap::Distance(p, city.position) >= radius || terrain.IsSea(p)) continue;
                const worldmap::Terrain::Shore shore = terrain.ShoreAt(p);
                onTheShore += shore.northPlain && shore.distance < kNorthShoreBand;
                // Takes the map itself, where the call in the test above passes a plain false in
                // its last place.
                const GroundCover c = CoverAt(JavaMap(), p, terrain.Height(p), 0.0, shore);
                wet += c == GroundCover::kTambak || c == GroundCover::kMangrove;
            }
        }
        // Without this the zero below would prove nothing, for a town far inland has no ponds
        // either.
        EXPECT_GT(onTheShore, 100) << name << " reaches the shore's band";
        EXPECT_EQ(wet, 0) << name << ": points in ponds or mangroves";
    }
}

// Bandung and Malang reach onto the flanks of their volcanoes: every house and mosque there
// stands on near-level ground with its foot at or below the ground all round.
TEST(TownsAtAVolcanosFoot, BuildingsStandOnLevelGroundNotOnTheFlank) {
    const worldmap::Terrain& terrain = World().terrain;
    for (const char* name : {"Terrain11", "Terrain15"}) {
        const SceneNode* towns = Root(World().Scene(name), "Kota");
        ASSERT_NE(towns, nullptr);
        int checked = 0;
        for (const SceneNode& district : towns->children) {
            const worldmap::Point2 origin{district.position[0], district.position[2]};
            for (const SceneNode& b : district.children) {
                const nlohmann::json* box = b.FindComponent("BoxCollider");
                // Of the solids only houses and mosques are held to level ground; other colliders
                // in the district are passed over.
                if (!box || !(b.name.starts_with("Gedung") || b.name == "Masjid")) continue;
                ++checked;
                const double yaw = b.euler[1] * std::numbers::pi / 180.0;
                const worldmap::Point2 along{std::sin(yaw), std::cos(yaw)}, across{along.z, -along.x};
                const double halfW = (*box)["size"][0].get<double>() / 2, halfD = (*box)["size"][2].get<double>() / 2;
                // The box may be shifted from its node, and a box without a centre sits right on
                // it. A node at y = 10 with centre 3 and height 8 has its middle at 13 and its
                // foot at 9.
                const double centreY = b.position[1] + (box->contains("center") ? (*box)["center"][1].get<double>() : 0.0);
                const double foot = centreY - (*box)["size"][1].get<double>() / 2;
                double low = 1e9, high = -1e9;
                // A 9 by 9 grid turned with the building: i = -4 and 4 lie on its sides and i = 0
                // on its middle line, so a rise inside the footprint is seen as well as one at a
                // corner.
                for (int i = -4; i <= 4; ++i) {
                    for (int j = -4; j <= 4; ++j) {
                        const worldmap::Point2 q = origin + worldmap::Point2{b.position[0], b.position[2]} +
                                                   across * (halfW * i / 4) + along * (halfD * j / 4);
                        const double h = terrain.Height(q);
                        low = std::min(low, h);
                        high = std::max(high, h);
                    }
                }
                EXPECT_LE(high - low, kMaxFootprintRise + 0.5) << name << " " << district.name << "/" << b.name;
                // The foot is held against the lowest ground found, not the mean, because a gap
                // under a single corner is enough to show.
                EXPECT_LE(foot, low + 0.05) << name << " " << district.name << "/" << b.name << " floats";
            }
        }
        EXPECT_GT(checked, 40) << name;
    }
}

TEST(TerrainSceneBuild, RepeatsExactly) {
    // Everything is made afresh instead of being taken from World(), so the comparison covers the
    // network, the layout and the terrain as well as the builder.
    const worldmap::RoadNetwork network(JavaMap());
    const worldmap::ChunkLayout layout(network);
    const worldmap::Terrain terrain(network);
    const TerrainSceneBuilder builder(terrain, layout);
    const TerrainScene a = builder.Build(layout.FindChunk("Terrain15"));
    const TerrainScene b = World().Scene("Terrain15");
    EXPECT_EQ(a.scene.ToJson(), b.scene.ToJson());
    ASSERT_EQ(a.meshes.size(), b.meshes.size());
    for (size_t i = 0; i < a.meshes.size(); ++i) {
        ASSERT_EQ(a.meshes[i].mesh.vertices.size(), b.meshes[i].mesh.vertices.size());
        // Compares the raw bytes, which is stricter than comparing values: 0.0 and -0.0 are equal
        // as floats but differ here.
        EXPECT_EQ(0, std::memcmp(a.meshes[i].mesh.vertices.data(), b.meshes[i].mesh.vertices.data(),
                                 a.meshes[i].mesh.vertices.size() * sizeof(Vertex)));
    }
}

TEST(RoadMesh, LanesSitOnTheRoadProfileAcrossItsFullWidth) {
    Built& w = World();
    // Road 0 from 100 to 400 m along its line.
    const Mesh mesh = BuildRoadMesh(w.terrain, 0, 100, 400);
    ASSERT_FALSE(mesh.empty());
    const worldmap::Polyline& line = w.network.roads()[0].line;
    for (const Submesh& s : mesh.submeshes) {
        if (s.material != "Asphalt") continue;
        for (uint32_t i : s.indices) {
            const Vertex& v = mesh.vertices[i];
            const worldmap::Point2 p{v.position[0], v.position[2]};
            double offset = 0;
            const double at = line.Project(p, &offset);
            // The distance from the centre line is the same for both edges. Every asphalt vertex
            // must be at the paved edge, so the strip has no vertices in between.
            EXPECT_NEAR(offset, worldmap::Terrain::kPavedHalfWidth, 0.05);
            EXPECT_NEAR(v.position[1], w.terrain.RoadHeight(0, at) + 0.05, 0.1);
            EXPECT_GT(v.normal[1], 0.95);  // faces up
        }
    }
}

// A vehicle that leaves a bridge's deck falls into the river, so the rails are walls to the
// wheels too; off the bridge nothing stands on the road's edge.
TEST(RoadCollision, BridgeDecksAreWalledAlongBothEdgesAsHighAsTheirRails) {
    Built& w = World();
    int road = -1;
    double middle = 0.0;
    // Takes the first bridge found: the inner loop ends by break, the outer one because `road` is
    // no longer negative.
    for (size_t r = 0; r < w.network.roads().size() && road < 0; ++r)
        for (double s = 100.0; s < w.network.roads()[r].line.length() - 100.0; s += 5.0)
            if (w.terrain.OnBridge(static_cast<int>(r), s) && w.terrain.OnBridge(static_cast<int>(r), s + 20.0)) {
                road = static_cast<int>(r);
                // The road is on a bridge both here and 20 m on, so the point between them is well
                // onto the deck.
                middle = s + 10.0;
                break;
            }
    ASSERT_GE(road, 0) << "the map has a bridge";
    const worldmap::Polyline& line = w.network.roads()[road].line;
    const Mesh mesh = BuildRoadCollision(w.terrain, road, middle - 100.0, middle + 100.0);
    // Index 0 is the left edge and 1 the right. The very low start makes the last two checks fail
    // if no vertex is found on a side.
    double highest[2] = {-1e9, -1e9};  // above the deck, at the left and the right edge near the middle
    for (const Vertex& v : mesh.vertices) {
        const worldmap::Point2 p{v.position[0], v.position[2]};
        double offset = 0.0;
        const double at = line.Project(p, &offset);
        const double above = v.position[1] - w.terrain.RoadHeight(road, at);
        // Anything more than half a metre above the deck counts as a wall; lower vertices belong
        // to the road surface.
        if (above > 0.5) {
            // The 5 m either way allow for a wall that ends a little past the point where the
            // bridge does.
            EXPECT_TRUE(w.terrain.OnBridge(road, at) || w.terrain.OnBridge(road, at - 5.0) ||
                        w.terrain.OnBridge(road, at + 5.0)) << "a wall off the bridge at " << at;
            EXPECT_NEAR(offset, worldmap::Terrain::kRoadHalfWidth, 0.1);
        }
        if (std::abs(at - middle) < 10.0) {
            // Positive means to the right of the road's direction; the bool then serves as the
            // index, false for left and true for right.
            const bool right = worldmap::Dot(p - line.PointAt(at), worldmap::RightOf(line.DirectionAt(at))) > 0.0;
            highest[right] = std::max(highest[right], above);
        }
    }
    EXPECT_GT(highest[0], 1.0);
    EXPECT_GT(highest[1], 1.0);
}

}  // namespace
}  // namespace lintas::content
