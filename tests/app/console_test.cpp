// The automation console, in-process: each op family's request and reply, and the errors a
// bad request gets. A small scene written by the tests gives the object, UI and click ops
// something to work on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "console_fixture.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/notice.h"
#include "platform/ui/text.h"

namespace lintas::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// A component with one field and one operation of each kind the console has to deal with.
class ConsoleProbe : public Component {
public:
    // The three references differ in target type because a get answers each in its own way: a Text
    // with its text, an Image with its colour, a GameObject with its path.
    Ref<Text> label;
    Ref<Image> swatch;
    Ref<GameObject> other;
    int count = 0;
    std::string greeting;

    void Bump() { ++count; }
    // Returns the running total and not the argument, so a reply shows both that the call ran and
    // what earlier calls left behind.
    int Add(int n) { return count += n; }
    void Greet(std::string who) { greeting = "Halo " + who; }
};

// Scene files and requests find the probe and its members by these names, so this has to run
// before a scene that uses the class is loaded. The greeting is not registered as a field, which
// is why the Greet test reads it from the object itself.
void RegisterProbe() {
    TypeRegistry::Global()
        .Register<ConsoleProbe>("ConsoleProbe")
        .Field("label", &ConsoleProbe::label)
        .Field("swatch", &ConsoleProbe::swatch)
        .Field("other", &ConsoleProbe::other)
        .Field("count", &ConsoleProbe::count)
        .Operation("Bump", &ConsoleProbe::Bump)
        .Operation("Add", &ConsoleProbe::Add)
        .Operation("Greet", &ConsoleProbe::Greet);
}

// Builds a UI object whose anchors and pivot are all at the parent's lower left corner, so x and y
// place its own lower left corner and w and h are its plain size. Under Board's unscaled canvas
// these are screen pixels: the button at 20, 20 with size 200 by 80 has its middle at 120, 60,
// where the tap test aims.
json Rect(const std::string& name, float x, float y, float w, float h, json extra = json::array()) {
    json components = json::array({{{"class", "RectTransform"},
                                    {"fields",
                                     {{"anchorMin", {0, 0}},
                                      {"anchorMax", {0, 0}},
                                      {"pivot", {0, 0}},
                                      {"anchoredPosition", {x, y}},
                                      {"sizeDelta", {w, h}}}}}});
    // The RectTransform stays first and the caller's components follow in the order given.
    for (auto& c : extra) components.push_back(c);
    return {{"name", name}, {"layer", 5}, {"components", components}};
}

// A camera looking along +z at a crate, a canvas with a button, a label and a hidden button,
// and the probe that the button calls.
json BoardScene() {
    // The button's onClick entry: a press calls Bump on the probe, so the probe's count tells how
    // many presses got through.
    json bump = {{"target", {{"ref", "Probe"}}}, {"component", "ConsoleProbe"}, {"method", "Bump"}};
    json button = Rect("Button", 20, 20, 200, 80,
                       json::array({{{"class", "Image"}, {"fields", {{"color", {1, 0.5, 0, 1}}}}},
                                    {{"class", "Button"}, {"fields", {{"onClick", {bump}}}}}}));
    // It has the same kinds of component as the visible button, so being inactive is what sets it
    // apart when a click on it is refused.
    json hidden = Rect("Hidden", 300, 20, 100, 80,
                       json::array({{{"class", "Image"}}, {{"class", "Button"}}}));
    hidden["active"] = false;
    json label = Rect("Label", 20, 200, 300, 40,
                      json::array({{{"class", "Text"}, {"fields", {{"text", "Halo"}}}}}));
    // The tests rely on these positions. The camera at z -10 and the crate at z 0 share x 0 and y
    // 1, which puts the crate in the middle of the screen.
    return json::array({
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 1, -10}},
         {"components", {{{"class", "Camera"}}}}},
        {{"name", "Crate"},
         {"tag", "Barang"},
         {"position", {0, 1, 0}},
         {"components", {{{"class", "BoxCollider"}, {"fields", {{"size", {2, 2, 2}}}}}}}},
        {{"name", "Canvas"},
         {"layer", 5},
         {"components", {{{"class", "Canvas"}, {"fields", {{"scaleWithScreenSize", false}}}}}},
         {"children", {button, hidden, label}}},
        {{"name", "EventSystem"}, {"components", {{{"class", "EventSystem"}}}}},
        {{"name", "Probe"},
         {"components",
          {{{"class", "ConsoleProbe"},
            {"fields",
             {{"label", {{"ref", "Canvas/Label"}, {"component", "Text"}}},
              {"swatch", {{"ref", "Canvas/Button"}, {"component", "Image"}}},
              {"other", {{"ref", "Crate"}}}}}}}}},
    });
}

// Board is written for each test but not loaded, so a test that needs objects loads it, or a
// variant of it, itself, and the others run with no scene.
class ConsoleOps : public ConsoleTest {
protected:
    // The base comes first because it empties and creates the scene folder that WriteScene writes
    // to.
    void SetUp() override {
        ConsoleTest::SetUp();
        RegisterProbe();
        WriteScene("Board", BoardScene());
    }
};

// The clock steps 60 times a second: 3 frames make 0.05 s, and one more second adds 60 frames,
// giving frame 63. Asking for 0 frames is allowed and leaves the count where it was.
TEST_F(ConsoleOps, FramesAndSecondsRunTheFixedClock) {
    json reply = Ok(R"({"op":"frames","n":3})");
    EXPECT_EQ(reply["frame"], 3);
    EXPECT_NEAR(reply["time"].get<double>(), 3.0 / 60.0, 1e-6);
    reply = Ok(R"({"op":"seconds","s":1})");
    EXPECT_EQ(reply["frame"], 63);
    EXPECT_NEAR(reply["time"].get<double>(), 1.0 + 3.0 / 60.0, 1e-4);
    EXPECT_EQ(Ok(R"({"op":"frames","n":0})")["frame"], 63);
}

TEST_F(ConsoleOps, BadRequestsAreAnsweredWithTheReason) {
    // Each pair is a request and a part of the reason it must get. Parts are matched, not whole
    // messages, so wording around them may change, but these pieces may not without changing the
    // table.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "one JSON object per line"},
        {"[1,2]", "one JSON object per line"},
        {R"({"n":3})", "missing field 'op'"},
        {R"({"op":7})", "'op' must be a text"},
        {R"({"op":"fly"})", "unknown op 'fly'"},
        {R"({"op":"frames"})", "missing field 'n'"},
        {R"({"op":"frames","n":"ten"})", "'n' must be a number"},
        {R"({"op":"frames","n":2.5})", "'n' must be a whole number"},
        {R"({"op":"frames","n":-1})", "'n' must be from 0"},
        {R"({"op":"seconds","s":-2})", "must not be negative"},
        {R"({"op":"load","scene":"Nowhere"})", "no scene named 'Nowhere'"},
        {R"({"op":"find"})", "find needs 'tag', 'name' or 'component'"},
        {R"({"op":"find","component":"Unicorn"})", "no class named 'Unicorn'"},
        {R"({"op":"get","path":"Board/Nothing","component":"Transform","field":"position"})",
         "no object at 'Board/Nothing'"},
        {R"({"op":"tap","x":1})", "missing field 'y'"},
        {R"({"op":"axis","name":"Vertical","value":1,"layer":"sideways"})", "'layer' must be"},
        {R"({"op":"key","key":"NoSuchKey"})", "no key named 'NoSuchKey'"},
        {R"({"op":"button","name":"the big red one"})", "no joystick button named"},
        {R"({"op":"prefsSet","key":"A"})", "one of 'int' or 'string'"},
        {R"({"op":"prefsSet","key":"A","int":1,"string":"x"})", "one of 'int' or 'string'"},
        {R"({"op":"prefsSet","key":"A","int":"1"})", "'int' must be a number"},
        {R"({"op":"autopilot"})", "missing field 'on'"},
        {R"({"op":"log","since":-3})", "must not be negative"},
    };
    for (const auto& [request, reason] : cases)
        EXPECT_THAT(Error(request), HasSubstr(reason)) << request;
    // The run goes on after every one of them.
    EXPECT_EQ(Ok(R"({"op":"frames","n":1})")["frame"], 1);
}

// A path starts with the scene's name and then goes down through the parents, so the hidden button
// is Board/Canvas/Hidden. The search for the crate's tag is repeated after the second load to show
// that the first scene's objects went with it.
TEST_F(ConsoleOps, LoadReplacesTheScenesAndFindReportsObjects) {
    WriteScene("Other", json::array({{{"name", "Lonely"}, {"position", {1, 2, 3}}}}));
    LoadScene("Board");
    EXPECT_EQ(Ok(R"({"op":"scenes"})")["scenes"], json::array({"Board"}));

    json crates = Ok(R"({"op":"find","tag":"Barang"})")["objects"];
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0]["path"], "Board/Crate");
    EXPECT_EQ(crates[0]["active"], true);
    EXPECT_EQ(crates[0]["position"], json::array({0.0, 1.0, 0.0}));
    // Hidden objects are found too, and say so.
    json hidden = Ok(R"({"op":"find","name":"Hidden"})")["objects"];
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]["path"], "Board/Canvas/Hidden");
    EXPECT_EQ(hidden[0]["active"], false);
    // By class, base classes included: both buttons are Selectables.
    EXPECT_EQ(Ok(R"({"op":"find","component":"Selectable"})")["objects"].size(), 2u);

    LoadScene("Other");
    EXPECT_EQ(Ok(R"({"op":"scenes"})")["scenes"], json::array({"Other"}));
    EXPECT_TRUE(Ok(R"({"op":"find","tag":"Barang"})")["objects"].empty());
}

// The label is read through the probe's reference both before and after the Text itself is set, so
// the second answer proves that a get follows the reference at that moment. Setting a reference to
// null clears it, and it then reads as null.
TEST_F(ConsoleOps, GetAndSetFieldsWithReferencesReadAsWhatTheyShow) {
    LoadScene("Board");
    // The path defaults to the probe, whose references most of the checks read; the crate's
    // position passes its own.
    auto get = [&](const std::string& component, const std::string& field,
                   const std::string& path = "Board/Probe") {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}
                      .dump())["value"];
    };
    EXPECT_EQ(get("ConsoleProbe", "label"), "Halo");
    EXPECT_EQ(get("ConsoleProbe", "swatch"), json::array({1.0, 0.5, 0.0, 1.0}));
    EXPECT_EQ(get("ConsoleProbe", "other"), "Board/Crate");
    EXPECT_EQ(get("Transform", "position", "Board/Crate"), json::array({0.0, 1.0, 0.0}));

    Ok(R"({"op":"set","path":"Board/Canvas/Label","component":"Text","field":"text","value":"Rp 500"})");
    EXPECT_EQ(get("ConsoleProbe", "label"), "Rp 500");
    Ok(R"({"op":"set","path":"Board/Probe","component":"ConsoleProbe","field":"other","value":null})");
    EXPECT_EQ(get("ConsoleProbe", "other"), nullptr);
    Ok(R"({"op":"set","path":"Board/Crate","component":"Transform","field":"position","value":[4,5,6]})");
    EXPECT_EQ(get("Transform", "position", "Board/Crate"), json::array({4.0, 5.0, 6.0}));

    EXPECT_THAT(Error(R"({"op":"get","path":"Board/Probe","component":"Camera","field":"depth"})"),
                HasSubstr("has no component 'Camera'"));
    EXPECT_THAT(
        Error(R"({"op":"get","path":"Board/Probe","component":"ConsoleProbe","field":"mood"})"),
        HasSubstr("has no field 'mood'"));
    // A value of the wrong type is refused with the component and field named together, while a
    // request with no value at all gets a different reason, unlike an explicit null, which is a
    // value.
    EXPECT_THAT(
        Error(
            R"({"op":"set","path":"Board/Probe","component":"ConsoleProbe","field":"count","value":"many"})"),
        HasSubstr("ConsoleProbe.count"));
    EXPECT_THAT(
        Error(R"({"op":"set","path":"Board/Probe","component":"ConsoleProbe","field":"count"})"),
        HasSubstr("missing field 'value'"));
}

// The count is followed through the calls: Bump takes it from 0 to 1, Add 4 answers 5, and Add 2
// answers 7. An operation that returns nothing answers null.
TEST_F(ConsoleOps, CallRunsDeclaredOperationsWithTheirArgument) {
    LoadScene("Board");
    // Only the shared middle of the request, without its braces, so that each call can append its
    // own method and arguments.
    const std::string probe = R"("op":"call","path":"Board/Probe","component":"ConsoleProbe")";
    EXPECT_EQ(Ok("{" + probe + R"(,"method":"Bump"})")["value"], nullptr);
    EXPECT_EQ(Ok("{" + probe + R"(,"method":"Add","args":[4]})")["value"], 5);
    // A single argument may be given bare instead of in a list.
    EXPECT_EQ(Ok("{" + probe + R"(,"method":"Add","args":2})")["value"], 7);
    Ok("{" + probe + R"(,"method":"Greet","args":["Bandung"]})");
    GameObject* object = ResolveObjectPath("Board/Probe");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<ConsoleProbe>()->greeting, "Halo Bandung");

    EXPECT_THAT(Error("{" + probe + R"(,"method":"Fly"})"), HasSubstr("no operation 'Fly'"));
    EXPECT_THAT(Error("{" + probe + R"(,"method":"Add"})"), HasSubstr("needs an argument"));
    EXPECT_THAT(Error("{" + probe + R"(,"method":"Add","args":["x"]})"), HasSubstr("does not fit"));
    EXPECT_THAT(Error("{" + probe + R"(,"method":"Bump","args":[1]})"),
                HasSubstr("takes no argument"));
    EXPECT_THAT(Error("{" + probe + R"(,"method":"Add","args":[1,2]})"), HasSubstr("at most one"));
    // Still 7, so none of the refused calls ran before its arguments were found wanting.
    EXPECT_EQ(object->GetComponent<ConsoleProbe>()->count, 7);
}

// The count is checked with no frames request in between, so the press must have reached the probe
// by the time the click is answered. The probe itself is refused because it has neither a
// RectTransform nor a collider.
TEST_F(ConsoleOps, ClickPressesUiThroughTheEventSystemAndRefusesHiddenOnes) {
    LoadScene("Board");
    Ok(R"({"op":"click","path":"Board/Canvas/Button"})");
    GameObject* probe = ResolveObjectPath("Board/Probe");
    EXPECT_EQ(probe->GetComponent<ConsoleProbe>()->count, 1);
    EXPECT_THAT(Error(R"({"op":"click","path":"Board/Canvas/Hidden"})"), HasSubstr("is hidden"));
    EXPECT_THAT(Error(R"({"op":"click","path":"Board/Probe"})"),
                HasSubstr("neither a UI element nor an object with a collider"));
}

// Unlike the click on a UI button, this one is looked for as a touch, after a frame has been run
// for the input to show.
TEST_F(ConsoleOps, ClickOnASceneObjectTapsWhereTheCameraShowsIt) {
    LoadScene("Board");
    Ok(R"({"op":"click","path":"Board/Crate"})");
    Ok(R"({"op":"frames","n":1})");
    ASSERT_EQ(Input::touchCount(), 1);
    // The crate is straight ahead of the camera: the middle of the 1280 x 720 screen.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 640.f, 1.f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 360.f, 1.f);

    // Moved behind the camera it is nowhere on screen.
    Ok(R"({"op":"set","path":"Board/Crate","component":"Transform","field":"position","value":[0,1,-20]})");
    EXPECT_THAT(Error(R"({"op":"click","path":"Board/Crate"})"), HasSubstr("no camera shows it"));
}

TEST_F(ConsoleOps, ClickOnASceneObjectBehindAnotherIsRefused) {
    json scene = BoardScene();
    // The wall is 1 deep around z -4, so it spans -4.5 to -3.5, between the camera at -10 and the
    // crate's near face at -1. At 6 by 6 it hides the 2 by 2 crate completely.
    scene.push_back(
        {{"name", "Wall"},
         {"position", {0, 1, -4}},
         {"components", {{{"class", "BoxCollider"}, {"fields", {{"size", {6, 6, 1}}}}}}}});
    WriteScene("Walled", scene);
    LoadScene("Walled");
    EXPECT_THAT(Error(R"({"op":"click","path":"Walled/Crate"})"),
                HasSubstr("covered by 'Walled/Wall'"));
}

// The three requests are sent before any frame runs and are all seen in the same next one, where
// the touch has just begun and the key and button have just gone down. Two frames later the touch
// and the key have ended by themselves, with no request to release them.
TEST_F(ConsoleOps, TapKeyAndButtonShowInTheNextFrame) {
    Ok(R"({"op":"tap","x":100,"y":50})");
    Ok(R"({"op":"key","key":"Space"})");
    Ok(R"({"op":"button","name":"joystick 1 button 3"})");
    Ok(R"({"op":"frames","n":1})");
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100.f, 50.f));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("joystick 1 button 3"));
    Ok(R"({"op":"frames","n":2})");
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// The tap goes in by screen position, not by object, so it tests the whole way from touch to
// onClick. The button covers x 20 to 220 and y 20 to 100; the second tap at 600, 600 is outside
// it, so the count stays at 1. Three frames leave time for the press and the release.
TEST_F(ConsoleOps, ATapOnAButtonReachesItThroughTheEventSystem) {
    LoadScene("Board");
    Ok(R"({"op":"tap","x":120,"y":60})");  // the middle of the button
    Ok(R"({"op":"frames","n":3})");
    EXPECT_EQ(ResolveObjectPath("Board/Probe")->GetComponent<ConsoleProbe>()->count, 1);
    Ok(R"({"op":"tap","x":600,"y":600})");  // nothing there
    Ok(R"({"op":"frames","n":3})");
    EXPECT_EQ(ResolveObjectPath("Board/Probe")->GetComponent<ConsoleProbe>()->count, 1);
}

// An axis request is not used up by a frame: both values are still there after five. Leaving out
// the layer means the virtual one, as the first request shows, and a value of 0 is how an axis is
// let go.
TEST_F(ConsoleOps, AxisHoldsEachLayerUntilChanged) {
    Ok(R"({"op":"axis","name":"Vertical","value":0.5})");
    Ok(R"({"op":"axis","name":"Horizontal","value":-1,"layer":"touch"})");
    Ok(R"({"op":"frames","n":5})");
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.5f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -1.f);
    Ok(R"({"op":"axis","name":"Vertical","value":0,"layer":"virtual"})");
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 0.f);
}

// Ints and strings are listed apart but share their keys, so after the int is written KotaAsal
// must have left the strings, which are then an empty object and not a missing one.
TEST_F(ConsoleOps, PrefsListWriteAndDeleteTheStore) {
    Ok(R"({"op":"prefsSet","key":"Currency","int":250})");
    Ok(R"({"op":"prefsSet","key":"KotaAsal","string":"Solo"})");
    json prefs = Ok(R"({"op":"prefs"})");
    EXPECT_EQ(prefs["ints"], json({{"Currency", 250}}));
    EXPECT_EQ(prefs["strings"], json({{"KotaAsal", "Solo"}}));
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 250);

    // A key holds one value: an int over a string replaces it.
    Ok(R"({"op":"prefsSet","key":"KotaAsal","int":3})");
    Ok(R"({"op":"prefsDelete","key":"Currency"})");
    prefs = Ok(R"({"op":"prefs"})");
    EXPECT_EQ(prefs["ints"], json({{"KotaAsal", 3}}));
    EXPECT_EQ(prefs["strings"], json::object());
    // Deleting what is not there is no error.
    Ok(R"({"op":"prefsDelete","key":"Currency"})");
}

TEST_F(ConsoleOps, TheProfileLivesInTheDataFolderAcrossRuns) {
    Ok(R"({"op":"prefsSet","key":"CarID","int":2})");
    // The console is built on the runtime, so it has to go first here, as in TearDown.
    console_.reset();
    runtime_.reset();
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "prefs.db"));
    EXPECT_FALSE(PlayerPrefs::HasKey("CarID"));  // the run's store went with it

    // The new run is given the same data folder and no content folders, since only the stored
    // value is read back.
    RuntimeConfig config;
    config.data = root_ / "data";
    runtime_ = std::make_unique<Runtime>(config);
    console_ = std::make_unique<Console>(*runtime_);
    EXPECT_EQ(Ok(R"({"op":"prefs"})")["ints"]["CarID"], 2);
}

// The second runtime finishes its constructor and reports the refusal through ok(). It is still
// alive when the last request is made, so the value read back shows that it did not put itself in
// place of the first run's store.
TEST_F(ConsoleOps, ASecondRunOnTheSameDataFolderIsRefusedAndTheFirstGoesOn) {
    RuntimeConfig config;
    config.data = root_ / "data";
    // The capture must exist before the second runtime, whose constructor is where the message is
    // logged.
    LogCapture log;
    Runtime second(config);
    EXPECT_FALSE(second.ok());
    EXPECT_THAT(log.texts(), ::testing::Contains(HasSubstr("Another copy of Lintas is running")));
    Ok(R"({"op":"prefsSet","key":"CarID","int":4})");
    EXPECT_EQ(PlayerPrefs::GetInt("CarID"), 4);
}

// A store that refuses every write, as a full disk does.
class RefusingStore final : public PreferenceStore {
public:
    bool HasKey(std::string_view) const override { return false; }
    bool HasInt(std::string_view) const override { return false; }
    // Reads hand back the caller's default, as for a key that is not there.
    std::int32_t GetInt(std::string_view, std::int32_t d) const override { return d; }
    std::string GetString(std::string_view, std::string_view d) const override {
        return std::string(d);
    }
    // Writes return nothing and change nothing, so a failure can be learnt only from WriteError.
    void SetInt(std::string_view, std::int32_t) override {}
    void SetString(std::string_view, std::string_view) override {}
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}
    void Save() override {}
    std::vector<std::pair<std::string, PrefValue>> Entries() const override { return {}; }
    std::string WriteError() const override { return "database or disk is full"; }
};

TEST_F(ConsoleOps, AWriteTheDiskRefusesIsAnErrorAndThePlayerIsToldOnce) {
    // Use hands back the store that was in place; it is kept so that the runtime's own can be
    // restored at the end.
    auto previous = PlayerPrefs::Use(std::make_unique<RefusingStore>());
    Notice::Clear();
    EXPECT_THAT(Error(R"({"op":"prefsSet","key":"Currency","int":5})"), HasSubstr("disk is full"));
    EXPECT_THAT(Notice::Current(0.0), HasSubstr("disk is full"));
    // Clearing the first notice is what makes the later check mean something: a second notice
    // would show up here, while the failed delete must still be answered with an error.
    Notice::Clear();
    EXPECT_THAT(Error(R"({"op":"prefsDelete","key":"Currency"})"), HasSubstr("disk is full"));
    EXPECT_TRUE(Notice::Current(0.0).empty()) << "told once, not at every write";
    // The checks above are EXPECTs, which do not leave the test, so the real store is put back
    // even when one of them fails.
    PlayerPrefs::Use(std::move(previous));
}

// Both ends of the range are accepted and the numbers one past them, -2147483649 and 2147483648,
// are refused, not wrapped around. The value 1e300 has no fraction but fits no integer type, so
// the range has to be checked before any conversion.
TEST_F(ConsoleOps, WholeNumbersCoverTheInt32Range) {
    Ok(R"({"op":"prefsSet","key":"low","int":-2147483648})");
    Ok(R"({"op":"prefsSet","key":"high","int":2147483647})");
    EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<std::int32_t>::min());
    for (const char* request : {R"({"op":"prefsSet","key":"k","int":-2147483649})",
                                R"({"op":"prefsSet","key":"k","int":2147483648})",
                                R"({"op":"prefsSet","key":"k","int":1e300})",
                                R"({"op":"frames","n":0.5})"})
        EXPECT_THAT(Error(request), HasSubstr("whole number")) << request;
}

TEST_F(ConsoleOps, ScreenshotNamesStayInsideTheScreenshotPlace) {
    LoadScene("Board");
    // The name is one that would be accepted, so the only reason left to refuse it is that the
    // file exists.
    std::ofstream(root_ / "data" / "taken.png") << "an earlier shot";
    const struct {
        const char* file;
        const char* why;
    } refused[] = {
        {"prefs.db", ".png or .jpg"},         {"prefs.db-wal", ".png or .jpg"},
        {"../outside.png", "without folders"}, {"sub/shot.png", "without folders"},
        {"/tmp/shot.png", "without folders"},  {".hidden.png", "without folders"},
        {"", "name the screenshot"},           {"taken.png", "never overwrite"},
    };
    for (const auto& c : refused) {
        const json request = {{"op", "screenshot"}, {"file", c.file}};
        EXPECT_THAT(Error(request.dump()), HasSubstr(c.why)) << c.file;
    }
    // The content is read back because a refusal given after the file was opened for writing would
    // have left it there but emptied.
    std::ifstream kept(root_ / "data" / "taken.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "an earlier shot");
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "prefs.db"));
}

// The number given is itself left out: mark belongs to the first marker, so the answer starts at
// mark + 1. Getting exactly one line also shows that the log request adds none of its own to the
// reply.
TEST_F(ConsoleOps, LogReturnsLinesAfterTheGivenNumber) {
    Log::Info("first marker");
    const std::uint64_t mark = Log::lastNumber();
    Log::Warning("second marker");
    json lines = Ok(json{{"op", "log"}, {"since", mark}}.dump())["lines"];
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["n"], mark + 1);
    EXPECT_EQ(lines[0]["level"], "warning");
    EXPECT_EQ(lines[0]["text"], "second marker");
}

// No scene is loaded, so there is nothing to drive, yet switching on is not an error. When off,
// the whole report must be just the on flag; when on, only that flag is compared, so the report
// may hold more.
TEST_F(ConsoleOps, AutopilotWithNoVehicleHoldsStillAndReportsItself) {
    EXPECT_EQ(Ok(R"({"op":"autopilot","on":true})")["autopilot"]["on"], true);
    Ok(R"({"op":"frames","n":2})");
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Vertical"), 0.f);
    EXPECT_EQ(Ok(R"({"op":"autopilot","on":false})")["autopilot"], json({{"on", false}}));
}

// The request is still answered, and both the console and the runtime then report that the run is
// to end.
TEST_F(ConsoleOps, QuitEndsTheRun) {
    EXPECT_FALSE(console_->quit());
    Ok(R"({"op":"quit"})");
    EXPECT_TRUE(console_->quit());
    EXPECT_TRUE(runtime_->quitRequested());
}

// The file is opened straight after the reply with no frames request, so the screenshot op has to
// run the frame and finish writing before it answers.
TEST_F(ConsoleOps, ScreenshotWritesTheNextFrameAsPng) {
    LoadScene("Board");
    json reply = Ok(R"({"op":"screenshot","file":"shot.png"})");
    const std::filesystem::path file = reply["file"].get<std::string>();
    EXPECT_EQ(file, root_ / "data" / "shot.png");
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the comparison from
    // the second byte.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The frames after it draw nothing again, so the run keeps its headless pace.
    EXPECT_FALSE(RendersWithGpu());
    // A second shot checks that drawing can be turned on again after the runtime has gone back to
    // frames without it.
    Ok(R"({"op":"screenshot","file":"again.png"})");
    EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "again.png"));
}

}  // namespace
}  // namespace lintas::testing
