// libmpg123 streaming decoder; see mp3_stream.h.
#include "platform/audio/mp3_stream.h"

#include <mpg123.h>

#include <cstdio>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Decodes an MP3 through libmpg123 and hands out interleaved 16-bit frames on demand. Open refuses
// files above 256 MiB, attaches a stdio-buffered reader to a new handle, scans the file, then
// locks the output format, so a stream it returns has its rate, channel count and length settled.
// Read and Seek then share the one decoding position kept inside the handle.
constexpr std::uintmax_t kMaxMp3FileBytes = 256u << 20;

void InitLibraryOnce() {
    static std::once_flag once;
    // Streams may be opened from several threads; later callers wait here until the first has
    // finished the library's setup.
    std::call_once(once, [] { mpg123_init(); });
}

bool CheckFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Warning(fmt::format("MP3 file {} cannot be read: {}", path.string(), ec.message()));
        return false;
    }
    if (bytes > kMaxMp3FileBytes) {
        Log::Warning(fmt::format("MP3 file {} is too large ({} bytes)", path.string(), bytes));
        return false;
    }
    return true;
}

// mpg123's own reader asks the system for a few bytes at a time while it hunts for frame
// headers, so a large file that is no MP3 took one system call per byte to refuse. Through
// stdio's buffer it takes a handful.
ssize_t ReadBuffered(void* file, void* buffer, size_t bytes) {
    auto* stream = static_cast<std::FILE*>(file);
    const size_t got = std::fread(buffer, 1, bytes, stream);
    // A short count near the end is passed on as it is, and 0 tells mpg123 the file is over. Only
    // an error with nothing read gives -1, so bytes read before an error still reach the decoder.
    return got == 0 && std::ferror(stream) ? -1 : static_cast<ssize_t>(got);
}

off_t SeekBuffered(void* file, off_t offset, int whence) {
    auto* stream = static_cast<std::FILE*>(file);
    // mpg123 expects the new offset back, as from lseek, while fseeko reports only success or
    // failure.
    return fseeko(stream, offset, whence) == 0 ? ftello(stream) : -1;
}

void CloseBuffered(void* file) {
    std::fclose(static_cast<std::FILE*>(file));
}

bool OpenBuffered(mpg123_handle* handle, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // From here mpg123 owns the file and closes it with the handle.
    return mpg123_replace_reader_handle(handle, ReadBuffered, SeekBuffered, CloseBuffered) ==
               MPG123_OK &&
           mpg123_open_handle(handle, file) == MPG123_OK;
}

// Fixes the output to signed 16-bit at the stream's first format, so no frame changes layout.
bool LockOutputFormat(mpg123_handle* handle, long& rate, int& channels) {
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK) return false;
    if (rate <= 0 || channels < 1 || channels > 2) return false;
    // Clears every accepted output format, so the one added next is the only one the decoder may
    // choose.
    mpg123_format_none(handle);
    return mpg123_format(handle, rate, channels, MPG123_ENC_SIGNED_16) == MPG123_OK;
}

}  // namespace

std::unique_ptr<Mp3Stream> Mp3Stream::Open(const std::filesystem::path& path) {
    if (!CheckFile(path)) return nullptr;
    InitLibraryOnce();
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) {
        Log::Warning(fmt::format("MP3 decoder unavailable: {}", mpg123_plain_strerror(error)));
        return nullptr;
    }
    // From here the stream owns the handle, so each early return below also closes and deletes it.
    std::unique_ptr<Mp3Stream> stream(new Mp3Stream(handle));
    long rate = 0;
    int channels = 0;
    if (!OpenBuffered(handle, path) || mpg123_scan(handle) != MPG123_OK ||
        !LockOutputFormat(handle, rate, channels)) {
        Log::Warning(
            fmt::format("MP3 file {} does not decode: {}", path.string(), mpg123_strerror(handle)));
        return nullptr;
    }
    stream->rate_ = static_cast<int>(rate);
    stream->channels_ = channels;
    const off_t length = mpg123_length(handle);
    // A negative length is an error from mpg123. The upper bound is four hours: at 44100 Hz, 44100
    // * 4 * 3600 = 635040000 frames.
    if (length <= 0 || length > static_cast<off_t>(rate) * 4 * 3600) {
        Log::Warning(fmt::format("MP3 file {} has no usable length", path.string()));
        return nullptr;
    }
    stream->totalFrames_ = static_cast<int64_t>(length);
    return stream;
}

Mp3Stream::Mp3Stream(mpg123_handle_struct* handle) : handle_(handle) {}

Mp3Stream::~Mp3Stream() {
    mpg123_close(handle_);
    mpg123_delete(handle_);
}

size_t Mp3Stream::Read(std::span<int16_t> out) {
    const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(channels_);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    const size_t wanted = out.size() * sizeof(int16_t);
    size_t filled = 0;
    // mpg123 may deliver less than asked, so this repeats until the span is full or the stream
    // ends. A stereo span of 1000 samples is 2000 bytes, which at 4 bytes a frame returns 500.
    while (filled < wanted) {
        size_t done = 0;
        const int result = mpg123_read(handle_, bytes + filled, wanted - filled, &done);
        // Counted before the result is checked, since the call that reports the end can still
        // deliver bytes.
        filled += done;
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            Log::Warning(fmt::format("MP3 stream stopped: {}", mpg123_strerror(handle_)));
            break;
        }
        // A format notice may come without data and is worth another try; success without data is
        // not, and would loop forever.
        if (done == 0 && result != MPG123_NEW_FORMAT) break;
    }
    return filled / frameBytes;
}

bool Mp3Stream::Seek(int64_t frame) {
    return mpg123_seek(handle_, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

}  // namespace lintas
