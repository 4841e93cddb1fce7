// Ground cover rules.
#include "content/landscape_zones.h"

#include "content/vegetation.h"
#include "worldmap/noise.h"

namespace lintas::content {

GroundCover CoverAt(worldmap::Point2 p, double height, double slope, worldmap::Terrain::Shore shore, bool inTown) {
    const bool northShore = shore.northPlain && shore.distance < kNorthShoreBand && height < 4.5 && slope < 0.08;
    if (northShore) {
        if (shore.distance < kBeachWidth) return GroundCover::kSand;
        // Ponds come in blocks of a few hundred metres, the mangroves fringe the rest.
        if (!inTown && worldmap::ValueNoise(p.x / 170.0, p.z / 170.0, 9121) > 0.45) return GroundCover::kTambak;
        if (!inTown && shore.distance < kMangroveBand) return GroundCover::kMangrove;
    } else if (height < 2.2) {
        return GroundCover::kSand;
    }
    if (slope > 0.9 || height > 185) return GroundCover::kRock;  // cliffs and the ash of the summits
    // Paddies come in patches of a few hundred metres, broken by villages and dry fields.
    const double paddies = worldmap::ValueNoise(p.x / 260.0, p.z / 260.0, 9101);
    if (height < 60 && slope < 0.07 && paddies > 0.4) return GroundCover::kSawah;
    if (height > 20 && height < 150 && slope >= 0.07 && slope < 0.32 && paddies > 0.5) return GroundCover::kTerrace;
    if (height > 45 && slope > 0.12) return GroundCover::kForest;
    return GroundCover::kGrass;
}

GroundCover CoverAt(const worldmap::WorldMap& map, worldmap::Point2 p, double height, double slope,
                    worldmap::Terrain::Shore shore) {
    // Only the north shore's band asks: the towns are looked up for a few cells, not all.
    const bool shoreBand = shore.northPlain && shore.distance < kNorthShoreBand;
    return CoverAt(p, height, slope, shore, shoreBand && InTown(map, p));
}

bool InTown(const worldmap::WorldMap& map, worldmap::Point2 p) {
    for (const worldmap::Place& place : map.places)
        if (worldmap::Distance(p, place.position) < TreePlanter::TownRadius(place.isCity)) return true;
    return false;
}

void AddTerraceCell(Mesh& mesh, uint32_t a, uint32_t b, worldmap::Point2 tileOrigin) {
    constexpr double kStepsPerPicture = 4.0;
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t corner : {a, b, b + 1, a + 1}) {
        Vertex v = mesh.vertices[corner];
        const double x = v.position[0] + tileOrigin.x, z = v.position[2] + tileOrigin.z;
        v.uv = {static_cast<float>((x + z) / 24.0), static_cast<float>(v.position[1] / (kTerraceStep * kStepsPerPicture))};
        mesh.vertices.push_back(v);
    }
    Submesh& s = mesh.For("Terasering");
    s.indices.insert(s.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace lintas::content
