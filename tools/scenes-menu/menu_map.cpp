// Relief, sea, city markers and the map camera.
#include "menu_map.h"

#include <algorithm>
#include <cmath>

#include "content/layout_parts.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;
using content::layout::Component;
using worldmap::Point2;

// Land always stays at least this far inside the bounds. At 200 m per cell that is 12.5 cells of
// sea on each side.
constexpr double kMargin = 2500.0;    // world metres of sea around the island
constexpr double kCell = 200.0;       // world metres per relief cell
constexpr double kHeightScale = 4.0;  // heights drawn taller so the mountains read
constexpr double kPlain = 0.06;       // map units of land above the sea
// Lies under the sea plane, which is at height 0. It is also the exact value Relief compares
// against to drop cells of open sea, so ReliefHeight must return this constant unchanged for
// points off the land.
constexpr double kSeaFloor = -0.15;
constexpr double kShoreWidth = 600.0;  // world metres over which the land rises
constexpr double kCityRadius = 0.6;    // tap tolerance around a city, map units

// The bare name marks the faces of a mesh, while the renderer and the material table use the path
// that MaterialPath makes from it.
const char* kLand = "MenuLand";
const char* kSea = "MenuSea";
const char* kCity = "MenuCity";

std::string MaterialPath(const char* name) {
    return std::string("menu/") + name + ".material.json";
}

json MeshComponents(const char* mesh, const char* material) {
    return {Component("MeshFilter", {{"sharedMesh", mesh}}),
            Component("MeshRenderer", {{"sharedMaterials", {MaterialPath(material)}}})};
}

// Starts inside out, so the first point added sets all four sides whatever its sign.
struct Bounds {
    double minX = 1e30, maxX = -1e30, minZ = 1e30, maxZ = -1e30;
    void Add(Point2 p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
};

Bounds IslandBounds(const worldmap::WorldMap& map) {
    Bounds b;
    for (const Point2& p : map.land) b.Add(p);
    b.minX -= kMargin;
    b.maxX += kMargin;
    b.minZ -= kMargin;
    b.maxZ += kMargin;
    return b;
}

// Height in map units at a world point.
double ReliefHeight(const worldmap::WorldMap& map, Point2 p) {
    if (!worldmap::InsidePolygon(map.land, p)) return kSeaFloor;
    // 0 at the coastline, 1 from kShoreWidth inland. A point 300 m from the outline gets 0.5, so
    // its plain is 0.03 units high instead of 0.06.
    const double shore =
        std::clamp(worldmap::DistanceToOutline(map.land, p) / kShoreWidth, 0.0, 1.0);
    double height = kPlain * shore;
    // Overlapping mountains add up. The shore factor shapes only the plain, so a mountain whose
    // radius crosses the coast keeps its full height right up to the outline.
    for (const worldmap::Mountain& m : map.mountains) {
        const double d = worldmap::Distance(p, m.position);
        if (d >= m.radius) continue;
        // Squaring t below makes the slope level out at both the summit and the foot, so no crease
        // shows at the radius. Halfway out t is 0.75 and the factor 0.5625: a mountain of height
        // 3000 adds 12 units at its centre and 6.75 there.
        const double t = 1.0 - (d / m.radius) * (d / m.radius);
        height += m.height * kMapScale * kHeightScale * t * t;
    }
    return height;
}

// Only x and z are scaled here. The height must already be in map units.
std::array<float, 3> MapPoint(Point2 p, double height) {
    return {static_cast<float>(p.x * kMapScale), static_cast<float>(height),
            static_cast<float>(p.z * kMapScale)};
}

content::Mesh Relief(const worldmap::WorldMap& map, const Bounds& b) {
    // Rounded up so the grid reaches the far edge: a width of 5100 m gives 26 columns, which cover
    // 5200 m. The overshoot is less than one cell and falls in the sea margin.
    const int columns = static_cast<int>(std::ceil((b.maxX - b.minX) / kCell));
    const int rows = static_cast<int>(std::ceil((b.maxZ - b.minZ) / kCell));
    // Corners, not cells, are sampled, hence one more than the cell count each way. They are
    // stored row by row along x, and at, h and the fill loop must agree on that index.
    std::vector<double> heights(static_cast<size_t>((columns + 1) * (rows + 1)));
    auto at = [&](int i, int j) -> Point2 { return {b.minX + i * kCell, b.minZ + j * kCell}; };
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i)
            heights[static_cast<size_t>(j * (columns + 1) + i)] = ReliefHeight(map, at(i, j));
    auto h = [&](int i, int j) { return heights[static_cast<size_t>(j * (columns + 1) + i)]; };

    content::Mesh mesh;
    // Neighbouring cells read the same stored corners, so the surface has no cracks. A cell with
    // even one corner on land is kept, which carries the coast down through the sea plane to the
    // sea floor.
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Cells wholly under the sea plane are never seen.
            if (std::max({h(i, j), h(i + 1, j), h(i + 1, j + 1), h(i, j + 1)}) <= kSeaFloor)
                continue;
            // The corners go round in the same order as in SeaPlane, so both surfaces face the
            // same way. Change them together.
            mesh.AddQuad(kLand, MapPoint(at(i, j), h(i, j)), MapPoint(at(i + 1, j), h(i + 1, j)),
                         MapPoint(at(i + 1, j + 1), h(i + 1, j + 1)),
                         MapPoint(at(i, j + 1), h(i, j + 1)));
        }
    }
    return mesh;
}

content::Mesh SeaPlane(const Bounds& b) {
    content::Mesh mesh;
    mesh.AddQuad(kSea, MapPoint({b.minX, b.minZ}, 0.0), MapPoint({b.maxX, b.minZ}, 0.0),
                 MapPoint({b.maxX, b.maxZ}, 0.0), MapPoint({b.minX, b.maxZ}, 0.0));
    return mesh;
}

// Built round its own origin and used for all cities; City moves it into place through the
// object's position.
content::Mesh CityMarker() {
    content::Mesh mesh;
    mesh.AddBox(kCity, {0.f, 0.15f, 0.f}, {0.35f, 0.3f, 0.35f});
    return mesh;
}

json City(const worldmap::WorldMap& map, const worldmap::Place& place) {
    // A city that falls just outside the outline would get the sea floor's height, so it is raised
    // to the sea plane to stay visible.
    const auto p = MapPoint(place.position, std::max(0.0, ReliefHeight(map, place.position)));
    json city = {{"name", place.name},
                 {"position", {p[0], p[1], p[2]}},
                 {"components", MeshComponents(kCityMesh, kCity)}};
    // Larger than the drawn box, so a tap that narrowly misses the marker still counts.
    city["components"].push_back(Component("SphereCollider", {{"radius", kCityRadius}}));
    city["children"] = {{{"name", "Label"},
                         {"position", {0.0, 0.8, 0.0}},
                         {"components",
                          {Component("TextMesh", {{"text", place.name},
                                                  {"size", 0.7},
                                                  {"billboard", true},
                                                  {"material", MaterialPath("MenuLabel")}})}}}};
    return city;
}

// Looks down on the middle of the island from the south, wide enough for the whole of it.
json MapCamera(const Bounds& b, const MapPick& pick) {
    const double cx = (b.minX + b.maxX) / 2 * kMapScale;
    const double cz = (b.minZ + b.maxZ) / 2 * kMapScale;
    // Fixed rather than worked out from the bounds, so a larger island needs a new value. With the
    // 60 degree pitch the camera stands about 26.8 units up and 15.5 south of the centre, which
    // puts the centre at height 0 on its line of sight.
    const double distance = 31.0;
    const double pitch = 60.0;
    const double rad = pitch * 3.14159265358979323846 / 180.0;
    // The receiver is written as given. The caller must make sure that the path, the class and the
    // method exist in the finished scene.
    json picker = {{"onPick",
                    {{{"target", {{"ref", pick.target}}},
                      {"component", pick.component},
                      {"method", pick.method}}}}};
    return {{"name", "MapCamera"},
            {"active", false},
            {"position", {cx, distance * std::sin(rad), cz - distance * std::cos(rad)}},
            {"rotation", {pitch, 0.0, 0.0}},
            {"components",
             {Component("Camera", {{"fieldOfView", 40.0},
                                   {"nearClipPlane", 0.3},
                                   {"farClipPlane", 200.0},
                                   {"clearFlags", 2},
                                   {"backgroundColor", {0.08, 0.16, 0.3, 1.0}}}),
              Component("MapTapPicker", std::move(picker))}}};
}

// Clears the screen behind the panels while the map camera is off; draws nothing itself.
json Backdrop() {
    return {{"name", "Backdrop"},
            {"components",
             {Component("Camera", {{"clearFlags", 2},
                                   {"backgroundColor", {0.06, 0.11, 0.2, 1.0}},
                                   {"cullingMask", 0},
                                   {"depth", -10.0}})}}};
}

}  // namespace

// One set of bounds serves the relief, the sea and the camera, so they line up. The root refers to
// the meshes only by kReliefMesh, kSeaMesh and kCityMesh, so the returned meshes must be stored
// under those paths, along with the files from MenuMaterials.
MenuMap BuildMenuMap(const worldmap::WorldMap& map, const MapPick& pick) {
    const Bounds bounds = IslandBounds(map);
    MenuMap out;
    out.relief = Relief(map, bounds);
    out.sea = SeaPlane(bounds);
    out.city = CityMarker();

    json cities = json::array();
    for (int index : map.Cities())
        cities.push_back(City(map, map.places[static_cast<size_t>(index)]));
    out.root = {{"name", "CityMap"},
                {"children",
                 {{{"name", "Relief"}, {"components", MeshComponents(kReliefMesh, kLand)}},
                  {{"name", "Sea"}, {"components", MeshComponents(kSeaMesh, kSea)}},
                  {{"name", "Sun"},
                   {"rotation", {50.0, -30.0, 0.0}},
                   {"components", {Component("Light", {{"color", {1.0, 0.97, 0.9, 1.0}}})}}},
                  {{"name", "Kota"}, {"children", std::move(cities)}},
                  MapCamera(bounds, pick),
                  Backdrop()}}};
    return out;
}

// The keys come from MaterialPath, as do the references in the scene, so the two match.
// "MenuLabel" is spelled out both here and in City and must be changed in both.
json MenuMaterials() {
    auto colored = [](const char* shader, json color) {
        return json{{"shader", shader}, {"colors", {{"_Color", std::move(color)}}}};
    };
    return {{MaterialPath(kLand), colored("Standard", {0.36, 0.58, 0.3, 1.0})},
            {MaterialPath(kSea), colored("Standard", {0.14, 0.36, 0.66, 1.0})},
            {MaterialPath(kCity), colored("Standard", {0.9, 0.2, 0.15, 1.0})},
            {MaterialPath("MenuLabel"), colored("Unlit", {1.0, 1.0, 1.0, 1.0})}};
}

}  // namespace lintas::menugen
