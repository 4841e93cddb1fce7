// The eight cities of the route picker and the fare of each ordered (origin, destination)
// pair. Names are compared exactly; a fare can differ by direction.
// Depends on nothing but the standard library.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lintas {

inline constexpr std::array<std::string_view, 8> kCityNames = {
    "Jakarta", "Bandung", "Semarang", "Solo", "Yogyakarta", "Surabaya", "Malang", "Banyuwangi"};

// Index into kCityNames, or nothing for any other text (including other letter case).
[[nodiscard]] std::optional<int> CityIndex(std::string_view name);

// Nothing for an unknown city or for the same city at both ends.
[[nodiscard]] std::optional<int> FareBetween(std::string_view origin, std::string_view destination);

}  // namespace lintas
