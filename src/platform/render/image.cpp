// PNG through libpng's simplified API, JPEG through libjpeg(-turbo) with a longjmp error
// handler so a broken file logs and returns instead of calling exit().
#include "platform/render/image.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Turns PNG and JPEG bytes into top-row-first RGBA bitmaps and back. Loading a file checks its
// size, reads it whole and passes the bytes to the decoder, which picks a codec by signature,
// checks the dimensions before allocating pixels, and shrinks the result last. Saving picks the
// format from the extension, encodes in memory and only then opens the file. Failures travel up as
// nullopt, false or an empty vector, with decode failures logged where they are found. The
// functions share no state.
bool HasPngSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool HasJpegSignature(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// Logs the refusal itself, so callers only clean up and return. Both decoders cast unsigned sizes
// to int, and one too large for int turns negative and fails the test above zero.
bool DimensionsAllowed(int width, int height, int maxSide, const std::string& what) {
    if (width > 0 && height > 0 && width <= maxSide && height <= maxSide) return true;
    Log::Warning(
        fmt::format("{}: refused, {}x{} pixels is outside 1..{}", what, width, height, maxSide));
    return false;
}

// The largest JPEG scale of 1/1, 1/2, 1/4 or 1/8 that still keeps the longer side at or above
// `fitSide`, so the final averaging has the pixels it needs.
unsigned JpegScaleDenominator(unsigned width, unsigned height, int fitSide) {
    if (fitSide <= 0) return 1;
    const unsigned longer = std::max(width, height);
    // For 4000x3000 with fitSide 1024, 4000/2 = 2000 is still enough but 4000/4 = 1000 is not, so
    // the answer is 2. The JPEG then decodes to 2000x1500, and ScaleToFit brings it to 1024x768.
    unsigned denominator = 1;
    while (denominator < 8 && longer / (denominator * 2) >= unsigned(fitSide)) denominator *= 2;
    return denominator;
}

std::optional<Bitmap> DecodePng(std::span<const uint8_t> bytes, const std::string& what,
                                int maxSide) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        Log::Warning(fmt::format("{}: not a readable PNG ({})", what, png.message));
        return std::nullopt;
    }
    // Only the header has been read here, so a huge picture is refused before its pixel buffer is
    // allocated. From here on a return without a finished read must free the png_image state.
    if (!DimensionsAllowed(int(png.width), int(png.height), maxSide, what)) {
        png_image_free(&png);
        return std::nullopt;
    }
    // Asking for RGBA makes libpng convert grey, palette and 16-bit files, so the buffer size
    // below is four bytes per pixel whatever the file holds.
    png.format = PNG_FORMAT_RGBA;
    Bitmap image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        Log::Warning(fmt::format("{}: PNG data is broken ({})", what, png.message));
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// The manager must stay the first member: libjpeg only hands back a pointer to it, and OnJpegError
// casts that pointer to the whole struct to reach the jump buffer and the message.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is formatted before the jump, while
// the codec's error state is at hand, and the code after setjmp reads it from the struct.
void OnJpegError(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// Replaces libjpeg's default printing to stderr. Warnings do not stop a decode, so a file with
// minor damage can still give a picture.
void IgnoreJpegMessage(j_common_ptr) {}

// Kept free of C++ objects with destructors between setjmp and longjmp.
bool DecodeJpegInto(std::span<const uint8_t> bytes, const std::string& what,
                    const DecodeOptions& options, Bitmap& image) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    error.manager.output_message = IgnoreJpegMessage;
    // Returns 0 when first called and 1 when OnJpegError jumps back. It is set before the
    // decompressor is created, so an error in any later libjpeg call lands here. The struct starts
    // zeroed, which lets the destroy call cope with a creation that failed early.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        Log::Warning(fmt::format("{}: JPEG data is broken ({})", what, error.message));
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!DimensionsAllowed(int(info.image_width), int(info.image_height), options.maxSide, what)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Output settings belong between reading the header, which fills in defaults, and starting the
    // decompressor, which fixes the output size. The RGBA colour space is a libjpeg-turbo
    // extension and fills alpha with 255.
    info.out_color_space = JCS_EXT_RGBA;
    info.scale_num = 1;
    info.scale_denom = JpegScaleDenominator(info.image_width, info.image_height, options.fitSide);
    jpeg_start_decompress(&info);
    // These are the sizes after scaling, not those in the header, so the buffer matches the rows
    // that will be written.
    image.width = int(info.output_width);
    image.height = int(info.output_height);
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline with each row read, so it serves as both loop counter
        // and row index.
        JSAMPROW row = image.rgba.data() + size_t(info.output_scanline) * size_t(image.width) * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::vector<uint8_t> EncodePng(const Bitmap& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass has no target buffer and only reports the size needed; the second writes into
    // a vector of that size.
    if (!png_image_write_get_memory_size(png, size, 0, image.rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

bool EncodeJpegInto(const Bitmap& image, int quality, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    // With a null buffer and zero size, jpeg_mem_dest makes libjpeg allocate the output itself and
    // report it through the two pointers.
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = JDIMENSION(image.width);
    info.image_height = JDIMENSION(image.height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on the input colour space, so that is set first; quality comes after, as
    // the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPLE*>(image.rgba.data() +
                                         size_t(info.next_scanline) * size_t(image.width) * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& image, int quality) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> out;
    if (EncodeJpegInto(image, quality, &buffer, &size)) out.assign(buffer, buffer + size);
    // libjpeg allocates with malloc, so the buffer goes back through free, after its bytes were
    // copied into the vector.
    std::free(buffer);
    return out;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    // Compares from the last character backwards. The length check above keeps the walk within the
    // text.
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

void Bitmap::FlipVertically() {
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> row(stride);
    // Swaps rows from the outside in. With height 5 it swaps 0 with 4 and 1 with 3, and row 2
    // stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + size_t(top) * stride;
        uint8_t* b = rgba.data() + size_t(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

Bitmap ScaleToFit(Bitmap image, int fitSide) {
    if (fitSide <= 0 || !image.IsValid() || std::max(image.width, image.height) <= fitSide)
        return image;
    const double scale = double(fitSide) / double(std::max(image.width, image.height));
    Bitmap out;
    // Rounds to the nearest pixel but keeps at least one: 4000x1 fitted to 1000 has a scaled
    // height of 0.25, which would round to 0.
    out.width = std::max(1, int(image.width * scale + 0.5));
    out.height = std::max(1, int(image.height * scale + 0.5));
    out.rgba.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Each output row averages the source rows y0 up to but not including y1. Shrinking 5 rows
        // to 2 gives 0..2 and 2..5, so the boxes meet without gap or overlap. The max keeps a box
        // from being empty, which would divide by zero below.
        const int y0 = int(int64_t(y) * image.height / out.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * image.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(int64_t(x) * image.width / out.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * image.width / out.width));
            // 32 bits are enough for a box of 4096x4096 pixels: at 255 each the sum is 4278190080.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = image.rgba.data() + (size_t(sy) * size_t(image.width) + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, p += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
            }
            const uint32_t count = uint32_t((x1 - x0) * (y1 - y0));
            uint8_t* q = out.rgba.data() + (size_t(y) * size_t(out.width) + x) * 4;
            // Adding half the count rounds to nearest: four samples summing to 507 give (507 + 2)
            // / 4 = 127, where plain division gives 126.
            for (int c = 0; c < 4; ++c) q[c] = uint8_t((sum[c] + count / 2) / count);
        }
    }
    return out;
}

std::optional<Bitmap> DecodeImage(std::span<const uint8_t> bytes, const std::string& what,
                                  const DecodeOptions& options) {
    if (bytes.size() > kMaxImageFileBytes) {
        Log::Warning(fmt::format("{}: refused, {} bytes is over the {} byte limit", what,
                                 bytes.size(), kMaxImageFileBytes));
        return std::nullopt;
    }
    std::optional<Bitmap> image;
    if (HasPngSignature(bytes)) {
        image = DecodePng(bytes, what, options.maxSide);
    } else if (HasJpegSignature(bytes)) {
        Bitmap jpeg;
        if (DecodeJpegInto(bytes, what, options, jpeg)) image = std::move(jpeg);
    } else {
        Log::Warning(fmt::format("{}: neither PNG nor JPEG", what));
    }
    // JPEG scaling only works in powers of two and stops at or above fitSide, so this step still
    // brings the picture to its exact size.
    if (image && options.fitSide > 0) image = ScaleToFit(std::move(*image), options.fitSide);
    return image;
}

std::optional<Bitmap> LoadImageFile(const std::string& path, const DecodeOptions& options) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        Log::Warning(fmt::format("{}: cannot open picture", path));
        return std::nullopt;
    }
    // The file was opened at its end, so the position is its size; a negative value means the
    // query failed. Checking it here avoids allocating for an oversized file.
    const std::streamoff size = file.tellg();
    if (size < 0 || size_t(size) > kMaxImageFileBytes) {
        Log::Warning(fmt::format("{}: refused, {} bytes is over the {} byte limit", path,
                                 static_cast<long long>(size), kMaxImageFileBytes));
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) {
        Log::Warning(fmt::format("{}: read failed", path));
        return std::nullopt;
    }
    return DecodeImage(bytes, path, options);
}

std::vector<uint8_t> EncodeImage(const Bitmap& image, ImageFormat format, int jpegQuality) {
    // The encoders read width * height * 4 bytes without a check of their own, so a bitmap whose
    // buffer does not match must stop here.
    if (!image.IsValid()) return {};
    return format == ImageFormat::kJpeg ? EncodeJpeg(image, jpegQuality) : EncodePng(image);
}

bool SaveImageFile(const Bitmap& image, const std::string& path) {
    const bool jpeg = EndsWithNoCase(path, ".jpg") || EndsWithNoCase(path, ".jpeg");
    const std::vector<uint8_t> bytes =
        EncodeImage(image, jpeg ? ImageFormat::kJpeg : ImageFormat::kPng);
    // Encoding comes before opening because opening truncates: a picture that cannot be encoded
    // leaves an existing file untouched.
    if (bytes.empty()) {
        Log::Error(
            fmt::format("{}: could not encode a {}x{} picture", path, image.width, image.height));
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
        Log::Error(fmt::format("{}: cannot write picture", path));
        return false;
    }
    return true;
}

}  // namespace lintas
