// scene_reader.cpp - structural checks of scene and prefab files, with precise locations.
// Field values stay raw JSON here; the registry checks them against the declared fields.
#include "platform/scene/scene_reader.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "platform/core/helper_threads.h"

namespace lintas {
namespace {

using nlohmann::json;

// Turns JSON text into a FileDesc in two stages: the text becomes one json document, then a walk
// from its root checks the shape and fills the description structs. The walk hands a Node from
// reader to reader, and the first mismatch ends the load by throwing LoadFailure. Readers check
// the type and the allowed keys before they look at members, since the later steps rely on both. A
// scene with two or more root objects can be parsed in pieces that are joined before the walk; a
// prefab is parsed in one go.
constexpr int kFormatVersion = 1;
constexpr int kLayerCount = 32;
// Deeper trees are not content but damage, and would exhaust the stack of a recursive walk.
constexpr size_t kMaxDepth = 256;

// A JSON value together with its place in the file, so every complaint can say where. The
// document belongs to the reader, so field values are moved out of it, not copied.
struct Node {
    // Value and file are references, so a Node must not outlive the document or the file name it
    // was made from. A const Node still gives write access to the value, which is what lets
    // ReadFields move out of it.
    json& value;
    std::string pointer;
    const std::string& file;

    [[noreturn]] void Fail(const std::string& message) const {
        // An empty pointer means the document as a whole and is shown as "/".
        throw LoadFailure{LoadError{file, pointer.empty() ? "/" : pointer, message}};
    }
    // The key must exist, because at() throws the library's own exception instead of LoadFailure.
    // Callers test Has first or take the key from the object itself.
    Node Member(const std::string& key) const {
        return Node{value.at(key), pointer + "/" + EscapePointerToken(key), file};
    }
    Node Element(size_t index) const {
        return Node{value.at(index), pointer + "/" + std::to_string(index), file};
    }
    bool Has(const char* key) const { return value.contains(key); }
};

std::string TypeName(const json& value) {
    return value.type_name();
}

void ExpectObject(const Node& node) {
    if (!node.value.is_object()) node.Fail("expected an object, got " + TypeName(node.value));
}

void ExpectArray(const Node& node) {
    if (!node.value.is_array()) node.Fail("expected an array, got " + TypeName(node.value));
}

// Unknown keys are typos far more often than intent; refusing them keeps scenes honest.
void ExpectOnlyKeys(const Node& node, std::initializer_list<const char*> allowed) {
    for (const auto& item : node.value.items()) {
        const std::string& key = item.key();
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&key](const char* name) { return key == name; });
        if (!known) node.Member(key).Fail("unknown key \"" + key + "\"");
    }
}

std::string ReadString(const Node& node) {
    if (!node.value.is_string()) node.Fail("expected a string, got " + TypeName(node.value));
    return node.value.get<std::string>();
}

bool ReadBool(const Node& node) {
    if (!node.value.is_boolean()) node.Fail("expected true or false, got " + TypeName(node.value));
    return node.value.get<bool>();
}

int ReadInt(const Node& node) {
    // The test is on how the number was parsed, not on its value: 2 passes, while 2.0 is held as a
    // floating-point number and is refused.
    if (!node.value.is_number_integer()) {
        node.Fail("expected an integer, got " + TypeName(node.value));
    }
    return node.value.get<int>();
}

std::vector<float> ReadFloats(const Node& node, size_t minCount, size_t maxCount) {
    ExpectArray(node);
    size_t count = node.value.size();
    if (count < minCount || count > maxCount) {
        // Equal bounds get the shorter wording: 3 and 3 give "expected 3 numbers", 3 and 4 give
        // "expected 3 to 4 numbers".
        node.Fail(minCount == maxCount ? "expected " + std::to_string(minCount) + " numbers"
                                       : "expected " + std::to_string(minCount) + " to " +
                                             std::to_string(maxCount) + " numbers");
    }
    std::vector<float> values;
    for (size_t i = 0; i < count; ++i) {
        Node element = node.Element(i);
        // Integers count as numbers here, so [0, 1.5, 2] is accepted as floats.
        if (!element.value.is_number()) {
            element.Fail("expected a number, got " + TypeName(element.value));
        }
        values.push_back(element.value.get<float>());
    }
    return values;
}

std::array<float, 3> ReadVector3(const Node& node) {
    auto values = ReadFloats(node, 3, 3);
    return {values[0], values[1], values[2]};
}

// A missing key leaves the optional as it was, so "not given" stays distinct from any given value.
// An explicit null counts as given and goes to the reader, whose type check refuses it.
template <typename T, typename Reader>
void ReadOptional(const Node& parent, const char* key, std::optional<T>& out, Reader read) {
    if (parent.Has(key)) out = read(parent.Member(key));
}

int ReadLayer(const Node& node) {
    int layer = ReadInt(node);
    if (layer < 0 || layer >= kLayerCount) node.Fail("layer must be 0 to 31");
    return layer;
}

// The three keys sit directly on the object or override, not in a member of their own, so both
// callers must list them among their allowed keys.
void ReadTransform(const Node& node, TransformDesc& out) {
    ReadOptional(node, "position", out.position, ReadVector3);
    // Rotation may have three or four numbers; the vector keeps the count, so the two forms can
    // still be told apart afterwards.
    ReadOptional(node, "rotation", out.rotation, [](const Node& n) { return ReadFloats(n, 3, 4); });
    ReadOptional(node, "scale", out.scale, ReadVector3);
}

// Counts levels of objects and arrays: 5 gives 0, {} gives 1 and {"a": [1]} gives 2. The limit
// bounds the recursion as well as the result, so a tree 300 levels deep measured with a limit of
// 256 gives 256 and is followed no further.
size_t NestingOf(const json& value, size_t limit) {
    if (limit == 0 || !value.is_structured()) return 0;
    size_t deepest = 0;
    for (const json& member : value) deepest = std::max(deepest, NestingOf(member, limit - 1));
    return deepest + 1;
}

json ReadFields(const Node& node) {
    ExpectObject(node);
    // Reaching the cap means "this deep or deeper", hence the >=: 255 levels pass and 256 are
    // refused. The check comes before the move, so deep values never reach the description.
    if (NestingOf(node.value, kMaxDepth) >= kMaxDepth)
        node.Fail("field values are nested too deeply");
    // Leaves a moved-from value in the document, so the fields of one component can be read only
    // once.
    return std::move(node.value);
}

ComponentDesc ReadComponent(const Node& node) {
    ExpectObject(node);
    ExpectOnlyKeys(node, {"class", "enabled", "fields"});
    if (!node.Has("class")) node.Fail("a component needs a \"class\"");
    ComponentDesc component;
    component.pointer = node.pointer;
    component.className = ReadString(node.Member("class"));
    ReadOptional(node, "enabled", component.enabled, ReadBool);
    if (node.Has("fields")) component.fields = ReadFields(node.Member("fields"));
    return component;
}

ComponentOverride ReadComponentOverride(const Node& node) {
    ExpectObject(node);
    ExpectOnlyKeys(node, {"class", "index", "enabled", "fields"});
    if (!node.Has("class")) node.Fail("a component override needs a \"class\"");
    ComponentOverride component;
    component.pointer = node.pointer;
    component.className = ReadString(node.Member("class"));
    // The index is optional, and without it the struct's own default stays. A negative one is
    // refused at the index member itself.
    if (node.Has("index")) {
        component.index = ReadInt(node.Member("index"));
        if (component.index < 0) node.Member("index").Fail("index must not be negative");
    }
    ReadOptional(node, "enabled", component.enabled, ReadBool);
    if (node.Has("fields")) component.fields = ReadFields(node.Member("fields"));
    return component;
}

// T is named by the caller and Reader is deduced. Items keep the file's order and get pointers
// such as /objects/0; the first one that fails abandons the whole list. An empty array gives an
// empty vector.
template <typename T, typename Reader>
std::vector<T> ReadList(const Node& node, Reader read) {
    ExpectArray(node);
    std::vector<T> items;
    items.reserve(node.value.size());
    for (size_t i = 0; i < node.value.size(); ++i) items.push_back(read(node.Element(i)));
    return items;
}

ObjectOverride ReadOverride(const Node& node) {
    ExpectObject(node);
    ExpectOnlyKeys(node, {"path", "name", "tag", "layer", "active", "position", "rotation", "scale",
                          "components"});
    ObjectOverride change;
    change.pointer = node.pointer;
    // The path may be left out, in which case the default of ObjectOverride stands.
    if (node.Has("path")) change.path = ReadString(node.Member("path"));
    ReadOptional(node, "name", change.name, ReadString);
    ReadOptional(node, "tag", change.tag, ReadString);
    ReadOptional(node, "layer", change.layer, ReadLayer);
    ReadOptional(node, "active", change.active, ReadBool);
    ReadTransform(node, change.transform);
    if (node.Has("components")) {
        change.components =
            ReadList<ComponentOverride>(node.Member("components"), ReadComponentOverride);
    }
    return change;
}

// For an object's pointer this measures nesting, since it is built only from fixed keys and
// indices: /objects/0/children/2 gives 4. Each level of children adds two, so a limit of 256
// allows 128 levels of objects, roots included.
size_t DepthOf(const std::string& pointer) {
    return static_cast<size_t>(std::count(pointer.begin(), pointer.end(), '/'));
}

ObjectDesc ReadObject(const Node& node) {
    ExpectObject(node);
    // Must come before the children are read: ReadObject calls itself through ReadList, and this
    // check is what stops that recursion.
    if (DepthOf(node.pointer) > kMaxDepth) node.Fail("objects are nested too deeply");
    ExpectOnlyKeys(node, {"name", "tag", "layer", "active", "position", "rotation", "scale",
                          "components", "children", "prefab", "overrides"});
    ObjectDesc object;
    object.pointer = node.pointer;
    // An instance and a plain object take different keys. An instance may go without a name and
    // changes its components through overrides; a plain object must have a name and cannot have
    // overrides. The remaining keys, children among them, are read the same way for both.
    if (node.Has("prefab")) {
        object.prefab = ReadString(node.Member("prefab"));
        if (object.prefab.empty()) node.Member("prefab").Fail("prefab name is empty");
        if (node.Has("components")) {
            node.Member("components")
                .Fail("a prefab instance changes its components through \"overrides\"");
        }
        if (node.Has("overrides")) {
            object.overrides = ReadList<ObjectOverride>(node.Member("overrides"), ReadOverride);
        }
    } else {
        if (!node.Has("name")) node.Fail("an object needs a \"name\"");
        if (node.Has("overrides"))
            node.Member("overrides").Fail("only prefab instances take overrides");
    }
    if (node.Has("name")) object.name = ReadString(node.Member("name"));
    ReadOptional(node, "tag", object.tag, ReadString);
    ReadOptional(node, "layer", object.layer, ReadLayer);
    ReadOptional(node, "active", object.active, ReadBool);
    ReadTransform(node, object.transform);
    if (node.Has("components")) {
        object.components = ReadList<ComponentDesc>(node.Member("components"), ReadComponent);
    }
    if (node.Has("children")) {
        object.children = ReadList<ObjectDesc>(node.Member("children"), ReadObject);
    }
    return object;
}

// Line and column of a byte offset, for text that did not parse.
std::string LineAndColumn(std::string_view text, size_t byte) {
    // The library counts bytes from 1 and may point one past the end, so the offset is clamped to
    // the text.
    size_t end = std::min(byte, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

json ParseJson(std::string_view text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        // The library's message repeats the position in its own terms; keep only the reason.
        std::string reason = error.what();
        if (auto colon = reason.rfind(": "); colon != std::string::npos) {
            reason = reason.substr(colon + 2);
        }
        throw LoadFailure{LoadError{
            file, "", "not valid JSON at " + LineAndColumn(text, error.byte) + ": " + reason}};
    } catch (const json::exception& error) {
        // A number too large for a double, for instance.
        throw LoadFailure{LoadError{file, "", std::string("not valid JSON: ") + error.what()}};
    }
}

// Stops at the end of the text at the latest, so callers compare the result with the size before
// they read a character.
size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t'))
        ++i;
    return i;
}

// The index just past the string that opens at `i` (a quote), or npos when it never closes.
size_t PastString(std::string_view text, size_t i) {
    for (++i; i < text.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not close the
        // string.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The index just past the object or array that opens at `i`, or npos.
size_t PastNested(std::string_view text, size_t i) {
    int depth = 0;
    while (i < text.size()) {
        const char c = text[i];
        // Strings are jumped over whole, so brackets inside them do not count: in [{"a":"]"}] the
        // depth goes 1, 2, 1, 0 and the result is 11, the full length.
        if (c == '"') {
            i = PastString(text, i);
            if (i == std::string_view::npos) return i;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        // Only the depth is tracked, not whether the kinds of bracket match; parsing the piece
        // settles that.
        if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return std::string_view::npos;
}

// The scene's root objects as pieces of the text, and where its "objects" array opens and
// closes; false when the text is not plainly shaped so. Only a shortcut: what it finds is
// parsed as JSON like the rest, and any doubt falls back to parsing the whole text.
bool FindRoots(std::string_view text, size_t& open, size_t& close,
               std::vector<std::string_view>& roots) {
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return false;
    for (i = SkipSpace(text, i + 1); i < text.size() && text[i] == '"';) {
        const size_t keyEnd = PastString(text, i);
        if (keyEnd == std::string_view::npos) return false;
        // The key without its quotes, still in its raw spelling: keyEnd is one past the closing
        // quote, hence the 2.
        const std::string_view key = text.substr(i + 1, keyEnd - i - 2);
        i = SkipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':') return false;
        i = SkipSpace(text, i + 1);
        if (key == "objects") {
            if (i >= text.size() || text[i] != '[') return false;
            open = i;
            for (i = SkipSpace(text, i + 1); i < text.size() && text[i] == '{';) {
                const size_t end = PastNested(text, i);
                if (end == std::string_view::npos) return false;
                // A view into the text, not a copy, so the text must stay alive until the pieces
                // are parsed.
                roots.push_back(text.substr(i, end - i));
                i = SkipSpace(text, end);
                if (i < text.size() && text[i] == ',') i = SkipSpace(text, i + 1);
            }
            // An element that is not an object, such as the 3 in [{}, 3], ends the loop early and
            // is turned down here.
            if (i >= text.size() || text[i] != ']') return false;
            close = i;
            return true;
        }
        // Another member: skip its value, then the comma.
        if (i < text.size() && (text[i] == '{' || text[i] == '[')) {
            i = PastNested(text, i);
        } else if (i < text.size() && text[i] == '"') {
            i = PastString(text, i);
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '}') ++i;
        }
        if (i == std::string_view::npos) return false;
        i = SkipSpace(text, i);
        if (i < text.size() && text[i] == ',') i = SkipSpace(text, i + 1);
    }
    return false;
}

// A terrain file is megabytes of JSON, most of it in a few root objects: those are parsed
// side by side on helper threads (where there are cores to spare). The result is the same
// document a whole parse gives; when anything is amiss the whole text is parsed, so errors
// keep their line and column.
json ParseScene(std::string_view text, const std::string& file) {
    size_t open = 0, close = 0;
    std::vector<std::string_view> roots;
    if (!FindRoots(text, open, close, roots) || roots.size() < 2)
        return ParseJson(text, file);
    std::vector<json> parsed(roots.size());
    // Holds char and not bool, because vector<bool> packs its flags into shared bytes and threads
    // writing neighbouring flags would race. With both vectors sized beforehand, each job writes
    // only its own slots.
    std::vector<char> ok(roots.size(), 0);
    ForEachShared(roots.size(), [&](size_t k) {
        // Without exceptions a bad piece comes back as a discarded value, so nothing is thrown
        // inside a job.
        parsed[k] = json::parse(roots[k], nullptr, /*allow_exceptions=*/false);
        ok[k] = !parsed[k].is_discarded();
    });
    // The same text with its roots cut out: {"format":1,"objects":[{},{}]} becomes
    // {"format":1,"objects":[]}.
    std::string rest(text.substr(0, open));
    rest += "[]";
    rest += text.substr(close + 1);
    json document = json::parse(rest, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded() || std::count(ok.begin(), ok.end(), 0) > 0 ||
        !document.is_object() || !document.contains("objects") || !document["objects"].empty())
        return ParseJson(text, file);
    json& objects = document["objects"];
    // Appended in text order, whichever piece was parsed first, so a pointer such as /objects/3
    // still means the fourth root in the file.
    for (json& root : parsed) objects.push_back(std::move(root));
    return document;
}

// Runs before the key check in both readers, so a file of another format is reported as such and
// not as having unknown keys. A file without a format is accepted.
void CheckFormat(const Node& root) {
    ExpectObject(root);
    if (root.Has("format") && ReadInt(root.Member("format")) != kFormatVersion) {
        root.Member("format").Fail("unsupported format version (this build reads " +
                                   std::to_string(kFormatVersion) + ")");
    }
}

}  // namespace

FileDesc ReadSceneText(std::string_view text, const std::string& file) {
    json document = ParseScene(text, file);
    Node root{document, "", file};
    CheckFormat(root);
    ExpectOnlyKeys(root, {"format", "objects"});
    FileDesc scene{file, {}};
    // A scene without "objects" is valid and has no roots.
    if (root.Has("objects")) scene.roots = ReadList<ObjectDesc>(root.Member("objects"), ReadObject);
    return scene;
}

FileDesc ReadPrefabText(std::string_view text, const std::string& file) {
    json document = ParseJson(text, file);
    Node root{document, "", file};
    CheckFormat(root);
    ExpectOnlyKeys(root, {"format", "root"});
    if (!root.Has("root")) root.Fail("a prefab needs a \"root\" object");
    FileDesc prefab{file, {}};
    // The result holds exactly one root, whose pointer starts at /root.
    prefab.roots.push_back(ReadObject(root.Member("root")));
    return prefab;
}

}  // namespace lintas
