// Culture lookup through newlocale/nl_langinfo_l (multi-byte separators included) and the
// digit grouping itself.
#include "profile/number_format.h"

#include <langinfo.h>
#include <locale.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace lintas {
namespace {

// Turns a locale name into a separator and group sizes, then writes integers with them.
// FromEnvironment picks the name, FromLocaleName reads the C library's data, and Current keeps the
// result for FormatN0, which adds the sign around Grouped's digits. Names that mean the plain C
// locale, or that cannot be loaded, end in EnUs.
bool IsPlainCLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

std::string Grouped(std::uint32_t magnitude, const NumberCulture& culture) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    std::size_t sizeIndex = 0;
    int inGroup = 0;
    int groupSize = culture.groupSizes.empty() ? 0 : culture.groupSizes[0];
    for (std::size_t i = digits.size(); i-- > 0;) {
        // The separator goes in only when another digit follows, so 123 stays "123" and 1234
        // becomes "1,234".
        if (groupSize > 0 && inGroup == groupSize) {
            out.insert(0, culture.groupSeparator);
            inGroup = 0;
            // Stops at the last size, which then repeats: sizes 3 and 2 turn 1234567 into
            // "12,34,567".
            if (sizeIndex + 1 < culture.groupSizes.size()) {
                int next = culture.groupSizes[++sizeIndex];
                groupSize = next == CHAR_MAX ? 0 : next;  // CHAR_MAX: no further grouping
            }
        }
        out.insert(out.begin(), digits[i]);
        ++inGroup;
    }
    return out;
}

}  // namespace

NumberCulture NumberCulture::FromLocaleName(std::string_view name) {
    if (IsPlainCLocale(name)) return EnUs();
    // The std::string copy supplies the terminating zero that a string_view need not have.
    locale_t locale = newlocale(LC_NUMERIC_MASK, std::string(name).c_str(), locale_t{});
    if (!locale) return EnUs();
    NumberCulture culture;
    culture.groupSeparator = nl_langinfo_l(THOUSEP, locale);
    culture.groupSizes = nl_langinfo_l(GROUPING, locale);
    // Free only after both strings are copied, as the returned pointers belong to the locale.
    freelocale(locale);
    // Every culture groups its thousands; a locale with no grouping data behaves like C.
    if (culture.groupSeparator.empty() || culture.groupSizes.empty()) return EnUs();
    return culture;
}

NumberCulture NumberCulture::FromEnvironment() {
    // The first non-empty variable decides, even if its locale is not installed; later ones are
    // not tried.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value)
            return FromLocaleName(value);
    }
    return EnUs();
}

const NumberCulture& NumberCulture::Current() {
    // Initialised once, so later changes to the environment have no effect.
    static const NumberCulture culture = FromEnvironment();
    return culture;
}

std::string FormatN0(std::int32_t value, const NumberCulture& culture) {
    // Through the unsigned magnitude so INT32_MIN has one.
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    std::string text = Grouped(magnitude, culture);
    // INT32_MIN gives "-2,147,483,648" in en-US.
    return value < 0 ? "-" + text : text;
}

std::string FormatGroupedPrice(std::int32_t value, const NumberCulture& culture) {
    return FormatN0(value, culture);
}

}  // namespace lintas
