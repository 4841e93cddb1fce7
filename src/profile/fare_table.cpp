// The fare table: rows are origins, columns destinations, in kCityNames order; 0 is no fare.
#include "profile/fare_table.h"

namespace lintas {
namespace {

// clang-format off
constexpr int kFares[8][8] = {
    //  Jkt   Bdg   Smg   Solo  Yog   Sby   Mlg   Bwi
    {    0,  300,  400,  400,  400,  600,  600,  700},  // Jakarta
    {  300,    0,  300,  300,  300,  500,  500,  600},  // Bandung
    {  400,  300,    0,  200,  200,  400,  500,  600},  // Semarang
    {  400,  300,  200,    0,  200,  400,  400,  600},  // Solo
    {  400,  300,  200,  200,    0,  400,  500,  600},  // Yogyakarta
    {  600,  500,  400,  400,  400,    0,  200,  300},  // Surabaya
    {  600,  500,  400,  400,  400,  200,    0,  300},  // Malang
    { 1200,  600,  400,  400,  400,  300,  300,    0},  // Banyuwangi
};
// clang-format on

}  // namespace

std::optional<int> CityIndex(std::string_view name) {
    for (std::size_t i = 0; i < kCityNames.size(); ++i) {
        if (kCityNames[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<int> FareBetween(std::string_view origin, std::string_view destination) {
    auto from = CityIndex(origin);
    auto to = CityIndex(destination);
    if (!from || !to || *from == *to) return std::nullopt;
    return kFares[*from][*to];
}

}  // namespace lintas
