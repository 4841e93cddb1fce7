// The physics classes, their fields and operations.
#include "platform/physics/register_physics.h"

#include "platform/core/registry.h"
#include "platform/physics/car_controller.h"
#include "platform/physics/mesh_colliders.h"
#include "platform/physics/physics_codecs.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/physics/wheel_collider.h"

namespace lintas {
namespace {

// Tells a TypeRegistry the names under which the physics components, their values and two
// Rigidbody operations can be reached. RegisterPhysicsTypes hands one registry to the three
// helpers in turn: colliders, bodies with wheels, then vehicles. A Property pairs a getter with a
// setter, so a write through it gets the same checks and updates as a call from code. A Field
// names a data member directly, and no setter is involved.
void RegisterColliders(TypeRegistry& r) {
    r.Register<Collider>("Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    // center and sharedMaterial are declared once here; the shapes below name PhysicsCollider as
    // their Base and list only what they add. Both base types are registered ahead of the types
    // built on them.
    r.Register<PhysicsCollider>("PhysicsCollider")
        .Base<Collider>()
        .Property("center", &PhysicsCollider::center, &PhysicsCollider::SetCenter)
        .Property("sharedMaterial", &PhysicsCollider::sharedMaterial,
                  &PhysicsCollider::SetSharedMaterial);
    r.Register<BoxCollider>("BoxCollider")
        .Base<PhysicsCollider>()
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    r.Register<SphereCollider>("SphereCollider")
        .Base<PhysicsCollider>()
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // The setter clamps direction to 0..2, so a written 5 reads back as 2. The height includes
    // both caps.
    r.Register<CapsuleCollider>("CapsuleCollider")
        .Base<PhysicsCollider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    r.Register<MeshCollider>("MeshCollider")
        .Base<PhysicsCollider>()
        .Property("sharedMesh", &MeshCollider::sharedMesh, &MeshCollider::SetSharedMesh)
        .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex);
    r.Register<TerrainCollider>("TerrainCollider")
        .Base<PhysicsCollider>()
        .Property("terrainData", &TerrainCollider::terrainData, &TerrainCollider::SetTerrainData);
}

void RegisterBodies(TypeRegistry& r) {
    // Setters such as SetDrag store the value and also apply it when a Bullet body exists. SetMass
    // refuses zero or less, and negative drag becomes 0. Writing centerOfMass turns off the
    // automatic centre, so putting back a value that was only read would pin it.
    r.Register<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic)
        .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
        .Property("interpolate", &Rigidbody::interpolate, &Rigidbody::SetInterpolate)
        // Run-time state: set by hand or by the console, never carried into clones.
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass, false)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity, false)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity,
                  false)
        .Operation("WakeUp", &Rigidbody::WakeUp)
        .Operation("Sleep", &Rigidbody::Sleep);
    // settings and center are plain members, so writing them calls nothing on the wheel; the
    // torques and the steering angle go through setters.
    r.Register<WheelCollider>("WheelCollider")
        .Field("settings", &WheelCollider::settings)
        .Field("center", &WheelCollider::center)
        .Property("motorTorque", &WheelCollider::motorTorque, &WheelCollider::SetMotorTorque)
        .Property("brakeTorque", &WheelCollider::brakeTorque, &WheelCollider::SetBrakeTorque)
        .Property("steerAngle", &WheelCollider::steerAngle, &WheelCollider::SetSteerAngle);
}

void RegisterVehicles(TypeRegistry& r) {
    // The inputs and the two switches are written straight into members, while settings goes
    // through ApplySettings.
    r.Register<VehicleController>("VehicleController")
        .Field("steerInput", &VehicleController::steerInput)
        .Field("throttleInput", &VehicleController::throttleInput)
        .Field("brakeInput", &VehicleController::brakeInput)
        .Field("handbrakeInput", &VehicleController::handbrakeInput)
        .Field("processContacts", &VehicleController::processContacts)
        .Field("computeExtendedTireData", &VehicleController::computeExtendedTireData)
        .Property("settings", &VehicleController::settings, &VehicleController::ApplySettings);
    // Every entry is a plain field, so a new value takes effect only when the controller next
    // reads it.
    r.Register<CarController>("CarController")
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("fullTorqueOverAllWheels", &CarController::fullTorqueOverAllWheels)
        .Field("reverseTorque", &CarController::reverseTorque)
        .Field("brakeTorque", &CarController::brakeTorque)
        .Field("maxHandbrakeTorque", &CarController::maxHandbrakeTorque)
        .Field("downforce", &CarController::downforce)
        .Field("topSpeed", &CarController::topSpeed)
        .Field("centerOfMassHeight", &CarController::centerOfMassHeight);
}

}  // namespace

void RegisterPhysicsTypes(TypeRegistry& registry) {
    RegisterColliders(registry);
    RegisterBodies(registry);
    RegisterVehicles(registry);
}

}  // namespace lintas
