// Reading the console's request lines with a cap on their length, so input without a
// newline cannot grow the process without bound. Depends on the standard library.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace lintas {

// A request longer than this is answered with an error and skipped up to the next newline.
inline constexpr std::size_t kMaxRequestBytes = std::size_t{4} << 20;

enum class RequestLine { kRead, kTooLong, kEnd };

// The next line without its newline (the last one may lack it). kTooLong leaves `line`
// empty, having read past the rest of that line; kEnd means nothing was left to read.
RequestLine ReadRequestLine(std::istream& in, std::string& line,
                            std::size_t cap = kMaxRequestBytes);

}  // namespace lintas
