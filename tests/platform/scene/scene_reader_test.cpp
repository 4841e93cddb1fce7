// Structure checks of scene and prefab files: what reads, and where each broken file fails.
#include "platform/scene/scene_reader.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// Reads the text as a scene, so prefab failures need their own try block. The text is a
// std::string because some tests assemble it at run time.
LoadError FailureOf(const std::string& text) {
    try {
        (void)ReadSceneText(text, "Test.scene.json");
    } catch (const LoadFailure& failure) {
        return failure.error;
    }
    ADD_FAILURE() << "expected a failure for " << text;
    // A default error lets the caller's own checks run and fail too, instead of ending the test
    // here.
    return {};
}

TEST(SceneReader, ReadsObjectTreeWithComponentsAndPrefabInstances) {
    FileDesc scene = ReadSceneText(R"({
      "format": 1,
      "objects": [
        {"name": "Canvas", "tag": "UI", "layer": 5, "active": false,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"class": "Image", "enabled": false, "fields": {"fill": 0.5}}],
         "children": [{"name": "Bar"}, {"name": "Label", "rotation": [0, 0, 0, 1]}]},
        {"prefab": "Bus", "name": "Bus1",
         "overrides": [{"path": "Body", "active": false,
                        "components": [{"class": "Lamp", "index": 1, "fields": {"on": true}}]}]}
      ]})",
                                   "Test.scene.json");
    // Has to stop the test when it fails, as both roots are indexed below.
    ASSERT_EQ(scene.roots.size(), 2u);
    const ObjectDesc& canvas = scene.roots[0];
    EXPECT_EQ(canvas.name, "Canvas");
    EXPECT_EQ(canvas.tag, "UI");
    EXPECT_EQ(canvas.layer, 5);
    EXPECT_EQ(canvas.active, false);
    EXPECT_EQ(canvas.transform.position, (std::array<float, 3>{1, 2, 3}));
    // The reader keeps as many numbers as the file gives: three here, four for Label below. It
    // does not turn one form into the other.
    EXPECT_EQ(canvas.transform.rotation->size(), 3u);
    ASSERT_EQ(canvas.components.size(), 1u);
    EXPECT_EQ(canvas.components[0].className, "Image");
    EXPECT_EQ(canvas.components[0].enabled, false);
    EXPECT_EQ(canvas.components[0].fields["fill"], 0.5);
    // Each description remembers its place in the file, so a later stage that finds a fault can
    // still point at it.
    EXPECT_EQ(canvas.components[0].pointer, "/objects/0/components/0");
    ASSERT_EQ(canvas.children.size(), 2u);
    EXPECT_EQ(canvas.children[1].transform.rotation->size(), 4u);
    // Built from positions, not names: Label is child 1 of root 0. Names would be ambiguous, since
    // two siblings may share one.
    EXPECT_EQ(canvas.children[1].pointer, "/objects/0/children/1");

    const ObjectDesc& bus = scene.roots[1];
    // The instance is not expanded by the reader. Only the prefab's name and the overrides are
    // recorded, and no Bus file is supplied in this test.
    EXPECT_EQ(bus.prefab, "Bus");
    ASSERT_EQ(bus.overrides.size(), 1u);
    EXPECT_EQ(bus.overrides[0].path, "Body");
    EXPECT_EQ(bus.overrides[0].active, false);
    // Kept as written. Whether Body really has a second Lamp cannot be known from the scene text
    // alone; the plan checks that.
    EXPECT_EQ(bus.overrides[0].components[0].index, 1);
}

TEST(SceneReader, BrokenFilesNameThePlace) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* message;
    };
    // A missing key is reported at the object that lacks it, a bad value at its own key, and a bad
    // array element at its position: "2" in the scale fails at /scale/1, while a position with two
    // numbers fails as a whole. Layer 32 is the first value past the range. In the last case the
    // unknown key a~b appears as a~0b, since JSON Pointer escapes the tilde; the slash in the name
    // a/b does no harm because pointers hold indexes for objects.
    const Case cases[] = {
        {R"([1, 2])", "/", "expected an object"},
        {R"({"format": 2})", "/format", "unsupported format"},
        {R"({"objects": {}})", "/objects", "expected an array"},
        {R"({"objects": [{"tag": "x"}]})", "/objects/0", "needs a \"name\""},
        {R"({"objects": [{"name": 3}]})", "/objects/0/name", "expected a string"},
        {R"({"objects": [{"name": "a", "layer": 32}]})", "/objects/0/layer", "0 to 31"},
        {R"({"objects": [{"name": "a", "position": [1, 2]}]})", "/objects/0/position",
         "expected 3 numbers"},
        {R"({"objects": [{"name": "a", "scale": [1, "2", 3]}]})", "/objects/0/scale/1",
         "expected a number"},
        {R"({"objects": [{"name": "a", "children": [{"name": "b", "colour": 1}]}]})",
         "/objects/0/children/0/colour", "unknown key"},
        {R"({"objects": [{"name": "a", "components": [{"fields": {}}]}]})",
         "/objects/0/components/0", "needs a \"class\""},
        {R"({"objects": [{"name": "a", "components": [{"class": "X", "fields": []}]}]})",
         "/objects/0/components/0/fields", "expected an object"},
        {R"({"objects": [{"name": "a", "overrides": []}]})", "/objects/0/overrides",
         "only prefab instances"},
        {R"({"objects": [{"prefab": "P", "components": []}]})", "/objects/0/components",
         "through \"overrides\""},
        {R"({"objects": [{"prefab": "P", "overrides": [{"components": [{"class": "X",
            "index": -1}]}]}]})",
         "/objects/0/overrides/0/components/0/index", "must not be negative"},
        {R"({"objects": [{"name": "a/b", "children": [{"name": "c", "a~b": 0}]}]})",
         "/objects/0/children/0/a~0b", "unknown key"},
    };
    for (const Case& c : cases) {
        LoadError error = FailureOf(c.text);
        EXPECT_EQ(error.file, "Test.scene.json") << c.text;
        // Compared in full, so a pointer that stops one level too early or goes one too deep fails
        // the case.
        EXPECT_EQ(error.pointer, c.pointer) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << c.text << " -> " << error.message;
    }
}

TEST(SceneReader, TextThatIsNotJsonGivesLineAndColumn) {
    LoadError error = FailureOf("{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}");
    EXPECT_EQ(error.pointer, "");
    // Column 18 is the closing brace after the stray comma: four spaces, then the opening brace at
    // 5, "name" at 6 to 11, the colon at 12, a space, "a" at 14 to 16 and the comma at 17. Both
    // counts start at one.
    EXPECT_NE(error.message.find("line 3, column 18"), std::string::npos) << error.message;
    // rfind with position 0 can match only at the start, so this checks the prefix: the file name
    // comes before the message.
    EXPECT_EQ(error.ToString().rfind("Test.scene.json: not valid JSON", 0), 0u);

    EXPECT_NE(FailureOf("").message.find("not valid JSON"), std::string::npos);
    // The number is well formed but larger than a double can hold, about 1.8e308. It is refused as
    // a parse error instead of being read as infinity.
    EXPECT_NE(FailureOf(R"({"objects": [1e999]})").message.find("not valid JSON"),
              std::string::npos);
}

// Root objects are parsed apart (a terrain file is megabytes): strings holding braces, quotes
// and brackets do not cut a root short, keys after the roots still count, and a broken root
// still gives the line and column of the whole file.
TEST(SceneReader, RootsParsedApartReadAsTheWholeFile) {
    // The name and the text field hold unbalanced brackets and escaped quotes. A scan that counted
    // brackets without tracking strings would end the first root inside its name. The format key
    // stands after the roots to check that reading goes on past them.
    const FileDesc scene = ReadSceneText(R"( {"objects": [
        {"name": "a}\"{[", "children": [{"name": "a1", "components": [
            {"class": "Label", "fields": {"text": "]}, {\"x\": [1, 2]}"}}]}]},
        {"name": "b", "position": [1, 2, 3]},
        {"name": "c"}
      ], "format": 1} )",
                                         "Test.scene.json");
    ASSERT_EQ(scene.roots.size(), 3u);
    EXPECT_EQ(scene.roots[0].name, "a}\"{[");
    ASSERT_EQ(scene.roots[0].children.size(), 1u);
    // The backslashes in the raw text above are JSON escapes, and the value comes back without
    // them. Those in this line belong to C++.
    EXPECT_EQ(scene.roots[0].children[0].components[0].fields["text"], "]}, {\"x\": [1, 2]}");
    // The pointer still begins with the root's place in the file, although the root was parsed by
    // itself.
    EXPECT_EQ(scene.roots[0].children[0].pointer, "/objects/0/children/0");
    EXPECT_EQ(scene.roots[1].transform.position, (std::array<float, 3>{1, 2, 3}));
    EXPECT_EQ(scene.roots[2].pointer, "/objects/2");

    EXPECT_NE(FailureOf("{\"objects\": [{\"name\": \"a\"},\n {\"name\": \"b\",}]}")
                  .message.find("line 2"),
              std::string::npos);
    // Both roots are valid here, so the failure can only come from the key that follows them.
    EXPECT_EQ(FailureOf(R"({"objects": [{"name": "a"}, {"name": "b"}], "format": 2})").pointer,
              "/format");
}

TEST(SceneReader, RefusesTreesTooDeepToWalk) {
    std::string deep;
    // Every level opens an object and its children array, so 300 levels make 600 nested brackets.
    // The next loop closes them in the reverse order, leaving the innermost children empty.
    for (int i = 0; i < 300; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 300; ++i) deep += "]}";
    LoadError error = FailureOf(R"({"objects": [)" + deep + "]}");
    EXPECT_NE(error.message.find("nested too deeply"), std::string::npos) << error.message;

    // The same limit for plain data: the object tree is one level deep here and only the value of
    // a field is nested.
    std::string value = std::string(300, '[') + std::string(300, ']');
    error =
        FailureOf(R"({"objects": [{"name": "a", "components": [{"class": "X", "fields": {"v": )" +
                  value + "}}]}]}");
    // The report stops at the fields object; it does not list hundreds of array positions.
    EXPECT_EQ(error.pointer, "/objects/0/components/0/fields");
}

TEST(SceneReader, PrefabFileHoldsOneRoot) {
    FileDesc prefab = ReadPrefabText(R"({"root": {"name": "Bus", "children": [{"name": "Body"}]}})",
                                     "Bus.prefab.json");
    ASSERT_EQ(prefab.roots.size(), 1u);
    // No index follows, because a prefab has one root and not a list. It is still stored in roots,
    // so scenes and prefabs share one description type.
    EXPECT_EQ(prefab.roots[0].pointer, "/root");
    EXPECT_EQ(prefab.roots[0].children[0].name, "Body");

    try {
        (void)ReadPrefabText(R"({"objects": []})", "Bus.prefab.json");
        // Reached only when nothing was thrown. It records the failure without throwing, so the
        // catch below does not hide it.
        ADD_FAILURE() << "a prefab without root must fail";
    } catch (const LoadFailure& failure) {
        // The complaint is about the key that does not belong in a prefab, not about the root that
        // is absent.
        EXPECT_EQ(failure.error.pointer, "/objects");
    }
}

}  // namespace
}  // namespace lintas
