// load_error.h - where and why a scene or prefab file failed to load.
// Depends on: nothing but the standard library.
#pragma once

#include <string>

namespace lintas {

// One failure names the file and the place inside it as a JSON pointer ("/objects/2/name"),
// so a broken file can be fixed without guessing.
struct LoadError {
    std::string file;     // file name as the author knows it ("Menu.scene.json")
    std::string pointer;  // JSON pointer into that file; empty for the file as a whole
    std::string message;  // what is wrong, in words that say what to fix

    [[nodiscard]] std::string ToString() const {
        std::string text = file;
        if (!pointer.empty()) text += " at " + pointer;
        return text + ": " + message;
    }
};

// RFC 6901: "~" and "/" inside a key are written "~0" and "~1".
[[nodiscard]] inline std::string EscapePointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Thrown only inside the reader and loader and caught at their edge; callers see a LoadError.
struct LoadFailure {
    LoadError error;
};

}  // namespace lintas
