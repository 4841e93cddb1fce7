// File layout: magic, layout version, key (FNV-1a of the sources and the driver's vendor,
// renderer and version), binary format, binary length, FNV-1a of the binary, the binary.
// Written to a temporary name and renamed, so a killed run leaves the old file or the new.
#include "platform/render/program_cache.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/log.h"

namespace lintas {
namespace {

constexpr char kCacheMagic[4] = {'L', 'P', 'G', 'B'};
constexpr uint32_t kLayout = 1;
// 16u << 20 is 16,777,216 bytes. Load tests the size on disk against this before reading, so an
// oversized file never reaches memory.
constexpr uintmax_t kMaxFileBytes = 16u << 20;

// Written and read back as raw bytes, so the field order and sizes are the file format: 4 + 4 + 8
// + 4 + 4 + 8 = 32 bytes, with the 64-bit fields on multiples of 8. Changing a field calls for a
// new kLayout, or old files would be misread.
struct Header {
    char magic[4];
    uint32_t layout;
    uint64_t key;
    uint32_t format;
    uint32_t length;
    uint64_t checksum;
};

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

// Passing an earlier result as `hash` continues that hash over more data, which is how KeyOf joins
// two strings without copying them together. The multiplication wraps modulo 2^64 by design.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 1469598103934665603ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// glGetString gives null on an error, and a std::string must not be built from null.
std::string GlString(GLenum what) {
    const auto* text = reinterpret_cast<const char*>(glGetString(what));
    return text ? text : "";
}

// The driver's hash seeds the hash of the sources, so a change in either gives another key. The
// newlines keep the three driver strings apart: "ab" then "c" hashes differently from "a" then
// "bc".
uint64_t KeyOf(const std::string& sources) {
    const std::string driver =
        GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n';
    return Fnv1a(sources.data(), sources.size(), Fnv1a(driver.data(), driver.size()));
}

// Our program names ("Skybox/Procedural") as plain file names.
std::string FileName(const std::string& name) {
    std::string out;
    // The cast matters because isalnum is undefined for negative char values, which non-ASCII
    // bytes can be. "Skybox/Procedural" becomes "Skybox_Procedural.glprogram", with no separator
    // left to form a subfolder.
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out + ".glprogram";
}

}  // namespace

void ProgramCache::SetFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& ProgramCache::folder() {
    return Folder();
}

bool ProgramCache::Supported() {
    // Tested first, so with caching off no GL call is made here.
    if (Folder().empty()) return false;
    // 41 stands for GL 4.1, where program binaries became core; older desktop contexts need the
    // extension. A driver may offer the calls and still list no formats, hence the count below.
    if (epoxy_is_desktop_gl() && epoxy_gl_version() < 41 &&
        !epoxy_has_gl_extension("GL_ARB_get_program_binary"))
        return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

std::filesystem::path ProgramCache::FileOf(const std::string& name) {
    return Folder() / FileName(name);
}

uint32_t ProgramCache::Load(const std::string& name, const std::string& sources) {
    if (!Supported()) return 0;
    const std::filesystem::path path = FileOf(name);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return 0;  // not cached yet
    auto refuse = [&](const char* why) {
        Log::Warning(fmt::format("Cached shader program {} {}; building it again", name, why));
        return 0u;
    };
    // Beyond this point the file holds a whole header, so the memcpy and the subtraction of
    // sizeof(h) stay in range.
    if (size < sizeof(Header) || size > kMaxFileBytes) return refuse("is damaged");
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Header h{};
    // An open that failed leaves `bytes` empty, and a file that changed since its size was taken
    // gives another count; both end here.
    if (bytes.size() != size) return refuse("could not be read");
    std::memcpy(&h, bytes.data(), sizeof(h));
    const char* binary = bytes.data() + sizeof(h);
    // The order counts: the length is matched to the file before Fnv1a reads that many bytes.
    if (std::memcmp(h.magic, kCacheMagic, sizeof(kCacheMagic)) != 0 || h.layout != kLayout ||
        h.length != size - sizeof(h) || Fnv1a(binary, h.length) != h.checksum)
        return refuse("is damaged");
    if (h.key != KeyOf(sources)) return refuse("was made from other shaders or for another driver");
    const GLuint program = glCreateProgram();
    glProgramBinary(program, h.format, binary, GLsizei(h.length));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return refuse("was refused by the driver");
}

void ProgramCache::Store(const std::string& name, const std::string& sources, uint32_t program) {
    if (!program || !Supported()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    Header h{};
    std::memcpy(h.magic, kCacheMagic, sizeof(kCacheMagic));
    h.layout = kLayout;
    h.key = KeyOf(sources);
    h.format = format;
    // The driver reports how much it really wrote, which may be less than the buffer; header,
    // checksum and file all use that count.
    h.length = uint32_t(written);
    h.checksum = Fnv1a(binary.data(), size_t(written));
    std::error_code error;
    std::filesystem::create_directories(Folder(), error);
    const std::filesystem::path path = FileOf(name);
    const std::filesystem::path temporary = path.string() + ".new";
    {
        // The inner block closes the stream before the rename below moves the file into place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof(h));
        out.write(binary.data(), written);
        if (!out) {
            Log::Warning(fmt::format("Shader program {} could not be cached in {}", name,
                                     Folder().string()));
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
        Log::Warning(fmt::format("Shader program {} could not be cached: {}", name, error.message()));
}

}  // namespace lintas
