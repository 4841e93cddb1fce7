// Reading assets/map.json into a WorldMap.
#include "worldmap/world_map.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace lintas::worldmap {

namespace {

using nlohmann::json;

// Refuses input that is valid JSON but breaks a rule of the map. The nlohmann exceptions do not
// derive from std::runtime_error, so the two catch clauses in ParseWorldMap stay separate and this
// message reaches the caller without the "not valid" prefix.
struct MapError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

LatLon ReadLatLon(const json& j) { return {j.at("lat").get<double>(), j.at("lon").get<double>()}; }

// Runs once for cities and once for towns, both appending to map.places, so a town may not reuse a
// city's name.
void ReadPlaces(const json& list, bool isCity, const Projection& projection, WorldMap& map) {
    for (const json& entry : list) {
        Place place;
        place.name = entry.at("name").get<std::string>();
        place.geo = ReadLatLon(entry);
        place.position = projection.ToWorld(place.geo);
        place.isCity = isCity;
        place.harbour = entry.value("harbour", false);
        // Must come before the push_back, or the place would find itself and every entry would
        // count as a duplicate.
        if (map.FindPlace(place.name) >= 0) throw MapError("place listed twice: " + place.name);
        map.places.push_back(std::move(place));
    }
}

// Turns a name into an index into map.places. The where text only serves the error message.
int RequirePlace(const WorldMap& map, const std::string& name, const std::string& where) {
    const int index = map.FindPlace(name);
    if (index < 0) throw MapError(where + " names an unknown place: " + name);
    return index;
}

void ReadRoads(const json& list, WorldMap& map) {
    for (const json& entry : list) {
        RoadDescription road;
        road.name = entry.at("name").get<std::string>();
        for (const json& name : entry.at("via")) {
            road.places.push_back(RequirePlace(map, name.get<std::string>(), "road " + road.name));
        }
        if (road.places.size() < 2) throw MapError("road " + road.name + " needs two places");
        map.roads.push_back(std::move(road));
    }
}

void ReadLand(const json& list, const Projection& projection, WorldMap& map) {
    for (const json& pair : list) {
        // Each pair is latitude first, then longitude, the reverse of GeoJSON order.
        map.land.push_back(projection.ToWorld({pair.at(0).get<double>(), pair.at(1).get<double>()}));
    }
    if (map.land.size() < 3) throw MapError("the land outline needs three points");
}

void ReadMountains(const json& list, const Projection& projection, WorldMap& map) {
    for (const json& entry : list) {
        Mountain m;
        m.name = entry.at("name").get<std::string>();
        m.position = projection.ToWorld(ReadLatLon(entry));
        m.height = entry.at("height").get<double>();
        // Only the radius is divided by the scale; the height is taken as world metres already.
        // With scale 10, a radius of 5000 becomes 500 while a height of 300 stays 300.
        m.radius = entry.at("radius").get<double>() / map.scale;
        m.crater = entry.value("crater", false);
        map.mountains.push_back(std::move(m));
    }
}

std::vector<MapLine> ReadLines(const json& list, const Projection& projection, const std::string& kind) {
    std::vector<MapLine> lines;
    for (const json& entry : list) {
        MapLine line;
        line.name = entry.at("name").get<std::string>();
        for (const json& pair : entry.at("points")) {
            line.points.push_back(projection.ToWorld({pair.at(0).get<double>(), pair.at(1).get<double>()}));
        }
        if (line.points.size() < 2) throw MapError(kind + " " + line.name + " needs two points");
        lines.push_back(std::move(line));
    }
    return lines;
}

void ReadChunks(const json& list, WorldMap& map) {
    for (const json& entry : list) {
        ChunkSeed seed;
        seed.scene = entry.at("scene").get<std::string>();
        const std::string where = "chunk " + seed.scene;
        // If an entry has both keys, "between" wins and "at" is ignored. The check also guards the
        // lookups below, since operator[] on a const json needs the key to exist.
        if (entry.contains("between")) {
            const Point2 a = map.places[RequirePlace(map, entry["between"].at(0), where)].position;
            const Point2 b = map.places[RequirePlace(map, entry["between"].at(1), where)].position;
            // Halfway between the two places: x values of 100 and 300 give 200.
            seed.position = Lerp(a, b, 0.5);
        } else {
            seed.position = map.places[RequirePlace(map, entry.at("at"), where)].position;
        }
        for (const ChunkSeed& other : map.chunks) {
            if (other.scene == seed.scene) throw MapError("scene listed twice: " + seed.scene);
        }
        map.chunks.push_back(std::move(seed));
    }
    if (map.chunks.empty()) throw MapError("the map lists no terrain chunks");
}

WorldMap ReadMap(const json& root) {
    WorldMap map;
    map.scale = root.at("scale").get<double>();
    // Checked before the projection is built and before any mountain radius is divided by it.
    if (!(map.scale > 0.0)) throw MapError("scale must be positive");
    const Projection projection(ReadLatLon(root.at("origin")), map.scale);
    // Places must be read before roads and chunks, which resolve names against map.places. Indices
    // stored in roads stay valid because later steps add no places.
    ReadPlaces(root.at("cities"), true, projection, map);
    ReadPlaces(root.at("towns"), false, projection, map);
    ReadRoads(root.at("roads"), map);
    ReadLand(root.at("land"), projection, map);
    // Mountains, rivers and railways may be left out and then read as empty lists; the other
    // sections are required, and at() throws without them.
    ReadMountains(root.value("mountains", json::array()), projection, map);
    map.rivers = ReadLines(root.value("rivers", json::array()), projection, "river");
    map.railways = ReadLines(root.value("railways", json::array()), projection, "railway");
    ReadChunks(root.at("chunks"), map);
    return map;
}

}  // namespace

// Exact, case-sensitive match by linear scan; returns -1 when no place has the name.
int WorldMap::FindPlace(const std::string& name) const {
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::vector<int> WorldMap::Cities() const {
    std::vector<int> cities;
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].isCity) cities.push_back(static_cast<int>(i));
    }
    return cities;
}

// Both kinds of refusal become an error string with no map; other exceptions, such as
// std::bad_alloc, pass through to the caller.
MapLoadResult ParseWorldMap(const std::string& text) {
    try {
        return {ReadMap(json::parse(text)), {}};
    } catch (const json::exception& e) {
        return {std::nullopt, std::string("map file is not valid: ") + e.what()};
    } catch (const MapError& e) {
        return {std::nullopt, e.what()};
    }
}

MapLoadResult LoadWorldMap(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {std::nullopt, "cannot open map file " + file.string()};
    std::ostringstream text;
    // An empty file leaves the text empty, which json::parse rejects, so it comes back as an error
    // rather than an empty map.
    text << in.rdbuf();
    return ParseWorldMap(text.str());
}

}  // namespace lintas::worldmap
