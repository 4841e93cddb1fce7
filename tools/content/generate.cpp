// Generation steps: load the descriptions, build, write files.
#include "content/generate.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "content/cab_interior.h"
#include "content/city_anchor.h"
#include "content/city_map.h"
#include "content/building_styles.h"
#include "content/building_textures.h"
#include "content/json_file.h"
#include "content/landscape_textures.h"
#include "content/materials.h"
#include "content/roadside_stalls.h"
#include "content/roadside_textures.h"
#include "content/route_map.h"
#include "content/sound_synth.h"
#include "content/vehicle_templates.h"
#include "content/vehicle_sound_rig.h"
#include "content/ambient_layout.h"
#include "content/terrain_scene.h"
#include "content/texture_synth.h"
#include "content/traffic_models.h"
#include "content/vegetation.h"
#include "content/vehicle_model.h"
#include "worldmap/chunk_layout.h"
#include "worldmap/terrain.h"

namespace lintas::content {

namespace {

namespace fs = std::filesystem;

// Only prints to stderr. The caller decides whether to stop, so a failing writer still has to
// return false itself, while GenerateTerrain also uses this for a missing font and carries on.
void Fail(const std::string& what) { std::fprintf(stderr, "content: %s\n", what.c_str()); }

// Stops at the first mesh that cannot be written and leaves the earlier ones on disk. An empty
// list counts as success. Terrain workers call this at the same time, so it works only on its
// arguments and locals.
bool WriteMeshes(const fs::path& out, const std::vector<NamedMesh>& meshes) {
    for (const NamedMesh& m : meshes) {
        const fs::path file = out / m.path;
        // Mesh paths may name folders that do not exist yet. This call does nothing for an
        // existing folder, and reports a failure by throwing, not through the false result.
        fs::create_directories(file.parent_path());
        if (!WriteMesh(m.mesh, file)) {
            Fail("cannot write " + file.string());
            return false;
        }
    }
    return true;
}

bool WriteHeightGrids(const fs::path& out, const std::vector<NamedHeightGrid>& grids) {
    for (const NamedHeightGrid& g : grids) {
        const fs::path file = out / g.path;
        fs::create_directories(file.parent_path());
        if (!WriteHeightGrid(g, file)) {
            Fail("cannot write " + file.string());
            return false;
        }
    }
    return true;
}

bool WriteJson(const fs::path& file, const nlohmann::json& j) { return WriteJsonFile(j, file, "content"); }

// Each label is a pair: its picture and the material body. The || skips the material when the
// picture fails, and either failure ends the list with the same message, which names the texture.
bool WriteLabels(const fs::path& out, const std::vector<LabelAssets>& labels) {
    for (const LabelAssets& l : labels) {
        fs::create_directories((out / l.texture).parent_path());
        if (!WritePng(l.image, out / l.texture) || !WriteJson(out / MaterialAsset(l.material), l.materialBody)) {
            Fail("cannot write label " + l.texture);
            return false;
        }
    }
    return true;
}

// A city's anchor as the driving scene reads it (see city_anchor.h).
nlohmann::json AnchorJson(const worldmap::Terrain& terrain, int city) {
    const CityAnchor anchor = CityAnchorOf(terrain, city);
    return {{"position", {anchor.position.x, anchor.height, anchor.position.z}},
            {"rotation", {0.0, anchor.heading, 0.0}}};
}

// What the driving scene needs to place things: each city's anchor on its road and its
// first terrain scene, and every chunk's scene name and bounds.
nlohmann::json WorldSummary(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout) {
    // The map is reached through the terrain's own network, so the indices from Cities() and the
    // places they select belong to the same map the anchors are computed on.
    const worldmap::WorldMap& map = terrain.network().map();
    nlohmann::json cities = nlohmann::json::object();
    for (int c : map.Cities()) {
        const worldmap::Place& city = map.places[c];
        nlohmann::json anchor = AnchorJson(terrain, c);
        // ChunkAt gives an index into chunks(). It is asked for the city's map position, not for
        // the anchor position written beside it.
        anchor["firstScene"] = layout.chunks()[layout.ChunkAt(city.position)].scene;
        // Keyed by name, so city names must be distinct: a second city with the same name would
        // replace the first.
        cities[city.name] = std::move(anchor);
    }
    nlohmann::json chunks = nlohmann::json::array();
    for (const worldmap::Chunk& c : layout.chunks()) {
        // The bounds are x and z pairs without a height. Two bare numbers in braces become a JSON
        // array, while the outer pairs that start with a string become an object's keys.
        chunks.push_back({{"scene", c.scene}, {"min", {c.boundsMin.x, c.boundsMin.z}}, {"max", {c.boundsMax.x, c.boundsMax.z}}});
    }
    return {{"scale", map.scale}, {"cities", cities}, {"chunks", chunks}};
}

}  // namespace

// Builds the chunk scenes on the worker threads first, then the two maps, shared meshes and world
// summary on the calling thread. Returns false if the world map does not load or a write reports
// failure; a missing font is only reported.
bool GenerateTerrain(const GenerateOptions& options) {
    const worldmap::MapLoadResult loaded = worldmap::LoadWorldMap(options.assets / "map.json");
    if (!loaded.map) {
        Fail(loaded.error);
        return false;
    }
    const worldmap::RoadNetwork network(*loaded.map);
    const worldmap::ChunkLayout layout(network);
    const worldmap::Terrain terrain(network);
    std::optional<LabelFont> font = LabelFont::Load(LabelFont::kDefaultFont);
    if (!font) Fail(std::string("no font at ") + LabelFont::kDefaultFont + ": the maps get no name signs");
    const TerrainSceneBuilder builder(terrain, layout);
    // Chunks are independent: build them on a few threads; each file is the same whatever
    // the order.
    std::atomic<size_t> next{0};
    // Shared by the workers and only ever cleared by them, so one failed chunk is remembered
    // whichever thread finishes last.
    std::atomic<bool> ok{true};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread. With 3 chunks and 2
        // threads, the indices 0, 1 and 2 are built, and each thread stops on drawing 3 or more.
        for (size_t c = next++; c < layout.chunks().size(); c = next++) {
            const TerrainScene scene = builder.Build(static_cast<int>(c));
            const fs::path file = options.out / "scenes" / (scene.scene.name + ".scene.json");
            fs::create_directories(file.parent_path());
            if (!WriteMeshes(options.out, scene.meshes) || !WriteHeightGrids(options.out, scene.grids) ||
                !WriteSceneFile(scene.scene, file)) {
                // The loop goes on after a failure, so the other chunks are still built and the
                // failure shows in the final result.
                ok = false;
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too: 4 threads means 3 started here plus the
    // caller. Zero or a negative number starts none, and the caller builds everything.
    for (int t = 1; t < std::max(1, options.threads); ++t) pool.emplace_back(work);
    work();
    // The workers hold references to this function's locals, so they must end before it returns.
    // Joining also makes the value of ok final before it is read below.
    for (std::thread& t : pool) t.join();
    const CityMap cityMap = CityMapBuilder(terrain, font).Build();
    const RouteMap routeMap = BuildRouteMap(terrain, font);
    fs::create_directories((options.out / kMapArrowTexture).parent_path());
    for (auto it = routeMap.materials.begin(); it != routeMap.materials.end(); ++it)
        ok = ok && WriteJson(options.out / MaterialAsset(it.key()), it.value());
    // The chain stops at the first failure, so its order is the writing order. world.json comes
    // last and is written only when everything before it succeeded in this run.
    return ok && WriteMeshes(options.out, TreeMeshes()) && WriteMeshes(options.out, MosqueMeshes()) &&
           WriteMeshes(options.out, AmbientSharedMeshes()) &&
           WriteMeshes(options.out, RoadsideMeshes()) && WriteMeshes(options.out, cityMap.meshes) && WriteLabels(options.out, cityMap.labels) &&
           WritePrefabFile(cityMap.root, options.out / "scenes" / "PetaJawa.prefab.json") &&
           WriteMeshes(options.out, routeMap.meshes) && WritePng(routeMap.arrow, options.out / kMapArrowTexture) &&
           WritePrefabFile(routeMap.root, options.out / "scenes" / "PetaRute.prefab.json") &&
           WriteJson(options.out / "world.json", WorldSummary(terrain, layout));
}

// A vehicle's place in the catalog ties its files together: the third one, index 2, gets
// vehicles/2/vehicle.json and textures/livery_2.png, and the same index picks its engine clip and
// materials. Reordering the catalog therefore renumbers these files.
bool GenerateVehicles(const GenerateOptions& options) {
    const CatalogLoadResult catalog = LoadVehicleCatalog(options.assets / "vehicles.json");
    if (!catalog.error.empty()) {
        Fail(catalog.error);
        return false;
    }
    nlohmann::json garage = nlohmann::json::array();
    for (size_t i = 0; i < catalog.vehicles.size(); ++i) {
        const VehicleSpec& vehicle = catalog.vehicles[i];
        const int index = static_cast<int>(i);
        const VehicleModel model = BuildVehicleModel(vehicle, index);
        const fs::path file = options.out / "scenes" / (model.root.name + ".prefab.json");
        fs::create_directories(file.parent_path());
        if (!WriteMeshes(options.out, model.meshes) || !WritePrefabFile(model.root, file) ||
            !WriteJson(options.out / "vehicles" / std::to_string(i) / "vehicle.json", VehicleSettingsJson(vehicle))) {
            return false;
        }
        const fs::path livery = options.out / "textures" / ("livery_" + std::to_string(i) + ".png");
        fs::create_directories(livery.parent_path());
        if (!WritePng(SynthLivery(vehicle.liveryBody, vehicle.liveryStripe, 512), livery)) {
            Fail("cannot write " + livery.string());
            return false;
        }
        const fs::path engine = options.out / "sounds" / EngineClipFile(index);
        fs::create_directories(engine.parent_path());
        if (!WriteWav(SynthEngineLoop(EngineVoiceFor(vehicle, index)), engine)) {
            Fail("cannot write " + engine.string());
            return false;
        }
        // Reached only once this vehicle's model, settings, livery and engine sound are written.
        // Entries follow catalog order, and the livery path must match the file name built above.
        garage.push_back({{"name", vehicle.name}, {"price", vehicle.price}, {"prefab", model.root.name},
                          {"material", MaterialAsset(BodyMaterial(index))}, {"glass", MaterialAsset(GlassMaterial(index))},
                          {"livery", "textures/livery_" + std::to_string(i) + ".png"}});
    }
    // One object collects the materials of all sources by name. update() overwrites existing keys,
    // so where two sources share a name, the later one wins.
    nlohmann::json materials = BuildMaterialLibrary(catalog.vehicles);
    materials.update(CabInteriorMaterials());
    materials.update(LandscapeMaterials());
    materials.update(BuildingMaterials());
    materials.update(RoadsideMaterials());
    materials.update(BodyTemplateMaterials());
    for (auto it = materials.begin(); it != materials.end(); ++it) {
        if (!WriteJson(options.out / MaterialAsset(it.key()), it.value())) return false;
    }
    const TrafficContent traffic = BuildTrafficContent();
    for (const SceneNode& prefab : traffic.prefabs) {
        if (!WritePrefabFile(prefab, options.out / "scenes" / (prefab.name + ".prefab.json"))) return false;
    }
    for (auto it = traffic.materials.begin(); it != traffic.materials.end(); ++it) {
        if (!WriteJson(options.out / MaterialAsset(it.key()), it.value())) return false;
    }
    // The garage list is written last, after the vehicles, materials and traffic content it is
    // delivered with.
    return WriteMeshes(options.out, traffic.meshes) && WriteJson(options.out / "garage.json", garage);
}

bool GenerateMedia(const GenerateOptions& options) {
    fs::create_directories(options.out / "textures");
    fs::create_directories(options.out / "sounds");
    std::vector<NamedImage> textures = SynthCommonTextures();
    // The returned list is a temporary that lives until the loop ends, so its images can be moved
    // out instead of copied.
    for (NamedImage& t : SynthLandscapeTextures()) textures.push_back(std::move(t));
    for (NamedImage& t : SynthBuildingTextures()) textures.push_back(std::move(t));
    for (NamedImage& t : SynthRoadsideTextures(LabelFont::Load(LabelFont::kDefaultFont))) textures.push_back(std::move(t));
    for (const NamedImage& t : textures) {
        if (!WritePng(t.image, options.out / "textures" / t.file)) {
            Fail("cannot write texture " + t.file);
            return false;
        }
    }
    for (const NamedSound& s : SynthCommonSounds()) {
        if (!WriteWav(s.sound, options.out / "sounds" / s.file)) {
            Fail("cannot write sound " + s.file);
            return false;
        }
    }
    return true;
}

}  // namespace lintas::content
