// map_preview: draws the generated world from above into a PNG, for checking the map by
// eye: ground height and sea, roads, chunk borders, streaming triggers and cities.
// Usage: lintas_map_preview [assets/map.json] [out.png] [metres per pixel]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/texture_synth.h"
#include "worldmap/chunk_layout.h"
#include "worldmap/terrain.h"

using namespace lintas;
using worldmap::Point2;

namespace {

// Heights are tested from the sea upwards and the first match wins. Water darkens with depth down
// to -15, where green has fallen from 0.25 to 0.1; on the highest band red stops growing at 330,
// where it reaches 1.
content::Rgb GroundColour(double h) {
    if (h < 0) return {0.1, 0.25 + 0.01 * std::max(-15.0, h), 0.45};
    if (h < 2.2) return {0.8, 0.75, 0.55};
    if (h < 60) return {0.25 + h / 300, 0.5 + h / 400, 0.2};
    if (h < 170) return {0.45 + (h - 60) / 400, 0.45, 0.3};
    return {0.6 + std::min(0.4, (h - 170) / 400), 0.58, 0.55};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "assets/map.json";
    const std::string out = argc > 2 ? argv[2] : "map_preview.png";
    const double mpp = argc > 3 ? std::atof(argv[3]) : 32.0;
    const worldmap::MapLoadResult loaded = worldmap::LoadWorldMap(file);
    if (!loaded.map) {
        std::fprintf(stderr, "map_preview: %s\n", loaded.error.c_str());
        return 1;
    }
    const worldmap::RoadNetwork network(*loaded.map);
    const worldmap::ChunkLayout layout(network);
    const worldmap::Terrain terrain(network);
    const int w = static_cast<int>(layout.columns() * worldmap::ChunkLayout::kTileSize / mpp);
    const int h = static_cast<int>(layout.rows() * worldmap::ChunkLayout::kTileSize / mpp);
    content::Image img(w, h);
    // Gives the world point at a pixel's centre. Image rows run down while z runs up, hence the
    // flip: at 32 m per pixel and 100 rows, row 99 lies 16 m above the grid's origin and row 0
    // lies 3184 m above it.
    auto toWorld = [&](int x, int y) {
        return layout.gridOrigin() + Point2{(x + 0.5) * mpp, (h - 1 - y + 0.5) * mpp};
    };
    // The way back from world to pixel, with the same flip. False means the point is off the
    // image, and x and y must then not be used for drawing.
    auto toPixel = [&](Point2 p, int& x, int& y) {
        x = static_cast<int>((p.x - layout.gridOrigin().x) / mpp);
        y = h - 1 - static_cast<int>((p.z - layout.gridOrigin().z) / mpp);
        return x >= 0 && y >= 0 && x < w && y < h;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Point2 p = toWorld(x, y);
            content::Rgb c = GroundColour(terrain.Height(p));
            const int here = layout.ChunkAt(p);
            // Only the left and upper neighbours are compared, so a border is one pixel wide
            // instead of two.
            if (x > 0 && layout.ChunkAt(toWorld(x - 1, y)) != here) c = {0, 0, 0};
            if (y > 0 && layout.ChunkAt(toWorld(x, y - 1)) != here) c = {0, 0, 0};
            img.Set(x, y, c);
        }
    }
    for (const worldmap::Road& road : network.roads()) {
        // Half a pixel per step keeps the drawn line free of gaps at any scale.
        for (double s = 0; s < road.line.length(); s += mpp / 2) {
            int x, y;
            // The road's index is worked out from its address, so the loop must go on taking roads
            // by reference; a copy would give a meaningless index.
            if (toPixel(road.line.PointAt(s), x, y)) img.Set(x, y, terrain.OnBridge(static_cast<int>(&road - &network.roads()[0]), s) ? content::Rgb{1, 0, 1} : content::Rgb{0.95, 0.9, 0.1});
        }
    }
    // Triggers come after the roads and places after both, since later pixels cover earlier ones.
    for (const worldmap::StreamingTrigger& t : layout.triggers()) {
        int x, y;
        if (toPixel(t.triggerPosition, x, y)) img.Set(x, y, {1, 0, 0});
    }
    for (const worldmap::Place& place : network.map().places) {
        int x, y;
        if (!toPixel(place.position, x, y)) continue;
        const int r = place.isCity ? 3 : 1;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                // A place near the edge can have its centre inside and part of its square outside,
                // so each pixel is tested again. Cities get 7 by 7 pixels, other places 3 by 3.
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h) img.Set(x + dx, y + dy, place.isCity ? content::Rgb{1, 1, 1} : content::Rgb{0.9, 0.5, 0.1});
            }
        }
    }
    if (!content::WritePng(img, out)) {
        std::fprintf(stderr, "map_preview: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d, %.0f m per pixel)\n", out.c_str(), w, h, mpp);
    return 0;
}
