// The menu layout description: what it makes of a button, and descriptions it refuses.
#include <gtest/gtest.h>

#include "menu_layout.h"

namespace lintas::menutest {
namespace {

using nlohmann::json;

// Feeds small menu descriptions to BuildMenuLayout and checks the object tree or the error that
// comes back. This helper wraps a list of items in a minimal frame, a controller without fields
// and one active panel, so a test spells out just the item it is about. ComponentOf then finds a
// component's fields in a built object by class name.
json Description(json items) {
    return {{"controller", {{"fields", json::object()}}},
            {"panels", {{{"name", "CanvasHome"}, {"active", true}, {"items", std::move(items)}}}}};
}

// The result points into the given object and must not outlive it; null means no component of that
// class. The object needs a "components" list, since operator[] on a const json cannot add a
// missing key.
const json* ComponentOf(const json& object, const std::string& cls) {
    for (const json& c : object["components"])
        if (c["class"] == cls) return &c["fields"];
    return nullptr;
}

TEST(MenuLayout, AButtonIsCentredBoundToTheControllerAndAnimated) {
    const auto result = menugen::BuildMenuLayout(
        Description({{{"button", "Play"},
                      {"rect", {440, 380, 400, 90}},
                      {"calls", {{{"method", "daynight"}, {"arg", 1}}}}}}));
    ASSERT_EQ(result.error, "");
    const json& canvas = result.objects[2];
    const json& button = canvas["children"][0]["children"][0];
    EXPECT_EQ(button["name"], "Play");
    const json* rect = ComponentOf(button, "RectTransform");
    ASSERT_NE(rect, nullptr);
    // The rect holds x, y, width and height, and the centre is what gets stored: 440 + 400 / 2 =
    // 640 and 380 + 90 / 2 = 425, less half of 1280 by 720.
    EXPECT_EQ((*rect)["anchoredPosition"], json({0.0, 65.0}));  // 640 - 640, 425 - 360
    EXPECT_EQ((*rect)["sizeDelta"], json({400, 90}));
    const json* onClick = ComponentOf(button, "Button");
    ASSERT_NE(onClick, nullptr);
    EXPECT_EQ((*onClick)["onClick"][0], json({{"target", {{"ref", "Menu"}}},
                                              {"component", "MenuManager"},
                                              {"method", "daynight"},
                                              {"arg", 1}}));
    EXPECT_EQ((*onClick)["targetGraphic"],
              json({{"ref", "Canvas/CanvasHome/Play"}, {"component", "Image"}}));
    // The press animation is added although the description does not ask for it.
    EXPECT_NE(ComponentOf(button, "ButtonClick"), nullptr);
}

TEST(MenuLayout, BrokenDescriptionsAreRefusedNamingThePlace) {
    // In turn: no controller, a rect of three numbers, a call without a method, and an item of a
    // kind the layout does not accept.
    const std::pair<json, const char*> cases[] = {
        {json{{"panels", json::array()}}, "missing \"controller\""},
        {Description({{{"text", "T"}, {"rect", {1, 2, 3}}}}), "Canvas/CanvasHome/T"},
        {Description({{{"button", "B"}, {"rect", {0, 0, 1, 1}}, {"calls", {{{"arg", 1}}}}}}),
         "missing \"method\""},
        {Description({{{"slider", "S"}}}), "an item needs"},
    };
    for (const auto& [description, expected] : cases) {
        const auto result = menugen::BuildMenuLayout(description);
        EXPECT_NE(result.error.find(expected), std::string::npos) << result.error;
        EXPECT_TRUE(result.objects.empty());
    }
}

}  // namespace
}  // namespace lintas::menutest
