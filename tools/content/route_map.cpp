// Building the route map. Land is sampled on a coarse grid and merged into strips per row;
// roads and the route band are ribbons; everything faces up.
#include "content/route_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lintas::content {

namespace {

using nlohmann::json;
using worldmap::Point2;
using V3 = std::array<float, 3>;

constexpr double kCell = 100.0;          // metres per land cell
constexpr double kRoadWidth = 36.0;      // metres across on the map
constexpr double kTownSize = 260.0;      // a town's patch, metres
constexpr double kCityRadius = 420.0;    // a city's patch
constexpr double kLabelHeight = 320.0;   // a city name's letters, metres tall on the map
constexpr double kRouteStep = 150.0;     // longest straight of a route line
constexpr double kTurnProbe = 60.0;      // metres either side of a junction for its turn

V3 At(Point2 p, double lift) {
    return {static_cast<float>(p.x), static_cast<float>(RouteMap::kHeight + lift), static_cast<float>(p.z)};
}

// An up-facing quad from its south-west corner, in the corner order the map meshes use.
void FlatQuad(Mesh& mesh, const std::string& material, Point2 sw, Point2 ne, double lift) {
    mesh.AddQuadUv(material, {At(sw, lift), At({ne.x, sw.z}, lift), At(ne, lift), At({sw.x, ne.z}, lift)},
                   {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
}

// A band along `points`, `width` across.
void Ribbon(Mesh& mesh, const std::string& material, const std::vector<Point2>& points, double width, double lift) {
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point2 a = points[i], b = points[i + 1];
        const Point2 dir = worldmap::Normalized(b - a);
        const Point2 side = Point2{dir.z, -dir.x} * (width / 2);
        // Overlap the next piece a little so bends show no gaps.
        const Point2 b2 = b + dir * (width / 4);
        mesh.AddQuadUv(material, {At(a - side, lift), At(a + side, lift), At(b2 + side, lift), At(b2 - side, lift)},
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    }
}

void Disc(Mesh& mesh, const std::string& material, Point2 centre, double radius, double lift, int sides = 16) {
    Submesh& s = mesh.For(material);
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({At(centre, lift), {0, 1, 0}, {0.5f, 0.5f}});
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / sides;
        const Point2 p = centre + Point2{std::sin(a) * radius, std::cos(a) * radius};
        mesh.vertices.push_back({At(p, lift), {0, 1, 0}, {0.5f, 0.5f}});
    }
    // The rim runs north, then east: each fan triangle is wound rim-backwards to face up.
    for (int i = 0; i < sides; ++i) {
        const uint32_t a = base + 1 + static_cast<uint32_t>(i), b = base + 1 + static_cast<uint32_t>((i + 1) % sides);
        s.indices.insert(s.indices.end(), {base, b, a});
    }
}

json Flat(std::array<double, 4> colour) { return {{"shader", "Unlit"}, {"colors", {{"_Color", colour}}}}; }

const char* LandMaterial(double h) {
    if (h < 2.5) return "PetaRutePantai";
    if (h < 90) return "PetaRuteDarat";
    if (h < 260) return "PetaRuteBukit";
    return "PetaRuteGunung";
}

struct Extent {
    Point2 lo, hi;
};

Extent MapExtent(const worldmap::WorldMap& map) {
    Extent e{{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
             {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()}};
    for (Point2 p : map.land) {
        e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.z, p.z)};
        e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.z, p.z)};
    }
    const Point2 margin{6000, 6000};
    return {e.lo - margin, e.hi + margin};
}

Mesh BuildLand(const worldmap::Terrain& terrain, const Extent& e) {
    Mesh mesh;
    FlatQuad(mesh, "PetaRuteLaut", e.lo, e.hi, 0.0);
    const int nx = static_cast<int>(std::ceil((e.hi.x - e.lo.x) / kCell));
    const int nz = static_cast<int>(std::ceil((e.hi.z - e.lo.z) / kCell));
    for (int j = 0; j < nz; ++j) {
        const char* run = nullptr;
        int start = 0;
        auto close = [&](int end) {
            if (run) FlatQuad(mesh, run, e.lo + Point2{start * kCell, j * kCell}, e.lo + Point2{end * kCell, (j + 1) * kCell}, 1.0);
        };
        for (int i = 0; i <= nx; ++i) {
            const char* here = nullptr;
            if (i < nx) {
                const double h = terrain.NaturalHeight(e.lo + Point2{(i + 0.5) * kCell, (j + 0.5) * kCell});
                if (h >= 0) here = LandMaterial(h);
            }
            if (here == run) continue;
            close(i);
            run = here;
            start = i;
        }
    }
    return mesh;
}

std::vector<Point2> Sampled(const worldmap::Polyline& line, double step) {
    std::vector<Point2> out;
    for (double s = 0; s < line.length(); s += step) out.push_back(line.PointAt(s));
    out.push_back(line.PointAt(line.length()));
    return out;
}

Mesh BuildRoads(const worldmap::RoadNetwork& network) {
    Mesh mesh;
    for (const worldmap::Road& road : network.roads()) Ribbon(mesh, "PetaRuteJalan", Sampled(road.line, 60.0), kRoadWidth, 2.0);
    return mesh;
}

Mesh BuildTowns(const worldmap::WorldMap& map) {
    Mesh mesh;
    for (const worldmap::Place& place : map.places) {
        if (place.isCity) {
            Disc(mesh, "PetaRuteKota", place.position, kCityRadius, 1.5, 20);
        } else {
            const Point2 half{kTownSize / 2, kTownSize / 2};
            FlatQuad(mesh, "PetaRuteKota", place.position - half, place.position + half, 1.5);
        }
    }
    return mesh;
}

// Points of the route line where it bends, at most kRouteStep apart.
std::vector<Point2> RoutePoints(const worldmap::Polyline& line) {
    std::vector<Point2> out{line.PointAt(0)};
    double lastHeading = worldmap::HeadingDegrees(line.DirectionAt(0)), lastAt = 0;
    for (double s = 10; s < line.length(); s += 10) {
        const double heading = worldmap::HeadingDegrees(line.DirectionAt(s));
        double turn = std::fabs(heading - lastHeading);
        if (turn > 180) turn = 360 - turn;
        if (turn < 3 && s - lastAt < kRouteStep) continue;
        out.push_back(line.PointAt(s));
        lastHeading = heading;
        lastAt = s;
    }
    out.push_back(line.PointAt(line.length()));
    return out;
}

double SignedTurn(const worldmap::Polyline& line, double at) {
    const double before = worldmap::HeadingDegrees(line.DirectionAt(std::max(0.0, at - kTurnProbe)));
    const double after = worldmap::HeadingDegrees(line.DirectionAt(std::min(line.length(), at + kTurnProbe)));
    double turn = after - before;
    while (turn > 180) turn -= 360;
    while (turn < -180) turn += 360;
    return turn;  // positive turns right (clockwise seen from above)
}

// One RoutePlan per ordered city pair that a road joins: the line, and where the route
// leaves one road for another (the places a driver must choose the way).
void AddRoutes(const worldmap::RoadNetwork& network, SceneNode& holder) {
    const worldmap::WorldMap& map = network.map();
    for (int from : map.Cities()) {
        for (int to : map.Cities()) {
            if (from == to) continue;
            const worldmap::Route route = network.PlanRoute(from, to);
            if (route.empty()) continue;
            const worldmap::Polyline line = network.RouteLine(route);
            json points = json::array(), at = json::array(), turn = json::array(), names = json::array();
            for (Point2 p : RoutePoints(line)) points.push_back({p.x, RouteMap::kHeight + 3.0, p.z});
            double run = 0;
            for (size_t k = 0; k + 1 < route.steps.size(); ++k) {
                const worldmap::Road& road = network.roads()[static_cast<size_t>(route.steps[k].road)];
                run += road.line.length();
                const int place = route.steps[k].forward ? road.to : road.from;
                at.push_back(run);
                turn.push_back(SignedTurn(line, run));
                names.push_back(map.places[static_cast<size_t>(place)].name);
            }
            SceneNode& node = holder.AddChild(map.places[static_cast<size_t>(from)].name + "-" + map.places[static_cast<size_t>(to)].name);
            node.AddComponent("RoutePlan") = {{"asal", map.places[static_cast<size_t>(from)].name},
                                              {"tujuan", map.places[static_cast<size_t>(to)].name},
                                              {"points", points}, {"junctionAt", at},
                                              {"junctionTurn", turn}, {"junctionName", names}};
        }
    }
}

// The vehicle's arrow, pointing north before it turns with the vehicle.
Mesh BuildArrow() {
    Mesh mesh;
    Submesh& s = mesh.For("PetaRutePenanda");
    const std::array<Point2, 4> p{Point2{0, 190}, Point2{120, -120}, Point2{0, -40}, Point2{-120, -120}};
    for (Point2 q : p) mesh.vertices.push_back({{static_cast<float>(q.x), 0.f, static_cast<float>(q.z)}, {0, 1, 0}, {0.5f, 0.5f}});
    s.indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

// Inside the arrow of BuildArrow's shape, scaled to the unit square (y up); `inset` shrinks it.
bool InArrow(double x, double y, double inset) {
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const double tx = 0.5, ty = 0.95 - inset, rx = 0.88 - inset, ry = 0.08 + inset;
    const double nx = 0.5, ny = 0.3 + inset, lx = 0.12 + inset, ly = 0.08 + inset;
    const bool right = side(tx, ty, rx, ry, x, y) <= 0 && side(rx, ry, nx, ny, x, y) <= 0 && side(nx, ny, tx, ty, x, y) <= 0;
    const bool left = side(tx, ty, nx, ny, x, y) <= 0 && side(nx, ny, lx, ly, x, y) <= 0 && side(lx, ly, tx, ty, x, y) <= 0;
    return right || left;
}

// Red with a white rim on a clear ground, so it reads on land, sea and roads alike.
Image ArrowPicture(int size) {
    Image image(size, size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const double x = (col + 0.5) / size, y = 1.0 - (row + 0.5) / size;
            uint8_t* px = &image.rgba[static_cast<size_t>((row * size + col) * 4)];
            const bool fill = InArrow(x, y, 0.07), rim = InArrow(x, y, 0.0);
            px[0] = 255;
            px[1] = fill ? 40 : 255;
            px[2] = fill ? 25 : 255;
            px[3] = rim ? 255 : 0;
        }
    }
    return image;
}

void SetLayer(SceneNode& node, int layer) {
    node.layer = layer;
    for (SceneNode& child : node.children) SetLayer(child, layer);
}

}  // namespace

RouteMap BuildRouteMap(const worldmap::Terrain& terrain, const std::optional<LabelFont>& font) {
    RouteMap out;
    const worldmap::RoadNetwork& network = terrain.network();
    const worldmap::WorldMap& map = network.map();
    out.root.name = "PetaRute";
    out.materials = {{"PetaRuteLaut", Flat({0.16, 0.42, 0.68, 1})},   {"PetaRutePantai", Flat({0.86, 0.8, 0.58, 1})},
                     {"PetaRuteDarat", Flat({0.46, 0.68, 0.36, 1})},  {"PetaRuteBukit", Flat({0.34, 0.54, 0.28, 1})},
                     {"PetaRuteGunung", Flat({0.52, 0.44, 0.34, 1})}, {"PetaRuteJalan", Flat({0.97, 0.95, 0.88, 1})},
                     {"PetaRuteKota", Flat({0.88, 0.62, 0.48, 1})},   {"PetaRuteRute", Flat({0.1, 0.55, 1.0, 1})},
                     {"PetaRutePin", Flat({0.86, 0.1, 0.1, 1})},      {"PetaRutePenanda", Flat({1.0, 0.2, 0.1, 1})}};
    const Mesh land = BuildLand(terrain, MapExtent(map));
    const Mesh roads = BuildRoads(network);
    const Mesh towns = BuildTowns(map);
    out.meshes = {{"peta/rute_darat.lmesh", land}, {"peta/rute_jalan.lmesh", roads}, {"peta/rute_kota.lmesh", towns}};
    AttachMesh(out.root.AddChild("Darat"), "peta/rute_darat.lmesh", land);
    AttachMesh(out.root.AddChild("Jalan"), "peta/rute_jalan.lmesh", roads);
    AttachMesh(out.root.AddChild("Kota"), "peta/rute_kota.lmesh", towns);

    Mesh pin;
    Disc(pin, "PetaRutePin", {0, 0}, 170.0, 0.0, 16);
    out.meshes.push_back({"peta/rute_pin.lmesh", pin});
    SceneNode& markers = out.root.AddChild("Penanda");
    for (int c : map.Cities()) {
        const worldmap::Place& city = map.places[static_cast<size_t>(c)];
        SceneNode& marker = markers.AddChild(city.name);
        marker.position = {city.position.x, RouteMap::kHeight + 4.0, city.position.z};
        AttachMesh(marker, "peta/rute_pin.lmesh", pin);
        if (!font) continue;
        // The name lies flat north of the pin, read from above with north up.
        const LabelAssets sign = MakeLabel(*font, city.name);
        const double width = kLabelHeight * sign.image.width / std::max(1, sign.image.height);
        Mesh label;
        FlatQuad(label, sign.material, {-width / 2, 0}, {width / 2, kLabelHeight}, 0.0);
        for (Vertex& v : label.vertices) v.position[1] = 0.f;
        const std::string path = "peta/rute_label_" + std::to_string(c) + ".lmesh";
        out.meshes.push_back({path, label});
        SceneNode& name = marker.AddChild("Nama");
        name.position = {0, 1.0, 230.0};
        AttachMesh(name, path, label);
    }
    SetLayer(out.root, RouteMap::kMapLayer);
    // The names are for the route map and the GPS: on the minimap's close view a city's name
    // is wider than the whole picture and shows only as a cut-off word.
    for (SceneNode& marker : markers.children)
        for (SceneNode& name : marker.children)
            if (name.name == "Nama") name.layer = RouteMap::kMarkerLayer;

    const Mesh arrow = BuildArrow();
    out.meshes.push_back({"peta/rute_panah.lmesh", arrow});
    SceneNode& vehicle = out.root.AddChild("Kendaraan");
    vehicle.position = {0, RouteMap::kHeight + 8.0, 0};
    vehicle.layer = RouteMap::kMarkerLayer;
    vehicle.AddComponent("MapMarker");
    AttachMesh(vehicle, "peta/rute_panah.lmesh", arrow);

    out.arrow = ArrowPicture(64);
    SceneNode& routes = out.root.AddChild("Rute");
    routes.layer = RouteMap::kMapLayer;
    AddRoutes(network, routes);
    return out;
}

}  // namespace lintas::content
