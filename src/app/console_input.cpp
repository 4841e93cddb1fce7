// The console's input ops: clicks on UI elements and scene objects, taps, axis holds, keys,
// joystick buttons and plugged-in joysticks with their axes. All go through the scripted input backend or the event system, the
// way a player's presses arrive.
#include <fmt/format.h>

#include "app/console.h"
#include "app/console_request.h"
#include "app/runtime.h"
#include "platform/core/collider.h"
#include "platform/core/field_codec.h"
#include "platform/input/headless_input.h"
#include "platform/input/input_binding.h"
#include "platform/input/key_code.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace lintas {
namespace {

using nlohmann::json;

// The pointer is null when the runtime has no scripted backend. Throwing here turns that into the
// request's error reply, so callers can use the reference without a check of their own.
HeadlessInput& Scripted(Runtime& runtime) {
    HeadlessInput* input = runtime.headlessInput();
    if (!input) throw ConsoleError("scripted input needs a headless run");
    return *input;
}

// The right and upper edges are outside: with a width of 1920, x = 1919.5 passes and 1920 does
// not. z must be positive because a point behind the camera can still project to an x and y within
// the screen.
bool OnScreen(Vector3 screen) {
    return screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f &&
           screen.x < static_cast<float>(Screen::width()) &&
           screen.y < static_cast<float>(Screen::height());
}

// The topmost camera that shows the point, or null.
const Camera* CameraShowing(Vector3 world, Vector3& screen) {
    // `screen` is written only when a camera is chosen, so the caller must test the returned
    // pointer before using it.
    const Camera* best = nullptr;
    for (const Camera* camera : Camera::allCameras()) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        // Only a strictly lower depth loses, so among equal depths the later camera in the list
        // wins: depths 0, 1, 1 give the third.
        if (!OnScreen(s) || (best && camera->depth() < best->depth())) continue;
        best = camera;
        screen = s;
    }
    return best;
}

bool IsSelfOrBelow(const GameObject& hit, const GameObject& target) {
    // Climbs from the hit object to the root, so a ray that strikes a child of the target counts
    // as striking the target. A hit on the target's parent does not.
    for (const Transform* t = &hit.transform(); t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

// An empty string means the click went through; other text is the reason it did not. TapCollider
// answers the same way, and the click op builds its error from either.
std::string ClickUi(GameObject& target) {
    EventSystem* events = EventSystem::current();
    if (!events) return "no event system is running";
    return events->Click(target);
}

// A tap where the camera shows the collider's centre, when nothing stands in front of it.
std::string TapCollider(Runtime& runtime, GameObject& target, const Collider& collider) {
    // Bounds come from the physics world: bring it up to date with moves made since the step.
    if (PhysicsSystem* physics = PhysicsSystem::Of(runtime.world())) physics->SyncScene();
    const Vector3 centre = collider.bounds().center;
    Vector3 screen;
    const Camera* camera = CameraShowing(centre, screen);
    if (!camera) return "no camera shows it";
    const Vector2 point(screen.x, screen.y);
    // UI is asked before physics, and whatever element lies at the point refuses the tap,
    // whichever object the ray would meet behind it.
    if (EventSystem* events = EventSystem::current()) {
        if (GameObject* ui = events->RaycastAt(point))
            return fmt::format("covered by '{}'", ObjectPath(*ui));
    }
    const CameraRay ray = camera->ScreenPointToRay(point);
    RaycastHit hit;
    // Only a hit on something outside the target's own subtree refuses the tap. A ray that meets
    // nothing lets it go ahead.
    if (Physics::Raycast(ray.origin, ray.direction, hit) && hit.gameObject() &&
        !IsSelfOrBelow(*hit.gameObject(), target))
        return fmt::format("covered by '{}'", ObjectPath(*hit.gameObject()));
    // Reached only after the checks above, so outside a headless run a covered target is reported
    // as covered, and only an uncovered one as needing a headless run.
    Scripted(runtime).Tap(point);
    return {};
}

// A missing layer means virtual, but an unknown name is refused rather than replaced by the
// default.
AxisLayer LayerOf(const json& r) {
    const std::string layer = r.contains("layer") ? request::String(r, "layer") : "virtual";
    if (layer == "virtual") return AxisLayer::Virtual;
    if (layer == "touch") return AxisLayer::Touch;
    throw ConsoleError(fmt::format("'layer' must be \"virtual\" or \"touch\", not \"{}\"", layer));
}

}  // namespace

// Most handlers capture `this` and are stored in this Console's own map, so they hold only while
// the Console stays alive at the same address. The handlers run later, when a request names them;
// here they are only registered.
void Console::AddInputOps() {
    ops_["click"] = [this](const json& r) {
        GameObject& target = request::Object(r);
        // A path also resolves to inactive objects, so hidden ones have to be turned away here.
        if (!target.activeInHierarchy())
            throw ConsoleError(fmt::format("'{}' is hidden", ObjectPath(target)));
        std::string error;
        // The RectTransform decides first, so a UI element that also has a collider is still
        // clicked through the event system. For other objects the collider may sit on a child,
        // which is why TapCollider accepts hits below the target.
        if (target.GetComponent<RectTransform>()) {
            error = ClickUi(target);
        } else if (const Collider* collider = target.GetComponentInChildren<Collider>()) {
            error = TapCollider(runtime_, target, *collider);
        } else {
            error = "it is neither a UI element nor an object with a collider";
        }
        if (!error.empty())
            throw ConsoleError(fmt::format("cannot click '{}': {}", ObjectPath(target), error));
        return json::object();
    };
    // Unlike click, this does not look at what lies under the point: the tap goes to the backend
    // as given.
    ops_["tap"] = [this](const json& r) {
        const Vector2 point(static_cast<float>(request::Number(r, "x")),
                            static_cast<float>(request::Number(r, "y")));
        Scripted(runtime_).Tap(point);
        return json::object();
    };
    // The mouse moves to (x, y) and its wheel turns `notches` (positive away from the user).
    ops_["scroll"] = [this](const json& r) {
        const Vector2 point(static_cast<float>(request::Number(r, "x")),
                            static_cast<float>(request::Number(r, "y")));
        // The mouse is moved first so that the wheel turns over the requested point.
        Scripted(runtime_).SetMousePosition(point);
        Scripted(runtime_).Scroll({0.f, static_cast<float>(request::Number(r, "notches"))});
        return json::object();
    };
    ops_["axis"] = [](const json& r) {
        const std::string name = request::String(r, "name");
        const float value = static_cast<float>(request::Number(r, "value"));
        // HoldAxis is static and is called without going through Scripted, so this op is not
        // refused for want of a scripted backend.
        HeadlessInput::HoldAxis(LayerOf(r), name, value);
        return json::object();
    };
    ops_["key"] = [this](const json& r) {
        const std::string name = request::String(r, "key");
        const std::optional<KeyCode> key = ParseKeyCode(name);
        // The name is parsed before the backend is asked for, so a misspelt key is reported as
        // such in either kind of run.
        if (!key) throw ConsoleError(fmt::format("no key named '{}'", name));
        Scripted(runtime_).TapKey(*key);
        return json::object();
    };
    // A joystick or wheel plugged in ("plug": name, "guid", "axes"), unplugged ("unplug":
    // number), or one of its axes moved ("number", "axis", "value" from -1 to 1).
    ops_["joystick"] = [this](const json& r) {
        HeadlessInput& input = Scripted(runtime_);
        // The forms are tried in order: plug, unplug, then move. A request holding both "plug" and
        // "unplug" only plugs in.
        if (r.contains("plug")) {
            JoystickDevice device;
            device.name = request::String(r, "plug");
            device.guid = request::String(r, "guid");
            // The guid is tested by putting it into a binding text and parsing that, so a device
            // is accepted only if a binding can name it.
            if (!ParseBinding("wheel " + device.guid + " axis 0"))
                throw ConsoleError("'guid' must be 32 lower-case hex digits");
            device.axisCount = request::WholeNumber(r, "axes");
            const int number = input.PlugJoystick(std::move(device));
            // Zero stands for no free number, so it is never sent back as a joystick's number.
            if (number == 0) throw ConsoleError("every joystick number is taken");
            return json{{"number", number}};
        }
        if (r.contains("unplug")) {
            input.UnplugJoystick(request::WholeNumber(r, "unplug"));
            return json::object();
        }
        input.MoveJoystickAxis(request::WholeNumber(r, "number"),
                               request::WholeNumber(r, "axis"),
                               static_cast<float>(request::Number(r, "value")));
        return json::object();
    };
    ops_["button"] = [this](const json& r) {
        const std::string name = request::String(r, "name");
        // TapButton itself reports whether it knows the name, so no separate parse is needed as
        // for keys.
        if (!Scripted(runtime_).TapButton(name))
            throw ConsoleError(fmt::format("no joystick button named '{}'", name));
        return json::object();
    };
}

}  // namespace lintas
