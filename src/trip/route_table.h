// The city table of the driving scene: which anchor a stored city name stands for and which
// terrain scene a trip from it starts on. Names outside the eight fall back to Jakarta as an
// origin and to Bandung as a destination. Depends on the standard library only.
#pragma once

#include <string_view>

namespace lintas {

enum class CityAnchor {
    Jakarta,
    Bandung,
    Semarang,
    Solo,
    Yogyakarta,
    Surabaya,
    Malang,
    Banyuwangi
};

struct RouteStart {
    CityAnchor anchor;
    std::string_view firstTerrain;
};

[[nodiscard]] RouteStart OriginOf(std::string_view city);
[[nodiscard]] CityAnchor DestinationOf(std::string_view city);

}  // namespace lintas
