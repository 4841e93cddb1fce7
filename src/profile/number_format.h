// Whole numbers grouped by the player's culture: the wallet's "N0" display and the garage's
// "{0:#,0}" prices. The culture comes from LC_ALL, LC_NUMERIC or LANG (in that order); when
// it is unset, C/POSIX, or not installed on this machine, en-US grouping is used.
// Depends on the C library's locale data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lintas {

struct NumberCulture {
    std::string groupSeparator = ",";
    // Digits per group from the right; the last size repeats ("\3" is groups of three).
    std::string groupSizes = "\3";

    [[nodiscard]] static NumberCulture EnUs() { return {}; }
    // The culture of an installed locale name such as "id_ID.UTF-8"; en-US otherwise.
    [[nodiscard]] static NumberCulture FromLocaleName(std::string_view name);
    [[nodiscard]] static NumberCulture FromEnvironment();
    // Resolved once from the environment at first use.
    [[nodiscard]] static const NumberCulture& Current();
};

// "N0": thousands grouped, no decimals (1234567 -> "1,234,567" in en-US).
[[nodiscard]] std::string FormatN0(std::int32_t value,
                                   const NumberCulture& culture = NumberCulture::Current());
// "{0:#,0}": the same grouping for whole numbers, kept apart because the garage asks for it.
[[nodiscard]] std::string FormatGroupedPrice(
    std::int32_t value, const NumberCulture& culture = NumberCulture::Current());

}  // namespace lintas
