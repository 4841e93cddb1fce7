// The link check: a short allow-list of schemes, compared without regard to case.
#include "platform/device/url_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace lintas {
namespace {

// Judges a link by its text alone, without opening or contacting anything. CheckUrl runs its tests
// in a fixed order and returns at the first that fails, so a link with several faults gets the
// earliest verdict, which DescribeUrlVerdict turns into words. Schemes are listed here in lower
// case because the link's own is lowered before the comparison.
constexpr std::array<std::string_view, 2> kAllowedSchemes = {"https", "market"};

bool IsUnsafeCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
    // would count as control characters.
    return u <= 0x20 || u == 0x7f;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

UrlVerdict CheckUrl(std::string_view url) {
    if (url.empty()) return UrlVerdict::Empty;
    if (url.front() == '-') return UrlVerdict::LeadingDash;
    if (std::any_of(url.begin(), url.end(), IsUnsafeCharacter)) return UrlVerdict::BadCharacter;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return UrlVerdict::SchemeNotAllowed;
    const std::string scheme = Lowered(url.substr(0, colon));
    if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end())
        return UrlVerdict::SchemeNotAllowed;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.find_first_not_of('/') == std::string_view::npos) return UrlVerdict::NoTarget;
    return UrlVerdict::Accepted;
}

std::string_view DescribeUrlVerdict(UrlVerdict verdict) {
    switch (verdict) {
        case UrlVerdict::Accepted:
            return "accepted";
        case UrlVerdict::Empty:
            return "the link is empty";
        case UrlVerdict::LeadingDash:
            return "the link starts with '-'";
        case UrlVerdict::BadCharacter:
            return "the link holds a space or a control character";
        case UrlVerdict::SchemeNotAllowed:
            return "only https: and market: links are opened";
        case UrlVerdict::NoTarget:
            return "the link names no page";
    }
    return "unknown";
}

}  // namespace lintas
