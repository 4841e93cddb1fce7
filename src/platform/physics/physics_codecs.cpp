// JSON forms of the physics data types.
#include "platform/physics/physics_codecs.h"

#include "platform/core/log.h"
#include "platform/scene/assets.h"

namespace lintas {
namespace {

// An empty string means success. A missing key is also a success and leaves out as it was, so
// whatever the caller put there beforehand serves as the default. A key that is present but holds
// null or text is an error.
std::string ReadNumber(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (!it->is_number()) return fmt::format("'{}' is not a number", key);
    out = it->get<float>();
    return {};
}

}  // namespace

// A null pointer becomes JSON null, which Decode turns back into an empty pointer, so "no
// material" survives writing and reading.
nlohmann::json FieldCodec<std::shared_ptr<PhysicMaterial>>::Encode(
    const std::shared_ptr<PhysicMaterial>& m) {
    if (!m) return nullptr;
    return {{"name", m->name},
            {"dynamicFriction", m->dynamicFriction},
            {"staticFriction", m->staticFriction},
            {"bounciness", m->bounciness},
            {"grip", m->grip},
            {"surfaceType", m->surfaceType == SurfaceType::Soft ? "Soft" : "Hard"}};
}

// Fills a fresh material and hands it over only after each check has passed, so a failed read
// leaves out alone. Omitted fields take PhysicMaterial's own defaults, not the values of the
// material out pointed to. Other holders of that old material keep it unchanged.
std::string FieldCodec<std::shared_ptr<PhysicMaterial>>::Decode(
    const nlohmann::json& j, std::shared_ptr<PhysicMaterial>& out) {
    if (j.is_null()) {
        out.reset();
        return {};
    }
    if (!j.is_object()) return "expected a material object or null";
    auto m = std::make_shared<PhysicMaterial>();
    // A name that is missing or not a string is passed over without an error, unlike the numbers
    // below.
    if (auto it = j.find("name"); it != j.end() && it->is_string())
        m->name = it->get<std::string>();
    // The pairs must all have one type for the list to compile, so a new entry here has to point
    // at a float. The first bad number ends the read.
    for (auto [key, field] : {std::pair{"dynamicFriction", &m->dynamicFriction},
                              std::pair{"staticFriction", &m->staticFriction},
                              std::pair{"bounciness", &m->bounciness}, std::pair{"grip", &m->grip}})
        if (std::string e = ReadNumber(j, key, *field); !e.empty()) return e;
    if (auto it = j.find("surfaceType"); it != j.end()) {
        if (*it == "Hard") {
            m->surfaceType = SurfaceType::Hard;
        } else if (*it == "Soft") {
            m->surfaceType = SurfaceType::Soft;
        } else {
            return "surfaceType must be \"Hard\" or \"Soft\"";
        }
    }
    out = std::move(m);
    return {};
}

nlohmann::json FieldCodec<WheelSettings>::Encode(const WheelSettings& w) {
    return {{"radius", w.radius},
            {"mass", w.mass},
            {"suspensionDistance", w.suspensionDistance},
            {"spring", w.spring},
            {"damper", w.damper},
            {"forwardGrip", w.forwardGrip},
            {"sidewaysGrip", w.sidewaysGrip},
            {"rollInfluence", w.rollInfluence},
            {"rollingResistance", w.rollingResistance}};
}

// Works on a copy of the current settings, so an object with a few keys changes just those, and an
// error part way through leaves out whole.
std::string FieldCodec<WheelSettings>::Decode(const nlohmann::json& j, WheelSettings& out) {
    if (!j.is_object()) return "expected a wheel settings object";
    WheelSettings w = out;
    for (auto [key, field] :
         {std::pair{"radius", &w.radius}, std::pair{"mass", &w.mass},
          std::pair{"suspensionDistance", &w.suspensionDistance}, std::pair{"spring", &w.spring},
          std::pair{"damper", &w.damper}, std::pair{"forwardGrip", &w.forwardGrip},
          std::pair{"sidewaysGrip", &w.sidewaysGrip}, std::pair{"rollInfluence", &w.rollInfluence},
          std::pair{"rollingResistance", &w.rollingResistance}})
        if (std::string e = ReadNumber(j, key, *field); !e.empty()) return e;
    // Tests the merged result, not just the keys given: {"radius": 0} read over a wheel of radius
    // 0.4 is refused, and out keeps 0.4.
    if (w.radius <= 0.f || w.mass <= 0.f || w.suspensionDistance < 0.f)
        return "radius and mass must be positive, suspensionDistance not negative";
    out = w;
    return {};
}

nlohmann::json FieldCodec<VehicleSettings>::Encode(const VehicleSettings& s) {
    // The values are spelled out and no preset name is written, so reading this back takes the
    // object path of Decode. centerOfMass becomes a plain array of three numbers because its
    // braces hold no key and value pairs.
    return {{"mass", s.mass},
            {"centerOfMass", {s.centerOfMass.x, s.centerOfMass.y, s.centerOfMass.z}},
            {"maxSteerAngle", s.maxSteerAngle},
            {"topSpeedKmh", s.topSpeedKmh},
            {"brakeTorque", s.brakeTorque},
            {"handbrakeTorque", s.handbrakeTorque},
            {"engine", {{"peakTorque", s.engine.peakTorque}, {"maxRpm", s.engine.maxRpm}}},
            {"gearbox",
             {{"forwardRatios", s.gearbox.forwardRatios}, {"finalDrive", s.gearbox.finalDrive}}},
            {"wheel", FieldCodec<WheelSettings>::Encode(s.wheel)}};
}

std::string FieldCodec<VehicleSettings>::Decode(const nlohmann::json& j, VehicleSettings& out) {
    // A bare name replaces the settings as a whole. The preset goes into a local first, so an
    // unknown name does not disturb out.
    if (j.is_string()) {
        VehicleSettings preset;
        if (!VehicleSettings::Preset(j.get<std::string>(), preset))
            return "unknown vehicle preset '" + j.get<std::string>() + "'";
        out = preset;
        return {};
    }
    if (!j.is_object()) return "expected a preset name or a settings object";
    VehicleSettings s = out;
    // The preset has to be loaded before the other keys are read, so that they are laid over it;
    // the other way round it would overwrite them. Without a preset the base is the current value
    // of out.
    if (auto p = j.find("preset"); p != j.end()) {
        if (!p->is_string() || !VehicleSettings::Preset(p->get<std::string>(), s))
            return "unknown vehicle preset";
    }
    ReadVehicleSettings(j, s);
    out = s;
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const CollisionMesh>>::Encode(
    const std::shared_ptr<const CollisionMesh>& m) {
    if (!m) return nullptr;
    // Here "triangles" counts triangles, while Decode expects a list with three indices for each:
    // a quad is written as 4 and 2, but read from 4 points and 6 indices. Decode refuses this
    // summary because the two values are not arrays.
    return {{"vertices", m->vertices.size()}, {"triangles", m->triangleCount()}};
}

std::string FieldCodec<std::shared_ptr<const CollisionMesh>>::Decode(
    const nlohmann::json& j, std::shared_ptr<const CollisionMesh>& out) {
    if (j.is_null()) {
        out.reset();
        return {};
    }
    // On a value that is not an object, find gives end(), so the look-ups may come before the type
    // test. The order of the conditions below keeps v and t from being followed when they are
    // end().
    auto v = j.find("vertices");
    auto t = j.find("triangles");
    if (!j.is_object() || v == j.end() || t == j.end() || !v->is_array() || !t->is_array())
        return "expected {\"vertices\": [[x, y, z], ...], \"triangles\": [...]}";
    auto mesh = std::make_shared<CollisionMesh>();
    for (const auto& p : *v) {
        Vector3 point;
        if (std::string e = FieldCodec<Vector3>::Decode(p, point); !e.empty())
            return "vertex: " + e;
        mesh->vertices.push_back(point);
    }
    for (const auto& i : *t) {
        // A number written with a decimal point, such as 1.0, is not an integer to the JSON
        // library and is refused.
        if (!i.is_number_integer()) return "triangle indices must be whole numbers";
        mesh->triangles.push_back(i.get<int>());
    }
    // Checked once both lists are complete, since an index can only be judged against the full
    // vertex list, and before out is touched.
    if (!mesh->IsValid()) return "triangles must come in threes and index existing vertices";
    out = std::move(mesh);
    return {};
}

nlohmann::json FieldCodec<std::shared_ptr<const HeightfieldData>>::Encode(
    const std::shared_ptr<const HeightfieldData>& h) {
    if (!h) return nullptr;
    // A grid known to Assets is written by name, which Decode can load again. Any other grid gets
    // the summary below, which has no heights and so cannot be read back.
    if (std::string name = Assets::NameOf(h.get()); !name.empty()) return name;
    return {{"resolutionX", h->resolutionX},
            {"resolutionZ", h->resolutionZ},
            {"size", {h->size.x, h->size.y, h->size.z}}};
}

std::string FieldCodec<std::shared_ptr<const HeightfieldData>>::Decode(
    const nlohmann::json& j, std::shared_ptr<const HeightfieldData>& out) {
    if (j.is_null()) {
        out.reset();
        return {};
    }
    if (j.is_string()) {
        // A grid that would not load was logged by its loader: the collider stays empty and
        // the scene goes on without that piece of ground.
        out = Assets::TryGet<HeightfieldData>(j.get<std::string>());
        // Even in this case the decode counts as a success, and out is left null in place of what
        // it held.
        if (!out && !Assets::CanLoad<HeightfieldData>())
            Log::Warning("Height grid \"" + j.get<std::string>() +
                         "\" named where no grids can be read; its collider stays empty");
        return {};
    }
    if (!j.is_object()) return "expected a height grid name or a height field object";
    auto data = std::make_shared<HeightfieldData>();
    auto rx = j.find("resolutionX");
    auto rz = j.find("resolutionZ");
    auto size = j.find("size");
    auto heights = j.find("heights");
    // For size only its presence is tested here; the Vector3 codec below judges its form and
    // reports its own error.
    if (rx == j.end() || rz == j.end() || size == j.end() || heights == j.end() ||
        !rx->is_number_integer() || !rz->is_number_integer() || !heights->is_array())
        return "needs resolutionX, resolutionZ, size and heights";
    data->resolutionX = rx->get<int>();
    data->resolutionZ = rz->get<int>();
    if (std::string e = FieldCodec<Vector3>::Decode(*size, data->size); !e.empty())
        return "size: " + e;
    for (const auto& h : *heights) {
        if (!h.is_number()) return "heights must be numbers";
        data->heights.push_back(h.get<float>());
    }
    // The count can be compared only after the whole list is read: a grid of 3 x 2 needs 6
    // heights.
    if (!data->IsValid()) return "heights must hold resolutionX x resolutionZ samples";
    out = std::move(data);
    return {};
}

}  // namespace lintas
