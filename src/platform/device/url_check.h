// Which links the game may hand to the system: only https: pages and the store's own market:
// scheme, never an empty text or one that starts with '-' (a handler could read it as an
// option), never one with spaces or control characters. Depends on the standard library.
#pragma once

#include <string_view>

namespace lintas {

enum class UrlVerdict { Accepted, Empty, LeadingDash, BadCharacter, SchemeNotAllowed, NoTarget };

[[nodiscard]] UrlVerdict CheckUrl(std::string_view url);
// Why a link was refused, for the log ("accepted" for an accepted one).
[[nodiscard]] std::string_view DescribeUrlVerdict(UrlVerdict verdict);

}  // namespace lintas
