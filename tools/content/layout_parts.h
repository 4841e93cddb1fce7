// The pieces the menu and driving-scene generators share when they turn a layout
// description into scene objects: the UI's enum values as the scene files write them, the
// reference frame, component records and the stretched rect. Errors are thrown as
// std::runtime_error with the place in the description. Depends on nlohmann-json.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace lintas::content::layout {

inline constexpr int kMiddleCenter = 4;  // text anchor
inline constexpr int kMiddleLeft = 3;
inline constexpr int kFilled = 1;      // image type
inline constexpr int kHorizontal = 0;  // fill method
inline constexpr int kFromLeft = 3;    // fill origin

// The reference resolution rects are written against.
struct Frame {
    double width = 1280.0;
    double height = 720.0;
};

// The description's "referenceResolution", or 1280 x 720.
inline Frame FrameOf(const nlohmann::json& description) {
    Frame frame;
    if (description.contains("referenceResolution")) {
        frame.width = description["referenceResolution"].at(0);
        frame.height = description["referenceResolution"].at(1);
    }
    return frame;
}

[[noreturn]] inline void Fail(const std::string& what) {
    throw std::runtime_error(what);
}

inline const nlohmann::json& Need(const nlohmann::json& j, const char* key,
                                  const std::string& where) {
    if (!j.is_object() || !j.contains(key)) Fail(where + ": missing \"" + key + "\"");
    return j[key];
}

inline nlohmann::json Component(const std::string& cls,
                                nlohmann::json fields = nlohmann::json::object()) {
    return {{"class", cls}, {"fields", std::move(fields)}};
}

// A rect that fills its parent.
inline nlohmann::json StretchedRect() {
    return Component("RectTransform", {{"anchorMin", {0, 0}},
                                       {"anchorMax", {1, 1}},
                                       {"pivot", {0.5, 0.5}},
                                       {"anchoredPosition", {0, 0}},
                                       {"sizeDelta", {0, 0}}});
}

// A reference to another object of the scene, or to one of its components.
inline nlohmann::json Ref(const std::string& path, const std::string& component = "") {
    nlohmann::json r = {{"ref", path}};
    if (!component.empty()) r["component"] = component;
    return r;
}

// A rect [x, y, w, h] from the frame's bottom left, anchored to the middle of the screen as the
// layout's own rects are.
inline nlohmann::json CentredRect(double x, double y, double w, double h, Frame frame = {}) {
    return Component("RectTransform",
                     {{"anchorMin", {0.5, 0.5}},
                      {"anchorMax", {0.5, 0.5}},
                      {"pivot", {0.5, 0.5}},
                      {"anchoredPosition", {x + w / 2 - frame.width / 2, y + h / 2 - frame.height / 2}},
                      {"sizeDelta", {w, h}}});
}

}  // namespace lintas::content::layout
