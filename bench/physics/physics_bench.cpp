// One physics step of a busy road: 200 traffic cars and the player's coach driving on a
// 20 000-triangle road mesh. Goal: at most 1.5 ms per step on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/car_controller.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// Times one world step at a time on a road mesh that carries 200 four-wheeled cars and one coach.
// BM_BusyRoadStep owns the World and the PhysicsSystem; the helpers create their objects in that
// world and hand back controllers, which the benchmark keeps and feeds with inputs before each
// driven step. The scene first drops and settles without input, then drives for a while, and only
// then does the timed loop start. The counters are read from the cars' state after the last step.
constexpr int kGrid = 100;    // quads per side: 2 x 100 x 100 = 20 000 triangles
constexpr float kCell = 8.f;  // metres per quad
constexpr int kTrafficCars = 200;

// A gently rolling road surface.
std::shared_ptr<CollisionMesh> RoadMesh() {
    auto mesh = std::make_shared<CollisionMesh>();
    // Both loops include kGrid because 100 quads need 101 points a side, so the mesh has 101 x 101
    // = 10 201 vertices, stored row by row along x. The wave stays within 0.4 m of zero, below the
    // height of 1 m at which the vehicles are placed.
    for (int z = 0; z <= kGrid; ++z)
        for (int x = 0; x <= kGrid; ++x)
            mesh->vertices.push_back(
                {x * kCell, 0.4f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z * kCell});
    for (int z = 0; z < kGrid; ++z) {
        for (int x = 0; x < kGrid; ++x) {
            // The quad's corner nearest the origin: x = 2, z = 1 gives 103, and adding kGrid + 1
            // gives 204, the same x one row further along z.
            const int i = z * (kGrid + 1) + x;
            // The two triangles share the edge from i + 1 to i + kGrid + 1. Both are wound alike,
            // so the cross product of their edges points up; changing the index order of one would
            // turn it over.
            mesh->triangles.insert(mesh->triangles.end(),
                                   {i, i + kGrid + 1, i + 1, i + 1, i + kGrid + 1, i + kGrid + 2});
        }
    }
    return mesh;
}

// Creates the wheels as children of the car at local offsets, front pair first and left before
// right, with front and rear given along z.
void AddWheels(World& world, GameObject& car, float halfTrack, float front, float rear, float y) {
    for (Vector3 p : {Vector3(-halfTrack, y, front), Vector3(halfTrack, y, front),
                      Vector3(-halfTrack, y, rear), Vector3(halfTrack, y, rear)}) {
        GameObject* w = world.CreateGameObject("Wheel");
        w->transform().SetParent(&car.transform(), false);
        w->transform().SetLocalPosition(p);
        w->AddComponent<WheelCollider>()->settings.radius = 0.34f;
    }
}

// The box spans local heights 0.5 to 1.7, while a 0.34 m wheel centred at 0.6 reaches down to
// 0.26, which leaves the body clear of the road. The controller is added last, once body, box and
// wheels exist.
CarController* TrafficCar(World& world, Vector3 at) {
    GameObject* car = world.CreateGameObject("Car");
    car->transform().SetPosition(at);
    car->AddComponent<Rigidbody>()->SetMass(1200.f);
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize({1.8f, 1.2f, 4.2f});
    box->SetCenter({0.f, 1.1f, 0.f});
    AddWheels(world, *car, 0.8f, 1.3f, -1.3f, 0.6f);
    return car->AddComponent<CarController>();
}

VehicleController* Coach(World& world, Vector3 at) {
    GameObject* coach = world.CreateGameObject("Coach");
    coach->transform().SetPosition(at);
    coach->AddComponent<Rigidbody>();
    auto* box = coach->AddComponent<BoxCollider>();
    box->SetSize({2.5f, 2.2f, 12.f});
    box->SetCenter({0.f, 1.9f, 0.f});
    // AddWheels is not used here because it would force the cars' 0.34 m radius; the coach keeps
    // the default wheel settings and body mass.
    for (Vector3 p : {Vector3(-1.f, 0.65f, 3.8f), Vector3(1.f, 0.65f, 3.8f),
                      Vector3(-1.f, 0.65f, -2.6f), Vector3(1.f, 0.65f, -2.6f)}) {
        GameObject* w = world.CreateGameObject("Wheel");
        w->transform().SetParent(&coach->transform(), false);
        w->transform().SetLocalPosition(p);
        w->AddComponent<WheelCollider>();
    }
    return coach->AddComponent<VehicleController>();
}

void BM_BusyRoadStep(benchmark::State& state) {
    World world;
    // Declared after the world it refers to, so it is destroyed first.
    PhysicsSystem physics(world);
    GameObject* road = world.CreateGameObject("Road");
    road->AddComponent<MeshCollider>()->SetSharedMesh(RoadMesh());

    std::vector<CarController*> cars;
    for (int i = 0; i < kTrafficCars; ++i) {
        // Fourteen cars to a row: car 199 is in column 3 of row 14, at x = 195, z = 758. Column 13
        // reaches x = 745, so every car starts on the 800 m square.
        const float x = 30.f + (i % 14) * 55.f;
        const float z = 30.f + (i / 14) * 52.f;
        cars.push_back(TrafficCar(world, {x, 1.f, z}));
    }
    VehicleController* coach = Coach(world, {400.f, 1.f, 100.f});
    for (CarController* c : cars) c->topSpeed = 10.f;
    // Settle, then keep everything circling on the road so nothing sleeps or drives off.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    // Called before each warm-up step and each timed step, so both phases run on the same constant
    // inputs.
    auto drive = [&] {
        for (CarController* c : cars) c->Move(0.4f, 0.f, 0.f, 0.25f);
        coach->throttleInput = 0.3f;
        coach->steerInput = 0.4f;
    };
    for (int i = 0; i < 100; ++i) {
        drive();
        world.Step(0.02f);
    }
    for (auto _ : state) {
        drive();
        world.Step(0.02f);  // one frame carrying exactly one physics step
    }
    // Shows the scene is what it claims: cars on their wheels, moving.
    double grounded = 0.0, speed = 0.0;
    // Sums over the traffic cars only; the coach is left out. With four wheels a car, 780 wheels
    // down out of 800 would be reported as 0.975.
    for (CarController* c : cars) {
        grounded += c->GroundedWheelCount();
        speed += c->speed();
    }
    state.counters["groundedWheels"] = grounded / (4.0 * kTrafficCars);
    state.counters["meanSpeed"] = speed / kTrafficCars;
    state.counters["bodies"] = static_cast<double>(kTrafficCars + 1);
    state.counters["triangles"] = 2.0 * kGrid * kGrid;
}
// The library may call the function several times while it looks for an iteration count that fills
// 3 s, and each call builds and warms up the scene again. At 1.5 ms a step, 3 s is about 2000
// steps, or 40 simulated seconds.
BENCHMARK(BM_BusyRoadStep)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace lintas
