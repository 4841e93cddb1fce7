// libFuzzer target: any bytes through the PNG/JPEG decoder and the mesh file reader (the
// last byte picks which). Refusals are fine; a crash, a leak of bounds or a decoded picture
// over the size cap is a bug.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/render/mesh_data.h"

using namespace lintas;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (Log::SetEcho(false), Log::SetKeptLines(0), true);
    (void)quiet;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data, size - 1);
    if (data[size - 1] & 1) {
        if (const auto mesh = DecodeMesh(bytes); mesh && !mesh->Validate().empty()) std::abort();
    } else if (const auto image = DecodeImage(bytes)) {
        if (!image->IsValid() || image->width > kMaxImageDimension ||
            image->height > kMaxImageDimension)
            std::abort();
    }
    return 0;
}
