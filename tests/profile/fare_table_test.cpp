// Fares of ordered city pairs: directions that differ, pairs with no fare, exact names.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "profile/fare_table.h"

namespace lintas {
namespace {

// Checks the fare lookup by ordered pair of city names, first with spot values, then over every
// pair of kCityNames, and last with names that must find nothing. The lookup gives an optional
// result, so a missing fare is distinct from a fare of 0. The order of the arguments matters:
// Jakarta to Banyuwangi costs 700, the way back 1200.
TEST(FareTable, SpotValuesInBothDirections) {
    struct Case {
        const char* from;
        const char* to;
        int fare;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Jakarta", "Bandung", 300},
             {"Bandung", "Jakarta", 300},
             {"Jakarta", "Banyuwangi", 700},
             {"Banyuwangi", "Jakarta", 1200},
             {"Semarang", "Solo", 200},
             {"Surabaya", "Malang", 200},
             {"Bandung", "Banyuwangi", 600},
             {"Malang", "Banyuwangi", 300},
             {"Yogyakarta", "Surabaya", 400},
             {"Surabaya", "Jakarta", 600},
         }) {
        EXPECT_EQ(FareBetween(c.from, c.to), c.fare) << c.from << " -> " << c.to;
    }
}

TEST(FareTable, ExactlySixPairsDifferByDirection) {
    std::set<std::pair<std::string_view, std::string_view>> asymmetric;
    for (auto from : kCityNames) {
        for (auto to : kCityNames) {
            // A city has no fare to itself, so the assertion below would fail on the diagonal.
            if (from == to) continue;
            auto there = FareBetween(from, to);
            auto back = FareBetween(to, from);
            // Both results are dereferenced next, so a missing fare has to end the test here.
            ASSERT_TRUE(there && back);
            EXPECT_GE(*there, 200);
            EXPECT_LE(*there, 1200);
            // Each pair comes up twice, once from either end. Both visits insert it with the
            // dearer direction first, and the set keeps one copy.
            if (*there > *back) asymmetric.emplace(from, to);
            if (*there < *back) asymmetric.emplace(to, from);
        }
    }
    // The dearer direction of each pair.
    const std::set<std::pair<std::string_view, std::string_view>> expected = {
        {"Banyuwangi", "Jakarta"}, {"Semarang", "Malang"},   {"Semarang", "Banyuwangi"},
        {"Solo", "Banyuwangi"},    {"Yogyakarta", "Malang"}, {"Yogyakarta", "Banyuwangi"}};
    EXPECT_EQ(asymmetric, expected);
}

// Names match exactly: a different case, a trailing space or an empty name gives no fare, and
// neither does "Surakarta", although "Solo" is a listed name.
TEST(FareTable, NoFareForTheSameCityOrAnUnknownName) {
    for (auto city : kCityNames) EXPECT_FALSE(FareBetween(city, city)) << city;
    for (auto [from, to] :
         std::initializer_list<std::pair<const char*, const char*>>{{"jakarta", "Bandung"},
                                                                    {"Jakarta", "BANDUNG"},
                                                                    {"", "Bandung"},
                                                                    {"Jakarta", ""},
                                                                    {"Jakarta ", "Bandung"},
                                                                    {"Surakarta", "Malang"}}) {
        EXPECT_FALSE(FareBetween(from, to)) << from << " -> " << to;
    }
}

}  // namespace
}  // namespace lintas
