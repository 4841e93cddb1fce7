// Clipboard: puts a text on the desktop's clipboard through SDL. The last text given is kept
// as well, so a headless run (no video subsystem, no clipboard) can still be asked what it
// was. Depends on SDL and the core log.
#pragma once

#include <string>

namespace lintas {

class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(const std::string& text);
    // The desktop clipboard's text, or without one the last text given.
    [[nodiscard]] static std::string text();
};

}  // namespace lintas
