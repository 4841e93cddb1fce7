// RIFF/WAVE writing and reading, PCM 16-bit mono.
#include "content/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace lintas::content {

namespace {

// The bytes go out in the machine's own order, which is the order RIFF wants on a little-endian
// machine.
void Put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

}  // namespace

bool WriteWav(const Sound& sound, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    // RIFF counts what follows its first 8 bytes: the other 36 of the 44 header bytes, plus the
    // samples. 100 samples give 200 data bytes and a size of 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(sound.sampleRate));
    Put32(out, static_cast<uint32_t>(sound.sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : sound.samples) {
        // Clamping comes before scaling so that a loud sample cannot wrap round in 16 bits: 1.5
        // becomes 32767 and -1.5 becomes -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return static_cast<bool>(out);
}

bool ReadWav(const std::filesystem::path& file, Sound& sound) {
    std::ifstream in(file, std::ios::binary);
    char header[44];
    // The layout is fixed, with "data" at byte 36, so a WAV carrying another chunk before its
    // samples is refused, as is a file shorter than 44 bytes.
    if (!in.read(header, 44) || std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVEfmt ", 8) != 0 ||
        std::memcmp(header + 36, "data", 4) != 0) {
        return false;
    }
    uint16_t format, channels, bits;
    uint32_t rate, bytes;
    std::memcpy(&format, header + 20, 2);
    std::memcpy(&channels, header + 22, 2);
    std::memcpy(&rate, header + 24, 4);
    std::memcpy(&bits, header + 34, 2);
    std::memcpy(&bytes, header + 40, 4);
    if (format != 1 || channels != 1 || bits != 16) return false;
    std::vector<int16_t> pcm(bytes / 2);
    // Fewer samples than the header promises means failure. The caller's sound is filled only
    // after this last test, so a false return leaves it untouched.
    if (!in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2))) return false;
    sound.sampleRate = static_cast<int>(rate);
    sound.samples.resize(pcm.size());
    std::transform(pcm.begin(), pcm.end(), sound.samples.begin(), [](int16_t v) { return v / 32767.f; });
    return true;
}

}  // namespace lintas::content
