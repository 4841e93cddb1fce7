// GameModule: a shared library of the game's own, holding the code behind a big dependency,
// opened when first needed instead of at every launch. It is looked for where the installed
// game keeps it (bin/../lib/lintas), then where this build made it. Depends on libdl and the
// standard library.
#pragma once

#include <filesystem>
#include <string>

namespace lintas {

// The dlopen handle of `fileName` (kept open for the rest of the run), or null when no such
// file loads; `built` is the build's own copy.
[[nodiscard]] void* OpenGameModule(const std::string& fileName,
                                   const std::filesystem::path& built);

}  // namespace lintas
