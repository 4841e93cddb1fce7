// route_sweep: prints, for every ordered pair of the eight cities, the planned route's
// length, its driving time at 60 km/h, the towns it passes and the terrain scenes it
// streams through, from the road graph.
// Usage: lintas_route_sweep [assets/map.json]
#include <cstdio>
#include <string>

#include "worldmap/chunk_layout.h"

using namespace lintas::worldmap;

namespace {

std::string Scenes(const ChunkLayout& layout, const Route& route) {
    std::string scenes;
    for (int chunk : layout.RouteChunks(route)) {
        if (!scenes.empty()) scenes += " > ";
        scenes += layout.chunks()[chunk].scene;
    }
    return scenes;
}

std::string Via(const WorldMap& map, const RoadNetwork& network, const Route& route) {
    std::string via;
    const std::vector<int> places = network.RoutePlaces(route);
    for (size_t i = 1; i + 1 < places.size(); ++i) {
        if (!via.empty()) via += ", ";
        via += map.places[places[i]].name;
    }
    return via;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "assets/map.json";
    const MapLoadResult loaded = LoadWorldMap(file);
    if (!loaded.map) {
        std::fprintf(stderr, "route_sweep: %s\n", loaded.error.c_str());
        return 1;
    }
    const WorldMap& map = *loaded.map;
    const RoadNetwork network(map);
    const ChunkLayout layout(network);
    int unreachable = 0;
    std::printf("%-11s %-11s %9s %8s  via\n", "from", "to", "length m", "60 km/h");
    for (int from : map.Cities()) {
        for (int to : map.Cities()) {
            if (from == to) continue;
            const Route route = network.PlanRoute(from, to);
            if (route.empty()) {
                std::printf("%-11s %-11s  no road\n", map.places[from].name.c_str(),
                            map.places[to].name.c_str());
                ++unreachable;
                continue;
            }
            const int seconds = static_cast<int>(DrivingSeconds(route.length, 60.0) + 0.5);
            std::printf("%-11s %-11s %9.0f %5d:%02d  %s\n%34s scenes %s\n",
                        map.places[from].name.c_str(), map.places[to].name.c_str(), route.length,
                        seconds / 60, seconds % 60, Via(map, network, route).c_str(), "",
                        Scenes(layout, route).c_str());
        }
    }
    return unreachable == 0 ? 0 : 2;
}
