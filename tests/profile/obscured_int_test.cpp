// The disguised integer behaves as a plain one in every conversion the wallet uses.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "profile/obscured_int.h"

namespace lintas {
namespace {

// Compares the raw bytes of an ObscuredInt with the value it converts to. The conversions and
// arithmetic must match a plain int, while the bytes must differ between two holders and after
// each new assignment. The copy made here is a snapshot, which later writes to the object do not
// touch.
std::array<unsigned char, sizeof(ObscuredInt)> BytesOf(const ObscuredInt& value) {
    std::array<unsigned char, sizeof(ObscuredInt)> bytes;
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

TEST(ObscuredInt, RoundTripsEveryKindOfValue) {
    for (std::int32_t plain : {0, 1, -1, 5, 10000000, INT32_MAX, INT32_MIN}) {
        ObscuredInt held = plain;
        ObscuredInt copy = held;
        ObscuredInt assigned;
        assigned = copy;
        EXPECT_EQ(static_cast<std::int32_t>(held), plain);
        EXPECT_EQ(static_cast<std::int32_t>(assigned), plain);
    }
    // A default-constructed one reads as 0.
    EXPECT_EQ(static_cast<std::int32_t>(ObscuredInt{}), 0);
}

TEST(ObscuredInt, ArithmeticAndComparisonGoThroughThePlainValue) {
    ObscuredInt balance = 5000;
    ObscuredInt price = 300;
    balance = balance + price;
    EXPECT_EQ(balance, 5300);
    EXPECT_TRUE(balance > price);
    balance = balance - 5300;
    EXPECT_EQ(balance, 0);
}

TEST(ObscuredInt, TheSameValueIsNeverHeldTheSameWayTwice) {
    ObscuredInt a = 10000000;
    ObscuredInt b = 10000000;
    auto before = BytesOf(a);
    // Assigning the value it already holds must still change the bytes, so equality has to be
    // tested on the plain values, never on memory.
    a = 10000000;
    EXPECT_NE(BytesOf(a), before);
    EXPECT_NE(BytesOf(a), BytesOf(b));
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace lintas
