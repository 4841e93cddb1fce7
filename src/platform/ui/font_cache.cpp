// File layout: magic, layout version, key, payload length, checksum of the payload, the
// payload. The payload is the atlas's texture size, its white-pixel and line coordinates, the
// built fonts' tables as the atlas holds them, where each picture lies, then the RGBA pixels. Written
// to a temporary name and renamed, so a killed run leaves the old file or the new.
#include "platform/ui/font_cache.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/byte_reader.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

// Keeps a built ImGui font atlas in one binary file behind a checked header. A caller folds its
// sources into a key with Fold and FoldFile, tries Load with it, and after a false result builds
// the atlas itself and passes it to Store under the same key. Store serialises through Payload and
// PutFont; Load checks the header, then rebuilds through Restore and GetFont. The writing and
// reading functions mirror each other field by field, so a change to one side needs the same
// change on the other.
constexpr char kMagic[4] = {'L', 'U', 'I', 'F'};
// The atlas's tables are stored as this build of the UI library lays them out.
constexpr uint32_t kLayout =
    1u | uint32_t(IMGUI_VERSION_NUM) << 8 | uint32_t(sizeof(ImFontGlyph) + sizeof(ImWchar)) << 24;
// Bounds both the sides Restore accepts and, at four bytes a pixel, the file size Load will read:
// 8192 x 8192 x 4 is 256 MiB, plus 4 MiB for the tables.
constexpr int kMaxSide = 8192;
constexpr uint32_t kMaxFonts = 16;
constexpr uint32_t kMaxPictures = 4096;
constexpr uint32_t kMaxNameBytes = 4096;
constexpr size_t kLines = IM_DRAWLIST_TEX_LINES_WIDTH_MAX + 1;
constexpr ImWchar kNoGlyph = ImWchar(-1);

// Copied to and from the file as raw bytes, so the order and width of the fields are part of the
// format.
struct Header {
    char magic[4];
    uint32_t layout;
    uint64_t key;
    uint64_t length;
    uint64_t checksum;
};

// FNV-1a over 8-byte words: two megabytes of pixels are checked in a fraction of a millisecond.
uint64_t Checksum(std::span<const char> bytes) {
    uint64_t hash = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    // The tail goes in byte by byte: 20 bytes make two words and four single steps. The cast to
    // uint8_t stops a negative char from sign-extending over the whole hash.
    for (; i < bytes.size(); ++i) hash = (hash ^ uint8_t(bytes[i])) * 1099511628211ull;
    return hash;
}

class Writer {
public:
    template <typename T>
    void Put(const T& value) {
        Raw(&value, sizeof(T));
    }
    template <typename T>
    void PutVector(const ImVector<T>& values) {
        Put(uint32_t(values.Size));
        Raw(values.Data, sizeof(T) * size_t(values.Size));
    }
    void Raw(const void* data, size_t size) {
        const auto* bytes = static_cast<const char*>(data);
        out.insert(out.end(), bytes, bytes + size);
    }
    void PutString(const std::string& text) {
        Put(uint32_t(text.size()));
        Raw(text.data(), text.size());
    }
    std::vector<char> out;
};

// An ImVector stored as its count, then its items.
template <typename T>
bool GetVector(ByteReader& r, ImVector<T>& values) {
    uint32_t count = 0;
    // Dividing the remaining bytes avoids the overflow that count * sizeof(T) could have, and
    // refuses a count before memory is taken for it: with 10 bytes left and 4-byte items, at most
    // 2 pass.
    if (!r.Get(count) || size_t(count) > r.remaining() / sizeof(T)) return false;
    values.resize(int(count));
    return r.GetBytes(values.Data, sizeof(T) * count);
}

bool GetString(ByteReader& r, std::string& text) {
    uint32_t size = 0;
    if (!r.Get(size) || size > kMaxNameBytes || size > r.remaining()) return false;
    text.resize(size);
    return r.GetBytes(text.data(), size);
}

void PutFont(Writer& w, const ImFont& font) {
    w.Put(font.FontSize);
    w.Put(font.FallbackAdvanceX);
    w.Put(font.Scale);
    w.Put(font.Ascent);
    w.Put(font.Descent);
    w.Put(font.MetricsTotalSurface);
    w.Put(font.FallbackChar);
    w.Put(font.EllipsisChar);
    w.Put(font.DotChar);
    // A pointer means nothing in another run, so the fallback glyph is stored as its index in
    // Glyphs, with -1 for none.
    w.Put(int32_t(font.FallbackGlyph ? font.FallbackGlyph - font.Glyphs.Data : -1));
    w.PutVector(font.IndexAdvanceX);
    w.PutVector(font.IndexLookup);
    w.PutVector(font.Glyphs);
    w.Raw(font.Used4kPagesMap, sizeof(font.Used4kPagesMap));
}

bool GetFont(ByteReader& r, ImFont& font) {
    int32_t fallback = -1;
    // Reads in exactly PutFont's order; && stops at the first field that fails.
    const bool read = r.Get(font.FontSize) && r.Get(font.FallbackAdvanceX) && r.Get(font.Scale) &&
                      r.Get(font.Ascent) && r.Get(font.Descent) &&
                      r.Get(font.MetricsTotalSurface) && r.Get(font.FallbackChar) &&
                      r.Get(font.EllipsisChar) && r.Get(font.DotChar) && r.Get(fallback) &&
                      GetVector(r, font.IndexAdvanceX) && GetVector(r, font.IndexLookup) &&
                      GetVector(r, font.Glyphs) &&
                      r.GetBytes(font.Used4kPagesMap, sizeof(font.Used4kPagesMap));
    // Both tables are indexed by character code, so they must be equally long.
    if (!read || font.IndexAdvanceX.Size != font.IndexLookup.Size) return false;
    // The lookup indexes the glyphs directly: an index past them would read out of bounds.
    for (ImWchar index : font.IndexLookup)
        if (index != kNoGlyph && int(index) >= font.Glyphs.Size) return false;
    if (fallback < -1 || fallback >= font.Glyphs.Size) return false;
    // Taken only after Glyphs has its final size, since a later resize could move the items.
    font.FallbackGlyph = fallback < 0 ? nullptr : &font.Glyphs[fallback];
    font.DirtyLookupTables = false;
    return true;
}

std::vector<char> Payload(ImFontAtlas& atlas, const UiPictureAtlas& pictures) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Builds the atlas first if it has not been built; the pixels stay owned by the atlas.
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    Writer w;
    w.Put(int32_t(width));
    w.Put(int32_t(height));
    w.Put(atlas.TexUvScale);
    w.Put(atlas.TexUvWhitePixel);
    w.Raw(atlas.TexUvLines, sizeof(ImVec4) * kLines);
    w.Put(uint32_t(atlas.Fonts.Size));
    for (const ImFont* font : atlas.Fonts) PutFont(w, *font);
    w.Put(uint32_t(pictures.regions().size()));
    for (const auto& [name, region] : pictures.regions()) {
        w.PutString(name);
        w.Put(region);
    }
    w.Raw(pixels, size_t(width) * size_t(height) * 4);
    return std::move(w.out);
}

// Reads what Payload wrote, in the same order. On false the atlas may be half filled, and Load
// clears it.
bool Restore(std::span<const char> payload, ImFontAtlas& atlas, UiPictureAtlas& pictures) {
    ByteReader r(payload);
    int32_t width = 0, height = 0;
    uint32_t fonts = 0, regions = 0;
    if (!r.Get(width) || !r.Get(height) || width < 1 || height < 1 || width > kMaxSide ||
        height > kMaxSide || !r.Get(atlas.TexUvScale) || !r.Get(atlas.TexUvWhitePixel) ||
        !r.GetBytes(atlas.TexUvLines, sizeof(ImVec4) * kLines) || !r.Get(fonts) || fonts < 1 ||
        fonts > kMaxFonts)
        return false;
    for (uint32_t i = 0; i < fonts; ++i) {
        ImFont* font = IM_NEW(ImFont);
        // Handed to the atlas before it is read, so that clearing the atlas frees the font even
        // when GetFont fails.
        atlas.Fonts.push_back(font);
        font->ContainerAtlas = &atlas;
        if (!GetFont(r, *font)) return false;
    }
    if (!r.Get(regions) || regions > kMaxPictures) return false;
    for (uint32_t i = 0; i < regions; ++i) {
        std::string name;
        UiAtlasRegion region{};
        if (!GetString(r, name) || !r.Get(region)) return false;
        pictures.Place(std::move(name), region);
    }
    const size_t bytes = size_t(width) * size_t(height) * 4;
    // The pixels must be exactly what is left, so a wrong size or trailing bytes are refused
    // before the buffer is allocated: a 512 x 256 atlas needs 524288 bytes.
    if (r.remaining() != bytes) return false;
    // Taken from ImGui's allocator because the atlas frees it, also after a failed read.
    atlas.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(bytes));
    if (!r.GetBytes(atlas.TexPixelsRGBA32, bytes)) return false;
    atlas.TexWidth = width;
    atlas.TexHeight = height;
    atlas.TexPixelsUseColors = regions > 0;
    atlas.TexReady = true;
    return true;
}

}  // namespace

uint64_t FontCache::Fold(uint64_t key, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) key = (key ^ bytes[i]) * 1099511628211ull;
    return key;
}

bool FontCache::FoldFile(uint64_t& key, const std::filesystem::path& file) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return false;
    const auto changed = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    if (error) return false;
    const std::string path = file.string();
    // The key changes only after both queries have succeeded, so a false return leaves it as it
    // was.
    key = Fold(key, path.data(), path.size());
    key = Fold(key, &size, sizeof(size));
    key = Fold(key, &changed, sizeof(changed));
    return true;
}

bool FontCache::Load(const std::filesystem::path& file, uint64_t key, ImFontAtlas& atlas,
                     UiPictureAtlas& pictures) {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return false;  // not cached yet
    // For a file that exists but cannot be used: warns, empties whatever Restore had put in the
    // atlas, and gives the false that Load returns.
    auto refuse = [&](const char* why) {
        Log::Warning(fmt::format("Cached UI fonts {} {}; baking them again", file.string(), why));
        atlas.Clear();
        return false;
    };
    constexpr uintmax_t kMaxBytes = uintmax_t(kMaxSide) * kMaxSide * 4 + (4u << 20);
    // Checked before the buffer is sized, so a huge file is not read into memory and the header
    // copy below stays inside the bytes.
    if (size < sizeof(Header) || size > kMaxBytes) return refuse("are damaged");
    // Read in one go: eight megabytes through a stream iterator took most of a start's wait.
    std::vector<char> bytes(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.read(bytes.data(), std::streamsize(size)) || in.gcount() != std::streamsize(size))
        return refuse("could not be read");
    Header h{};
    std::memcpy(&h, bytes.data(), sizeof(h));
    const std::span<const char> payload(bytes.data() + sizeof(h), bytes.size() - sizeof(h));
    // Damage is checked first, so that a mismatch of layout or key below points to other sources
    // or another ImGui build. Restore runs only after both checks, since it copies the tables raw.
    if (std::memcmp(h.magic, kMagic, sizeof(kMagic)) != 0 || h.length != payload.size() ||
        Checksum(payload) != h.checksum)
        return refuse("are damaged");
    if (h.layout != kLayout || h.key != key) return refuse("were made from other fonts");
    if (!Restore(payload, atlas, pictures)) return refuse("are damaged");
    return true;
}

void FontCache::Store(const std::filesystem::path& file, uint64_t key, ImFontAtlas& atlas,
                      const UiPictureAtlas& pictures) {
    const std::vector<char> payload = Payload(atlas, pictures);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof(kMagic));
    h.layout = kLayout;
    h.key = key;
    h.length = payload.size();
    h.checksum = Checksum(payload);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // In the same folder as the target, so the rename does not cross file systems; fonts.bin is
    // written as fonts.bin.new.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        // The block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof(h));
        out.write(payload.data(), std::streamsize(payload.size()));
        if (!out) {
            Log::Warning(fmt::format("UI fonts could not be cached in {}", file.string()));
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
        Log::Warning(fmt::format("UI fonts could not be cached: {}", error.message()));
}

}  // namespace lintas
