// The garage catalog and the vehicle templates built from it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "content/vehicle_catalog.h"
#include "content/vehicle_model.h"
#include "content_fixture.h"
#include "map_fixture.h"

namespace lintas::content {
namespace {

using fixture::Catalog;
using fixture::CollectRefs;

// Checks the catalog parser and the model builder against the garage vehicles the fixture
// supplies. The first three tests look at data alone: order and prices, size against mass and
// camera distance, and texts the parser has to refuse. The others build a template for each
// catalog entry and inspect its node tree, references, wheels and painted mesh. A vehicle's index
// in the catalog is also the number given to BuildVehicleModel, BodyMaterial and GlassMaterial, so
// the loops must keep index and vehicle in step.
TEST(VehicleCatalog, GarageOrderStartsWithTheFreeMinibusThenBusesAndATruck) {
    const std::vector<VehicleSpec>& v = Catalog();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].kind, "minibus");
    EXPECT_EQ(v[0].price, 0);
    // Holds distinct lengths, so two buses of equal length count once and the check below asks for
    // three different sizes, not three buses.
    std::set<double> busLengths;
    int trucks = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        EXPECT_GT(v[i].price, 0) << v[i].name;
        if (v[i].kind == "bus") busLengths.insert(v[i].length());
        trucks += v[i].kind == "truck";
    }
    EXPECT_GE(busLengths.size(), 3u);
    EXPECT_EQ(trucks, 1);
}

// Size here is the side silhouette, length times height. Comparing every ordered pair means the
// rule holds whatever order the catalog is in.
TEST(VehicleCatalog, BiggerVehiclesAreHeavierAndSitTheirCamerasFurtherBack) {
    for (const VehicleSpec& a : Catalog()) {
        for (const VehicleSpec& b : Catalog()) {
            // Drops a vehicle paired with itself, ties, and pairs with the bigger one first, so
            // each remaining pair is checked once with the smaller vehicle as a.
            if (a.length() * a.height() >= b.length() * b.height()) continue;
            EXPECT_LT(a.mass, b.mass) << a.name << " vs " << b.name;
            // Unlike mass, the camera distance may be equal for vehicles of different size.
            EXPECT_LE(a.viewDistance, b.viewDistance) << a.name << " vs " << b.name;
        }
    }
}

TEST(VehicleCatalog, RefusesCatalogsTheGameCannotUse) {
    // One acceptable entry that the cases below edit by exact text search. Changing its spacing or
    // number formatting breaks those searches.
    const std::string good = R"({"name": "X", "price": 0, "kind": "minibus",
      "size": {"length": 4, "width": 1.7, "height": 2}, "groundClearance": 0.2, "mass": 1500,
      "centerOfMass": [0, 0.5, 0], "topSpeed": 100, "brakeTorque": 2000, "maxSteer": 35,
      "engine": {"idleRpm": 800, "maxRpm": 5000, "peakTorque": 170, "launchRpm": 2000,
                 "converterGain": 1.8, "engineBraking": 0.08, "inertia": 0.2, "torqueCurve": [[800, 0.5], [3000, 1]]},
      "gearbox": {"forwardRatios": [3.5, 1.0, 0.8], "reverseRatio": 3.5, "finalDrive": 4.0,
                  "efficiency": 0.9, "shiftUpRpm": 4500, "shiftDownRpm": 1800, "shiftTime": 0.3},
      "wheel": {"radius": 0.32, "mass": 15, "suspensionDistance": 0.2, "spring": 30000, "damper": 3000},
      "axles": [{"z": 1.2, "steer": true}, {"z": -1.2, "drive": true}],
      "doors": {"PintuKiri": "swing"}, "view": {}, "livery": {"body": [1, 0, 0], "stripe": [1, 1, 1]},
      "sound": {}})";
    // Puts the given entry first and fills up with count - 1 copies of the good one, priced 5 so
    // that only the first can be free.
    auto catalog = [&](const std::string& first, int count = 6) {
        std::string list = first;
        for (int i = 1; i < count; ++i) {
            std::string other = good;
            // The 10 is the length of the searched text, "price": 0 with its quotes, so exactly
            // the key and its value are swapped.
            other.replace(other.find("\"price\": 0"), 10, "\"price\": 5");
            list += "," + other;
        }
        return "{\"vehicles\": [" + list + "]}";
    };
    // Changes only the first match. If the text is not found, replace throws std::out_of_range, so
    // a mistyped case cannot slip through as an unedited entry.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The unedited catalog has to load first; otherwise the refusals below could come from
    // something other than the edit.
    ASSERT_EQ(ParseVehicleCatalog(catalog(good)).error, "");
    // Each text breaks one thing, and mentions is a fragment the error must contain. Moving the
    // front axle to 2.0, for instance, puts it at the very end of a body 4 long, while swapping
    // the torque points leaves their rpm descending.
    const struct {
        std::string text;
        std::string mentions;
    } cases[] = {
        {catalog(good, 5), "needs 6"},
        {catalog(with("\"price\": 0", "\"price\": 10")), "free minibus"},
        {catalog(with("\"topSpeed\": 100", "\"topSpeed\": 200")), "top speed"},
        {catalog(with("\"z\": 1.2", "\"z\": 2.0")), "axle"},
        {catalog(with("PintuKiri", "PintuDepan")), "PintuDepan"},
        {catalog(with("[[800, 0.5], [3000, 1]]", "[[3000, 1], [800, 0.5]]")), "torque curve"},
        {"[1, 2", "not valid"},
    };
    for (const auto& c : cases) {
        const CatalogLoadResult r = ParseVehicleCatalog(c.text);
        // One bad entry refuses the whole catalog: the five good ones beside it are not returned
        // either.
        EXPECT_TRUE(r.vehicles.empty()) << c.mentions;
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

// Every {"ref": path} inside a component must name a node of the template.

TEST(VehicleModel, TemplatesCarryEveryFittingAndTheirReferencesResolve) {
    // Fields the VehicleManager component must carry. Only the key's presence is tested here;
    // references are resolved further down.
    const char* fittings[] = {"LampuBelakang", "LampuDepan", "LampuRetingKanan", "LampuRetingKiri",
                              "LampuBelakangG", "LampuRetingKananG", "LampuRetingKiriG", "PintuKiri",
                              "PintuKanan", "PintuAtas", "PintuBawah", "StroboLamp", "StroboList",
                              "LampuNyalaDepan", "LampuNyalaBelakang", "LampuJauh", "Reting", "WiperKiri",
                              "WiperKanan", "SuaraWiper", "driverView", "LampuMati", "LampuKuning",
                              "LampuMerah", "LampuPutih", "LampuStroboOff", "LampuStroboOn"};
    for (size_t i = 0; i < Catalog().size(); ++i) {
        const VehicleSpec& vehicle = Catalog()[i];
        const VehicleModel model = BuildVehicleModel(vehicle, static_cast<int>(i));
        EXPECT_EQ(model.root.tag, "Player");
        const nlohmann::json* manager = model.root.FindComponent("VehicleManager");
        // The pointer is dereferenced below, so a missing manager ends the test at once, leaving
        // later vehicles unchecked.
        ASSERT_NE(manager, nullptr);
        for (const char* field : fittings) EXPECT_TRUE(manager->contains(field)) << vehicle.name << " " << field;
        EXPECT_EQ((*manager)["viewDistance"], vehicle.viewDistance);
        // Compares two yes-or-no answers, so it fails both when a minibus lacks the part and when
        // another kind has it.
        EXPECT_EQ(model.root.FindComponent("PintuAngkotPart") != nullptr, vehicle.kind == "minibus") << vehicle.name;
        for (const char* sensor : {"SpawnManager", "PenumpangManager", "PickupManager", "KapalManager"}) {
            EXPECT_NE(model.root.FindComponent(sensor), nullptr) << sensor;
        }
        std::vector<std::string> refs;
        // Gathers references from the root's own components only; their paths are looked up
        // starting at the root.
        for (const Component& c : model.root.components) CollectRefs(c.fields, refs);
        for (const std::string& path : refs) EXPECT_NE(model.root.Find(path), nullptr) << vehicle.name << " " << path;
        std::set<std::string> meshes;
        for (const NamedMesh& m : model.meshes) meshes.insert(m.path);
        // A std::function because the lambda calls itself to walk down the tree.
        std::function<void(const SceneNode&)> checkMeshes = [&](const SceneNode& node) {
            for (const Component& c : node.components) {
                if (c.cls == "MeshFilter") {
                    // A MeshFilter names its mesh by path, which must be among the meshes
                    // delivered with the same model.
                    EXPECT_TRUE(meshes.contains(c.fields["sharedMesh"])) << c.fields.dump();
                }
            }
            for (const SceneNode& child : node.children) checkMeshes(child);
        };
        checkMeshes(model.root);
    }
}

TEST(VehicleModel, WheelsStandUnderTheBodyAndTheBodyTakesTheLivery) {
    for (size_t i = 0; i < Catalog().size(); ++i) {
        const VehicleSpec& vehicle = Catalog()[i];
        for (const Vec3& w : vehicle.WheelPositions()) {
            EXPECT_LT(std::abs(w[0]), vehicle.width() / 2);
            EXPECT_DOUBLE_EQ(w[1], vehicle.wheel.radius);  // resting on the ground at y = 0
            // Takes the tyre's outer edge, not its centre: an axle at 1.2 with radius 0.32 reaches
            // 1.52, inside the half length 2 of a body 4 long.
            EXPECT_LE(std::abs(w[2]) + vehicle.wheel.radius, vehicle.length() / 2);
        }
        const VehicleModel model = BuildVehicleModel(vehicle, static_cast<int>(i));
        // The body is expected to be the first mesh of the model; the checks below depend on that
        // order.
        const Mesh& body = model.meshes.front().mesh;
        bool hasBody = false, hasGlass = false;
        for (const Submesh& s : body.submeshes) {
            hasBody |= s.material == BodyMaterial(static_cast<int>(i));
            hasGlass |= s.material == GlassMaterial(static_cast<int>(i));
            if (s.material != BodyMaterial(static_cast<int>(i))) continue;
            for (uint32_t index : s.indices) {
                // Paint coordinates must stay within the livery picture, 0 to 1, give or take
                // float rounding.
                for (float uv : body.vertices[index].uv) {
                    EXPECT_GE(uv, -1e-4f);
                    EXPECT_LE(uv, 1 + 1e-4f);
                }
            }
        }
        EXPECT_TRUE(hasBody && hasGlass) << vehicle.name;
        // The painted shell fills the vehicle's size; bumpers, mirrors and roof units stand out.
        float top = 0.f, front = -1e9f, back = 1e9f;
        // The start values lie at the far ends, so the first painted vertex replaces front and
        // back; top starts at ground level.
        for (const Submesh& s : body.submeshes) {
            if (s.material != BodyMaterial(static_cast<int>(i))) continue;
            for (uint32_t index : s.indices) {
                const auto& p = body.vertices[index].position;
                top = std::max(top, p[1]);
                front = std::max(front, p[2]);
                back = std::min(back, p[2]);
            }
        }
        EXPECT_NEAR(top, vehicle.height(), 0.05) << vehicle.name;
        EXPECT_NEAR(front - back, vehicle.length(), 0.1) << vehicle.name;
        // Bounds gives the minimum x, y, z and then the maximum, over all submeshes. So b[4] is
        // the highest point and b[5] - b[2] the full length, with allowance for parts outside the
        // shell.
        const std::array<float, 6> b = body.Bounds();
        EXPECT_LT(b[4], vehicle.height() + 0.4) << vehicle.name;
        EXPECT_LT(b[5] - b[2], vehicle.length() + 0.6) << vehicle.name;
    }
}

// Seen from either side, the livery's u runs left to right: from the rear on the left side and
// from the front on the right, so a picture on the body is never mirrored.
TEST(VehicleModel, TheLiveryReadsTheRightWayRoundOnBothSides) {
    for (size_t i = 0; i < Catalog().size(); ++i) {
        const VehicleSpec& vehicle = Catalog()[i];
        if (vehicle.kind == "truck") continue;  // its box carries the livery over its own length
        SCOPED_TRACE(vehicle.name);
        const VehicleModel model = BuildVehicleModel(vehicle, static_cast<int>(i));
        const Mesh& body = model.meshes.front().mesh;
        // The body is centred on z = 0, so the nose is at +front and the tail at -front.
        const float front = static_cast<float>(vehicle.length() / 2);
        const float length = static_cast<float>(vehicle.length());
        int sides = 0;
        for (const Submesh& s : body.submeshes) {
            if (s.material != BodyMaterial(static_cast<int>(i))) continue;
            for (uint32_t index : s.indices) {
                const Vertex& v = body.vertices[index];
                // Keeps only surfaces facing nearly straight sideways; roof, nose, tail and
                // rounded edges follow no such rule here.
                if (std::abs(v.normal[0]) < 0.9f) continue;
                // On a body 4 long, a point at z = 1 has u = (2 - 1) / 4 = 0.25 where the normal
                // points to -x, and (1 + 2) / 4 = 0.75 on the opposite side.
                const float expected = v.normal[0] < 0 ? (front - v.position[2]) / length
                                                       : (v.position[2] + front) / length;
                EXPECT_NEAR(v.uv[0], expected, 1e-3f);
                ++sides;
            }
        }
        // Without this, a body with no sideways painted vertices would pass with nothing compared.
        EXPECT_GT(sides, 0);
    }
}

}  // namespace
}  // namespace lintas::content
