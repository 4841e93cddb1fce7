// Grouped whole numbers per culture, and how the culture is picked from the environment.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>

#include "profile/number_format.h"

namespace lintas {
namespace {

// Checks how whole numbers are grouped and which culture is chosen for it. A NumberCulture holds a
// separator and a string of group sizes; it is built directly, from a locale name, or from the
// environment, and FormatN0 applies it. Each row here gives one value with its text in both
// cultures.
struct FormatCase {
    std::int32_t value;
    const char* enUs;
    const char* idId;
};

TEST(FormatN0, GroupsThousandsWithoutDecimals) {
    const auto en = NumberCulture::FromLocaleName("en_US.UTF-8");
    const auto id = NumberCulture::FromLocaleName("id_ID.UTF-8");
    for (const FormatCase& c : std::initializer_list<FormatCase>{
             {0, "0", "0"},
             {999, "999", "999"},
             {1000, "1,000", "1.000"},
             {1234567, "1,234,567", "1.234.567"},
             {10000000, "10,000,000", "10.000.000"},
             {-4800, "-4,800", "-4.800"},
             {INT32_MAX, "2,147,483,647", "2.147.483.647"},
             {INT32_MIN, "-2,147,483,648", "-2.147.483.648"},
         }) {
        EXPECT_EQ(FormatN0(c.value, en), c.enUs);
        EXPECT_EQ(FormatN0(c.value, id), c.idId);
        // The price formatter must agree with FormatN0 on every row, INT32_MIN included, whose
        // positive counterpart does not fit in 32 bits.
        EXPECT_EQ(FormatGroupedPrice(c.value, en), c.enUs);
    }
}

TEST(FormatN0, FollowsUnevenGroupSizes) {
    // Sizes are read from the right and the last one repeats: 1234567 splits into 567, then 34,
    // then 12.
    NumberCulture lakh{",", "\3\2"};
    EXPECT_EQ(FormatN0(1234567, lakh), "12,34,567");
    // 0x7f is CHAR_MAX where char is signed, the C locale's mark for no further grouping, so
    // everything left of 890 stays together.
    NumberCulture thenStop{" ", std::string("\3\x7f", 2)};
    EXPECT_EQ(FormatN0(1234567890, thenStop), "1234567 890");
}

TEST(NumberCulture, UnknownOrPlainLocalesGroupLikeEnUs) {
    for (const char* name : {"", "C", "POSIX", "C.UTF-8", "xx_XX.UTF-8", "garbage"}) {
        EXPECT_EQ(FormatN0(1234567, NumberCulture::FromLocaleName(name)), "1,234,567") << name;
    }
}

// Sets or, for null, unsets a variable for the length of a scope. The old value is copied, since
// setenv may invalidate what getenv returned, and a variable that was absent is removed again at
// the end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(NumberCulture, LcAllThenLcNumericThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {nullptr, nullptr, "id_ID.UTF-8", "10.000.000"},
             {"en_US.UTF-8", nullptr, "id_ID.UTF-8", "10,000,000"},
             {nullptr, "id_ID.UTF-8", "en_US.UTF-8", "10.000.000"},
             {nullptr, nullptr, nullptr, "10,000,000"},
         }) {
        // The three guards last for one round of the loop, so each row starts from the real
        // environment. The first variable that is set decides.
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv numeric("LC_NUMERIC", c.lcNumeric);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(FormatN0(10000000, NumberCulture::FromEnvironment()), c.expected);
    }
}

}  // namespace
}  // namespace lintas
