// The city table.
#include "trip/route_table.h"

#include <array>

namespace lintas {

namespace {

// One row holds all that is known of a city, so the origin and destination lookups cannot
// disagree.
struct CityRow {
    std::string_view name;
    CityAnchor anchor;
    std::string_view firstTerrain;
};

// Solo and Yogyakarta share one terrain scene.
constexpr std::array<CityRow, 8> kCities{{
    {"Jakarta", CityAnchor::Jakarta, "Terrain2"},
    {"Bandung", CityAnchor::Bandung, "Terrain11"},
    {"Semarang", CityAnchor::Semarang, "Terrain5"},
    {"Solo", CityAnchor::Solo, "Terrain13"},
    {"Yogyakarta", CityAnchor::Yogyakarta, "Terrain13"},
    {"Surabaya", CityAnchor::Surabaya, "Terrain7"},
    {"Malang", CityAnchor::Malang, "Terrain15"},
    {"Banyuwangi", CityAnchor::Banyuwangi, "Terrain16"},
}};

// Exact, case-sensitive match: "solo" finds nothing. The returned pointer leads into the constant
// table, so it stays valid for the whole run.
const CityRow* Find(std::string_view city) {
    for (const CityRow& row : kCities)
        if (row.name == city) return &row;
    return nullptr;
}

}  // namespace

RouteStart OriginOf(std::string_view city) {
    const CityRow* row = Find(city);
    // The fallback goes by position, so Jakarta must stay the first row; an unknown name then
    // starts on Terrain2.
    if (!row) row = &kCities[0];
    return {row->anchor, row->firstTerrain};
}

CityAnchor DestinationOf(std::string_view city) {
    const CityRow* row = Find(city);
    // With both names unknown the trip runs from Jakarta to Bandung, two different cities.
    return row ? row->anchor : CityAnchor::Bandung;
}

}  // namespace lintas
