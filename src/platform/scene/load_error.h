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

// Thrown only inside the reader and loader and caught at their edge; callers see a LoadError.
struct LoadFailure {
    LoadError error;
};

}  // namespace lintas
