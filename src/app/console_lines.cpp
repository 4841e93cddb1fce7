// ReadRequestLine: one capped line from the stream's buffer.
#include "app/console_lines.h"

namespace lintas {

RequestLine ReadRequestLine(std::istream& in, std::string& line, std::size_t cap) {
    using Traits = std::istream::traits_type;
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    bool readAny = false, tooLong = false;
    // `c` stays an int so that a 0xFF byte is not mistaken for the end of input.
    for (int c = buffer->sbumpc(); !Traits::eq_int_type(c, Traits::eof()); c = buffer->sbumpc()) {
        readAny = true;
        if (c == '\n') return tooLong ? RequestLine::kTooLong : RequestLine::kRead;
        if (tooLong) continue;
        // With a cap of 4, "abcd" is read and "abcde" is too long.
        if (line.size() == cap) {
            tooLong = true;
            std::string().swap(line);  // give the memory back at once
            continue;
        }
        line.push_back(static_cast<char>(c));
    }
    // Reading the buffer directly leaves the stream's flags alone, so the end is recorded by hand.
    in.setstate(std::ios::eofbit);
    if (tooLong) return RequestLine::kTooLong;
    // An empty line is still kRead.
    return readAny ? RequestLine::kRead : RequestLine::kEnd;
}

}  // namespace lintas
