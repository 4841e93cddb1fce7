// UI classes by name: created from scene data, fields set and read as JSON.
#include "platform/ui/ui_types.h"

#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_codecs.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using uitest::UiScene;

// A scene component whose operation a button binds.
class Klakson final : public Component {
public:
    int presses = 0;
    // Reached by name through the registry, so scene data can bind it. The count lets a test see
    // whether it has already run.
    void Bunyi() { ++presses; }
};

// Each test has its own scene and registry, but the sprite resolver is static in UiAssets and has
// to be put back afterwards.
class UiTypesTest : public ::testing::Test {
protected:
    UiTypesTest() {
        RegisterCoreTypes(registry);
        RegisterUiTypes(registry);
        registry.Register<Klakson>("Klakson").Operation("Bunyi", &Klakson::Bunyi);
        // Knows a single name. For others it returns nullopt, which SetField reports as an error
        // text.
        UiAssets::SetSpriteResolver([](std::string_view name) -> std::optional<UiSprite> {
            if (name != "Parking_On") return std::nullopt;
            return UiSprite::Whole({nullptr, 64, 32, false, "Parking_On"});
        });
    }
    // Clears the resolver so that later tests do not find this fixture's sprite.
    ~UiTypesTest() override { UiAssets::SetSpriteResolver({}); }

    UiScene ui;
    TypeRegistry registry;
};

TEST_F(UiTypesTest, ImageFieldsBySceneData) {
    GameObject* go = ui.world.CreateGameObject("IndParkir");
    Component* c = registry.AddComponent(*go, "Image");
    ASSERT_NE(c, nullptr);
    auto* image = dynamic_cast<Image*>(c);
    EXPECT_EQ(registry.SetField(*c, "color", {1, 0, 0, 1}), "");  // from the Graphic base
    // SetField returns an empty string on success. An amount over 1 is accepted and clamped, so
    // 1.5 reads back as 1.
    EXPECT_EQ(registry.SetField(*c, "fillAmount", 1.5), "");
    EXPECT_EQ(registry.SetField(*c, "sprite", "Parking_On"), "");
    EXPECT_EQ(image->color(), Color::red());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.f);
    EXPECT_EQ(image->sprite().texture.width, 64);
    std::string error;
    // Reads back as the sprite's name, the same form that scene data uses to set it.
    EXPECT_EQ(registry.GetField(*c, "sprite", error), "Parking_On");
    EXPECT_EQ(registry.SetField(*c, "sprite", "Parking_Off"),
              "Image.sprite: no sprite named 'Parking_Off'");
    // JSON null is a valid value here and clears the sprite, unlike an unknown name.
    EXPECT_EQ(registry.SetField(*c, "sprite", nullptr), "");
    EXPECT_FALSE(image->sprite().valid());
}

TEST_F(UiTypesTest, ControlFieldsKeepTheirRules) {
    GameObject* go = ui.world.CreateGameObject("volumeSlider");
    Component* c = registry.AddComponent(*go, "Slider");
    auto* slider = dynamic_cast<Slider*>(c);
    ASSERT_NE(slider, nullptr);
    // The range and the whole-number rule go in before the value, which is then rounded under
    // them: 7.6 becomes 8, within the maximum of 10.
    EXPECT_EQ(registry.SetField(*c, "maxValue", 10), "");
    EXPECT_EQ(registry.SetField(*c, "wholeNumbers", true), "");
    EXPECT_EQ(registry.SetField(*c, "value", 7.6), "");
    EXPECT_FLOAT_EQ(slider->value(), 8.f);
    EXPECT_EQ(registry.SetField(*c, "interactable", false), "");  // from the Selectable base
    EXPECT_FALSE(slider->interactable());
    EXPECT_EQ(registry.SetField(*c, "colors", {{"pressed", {1, 0, 0, 1}}}), "");
    EXPECT_EQ(slider->colors.pressedColor, Color::red());
    EXPECT_EQ(slider->colors.normalColor, Color::white());  // keys left out are kept
    // A colour given as a word is refused. Only the presence of an error is checked, not its
    // wording.
    EXPECT_NE(registry.SetField(*c, "colors", {{"pressed", "red"}}), "");
}

TEST_F(UiTypesTest, ButtonRunsTheOperationBoundInSceneDataThenCodeListeners) {
    GameObject* horn = ui.world.CreateGameObject("Horn");
    auto* klakson = horn->AddComponent<Klakson>();
    Button* button = ui.ButtonAt("TombolKlakson", 0, 0, 100, 100);
    // An array with one entry, which names the object by path, then the component and its
    // registered operation.
    const nlohmann::json binding = {
        {{"target", ObjectPath(*horn)}, {"component", "Klakson"}, {"method", "Bunyi"}}};
    ASSERT_EQ(registry.SetField(*button, "onClick", binding), "");
    std::vector<int> order;
    // Stores the count as the listener sees it: 1 if the bound operation has already run, 0 if it
    // has not.
    button->onClick.AddListener([&] { order.push_back(klakson->presses); });
    // Clicks the object directly, so neither layout nor a raycast decides what is hit.
    EXPECT_EQ(ui.events->Click(button->gameObject()), "");
    EXPECT_EQ(klakson->presses, 1);
    EXPECT_EQ(order, std::vector<int>{1});  // the bound call ran before the code listener
}

}  // namespace
}  // namespace lintas
