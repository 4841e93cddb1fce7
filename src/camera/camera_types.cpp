// The camera module's classes, fields in declaration order.
#include "camera/camera_types.h"

#include "camera/cam_360.h"
#include "camera/cam_invert.h"
#include "camera/cam_map_manager.h"
#include "camera/cam_rotate.h"
#include "camera/camera_controller.h"
#include "camera/live_screen.h"
#include "camera/look_hold.h"
#include "camera/map_zoom.h"
#include "camera/mirror_clip.h"
#include "camera/mini_map.h"
#include "camera/route_guide.h"
#include "camera/route_plan.h"
#include "platform/core/registry.h"
#include "platform/render/material.h"
#include "platform/scene/asset_field.h"
#include "platform/ui/text.h"

namespace lintas {

namespace {

// Describes the camera classes to the type registry: each gets a registered name, and its listed
// fields and methods are tied to names of their own. RegisterCameraTypes is the way in and hands
// one registry to three helpers, for the driving rig, the smaller components, and the map and
// route types. The strings are separate from the C++ names, so renaming a member leaves its
// registered name as it was.
void RegisterController(TypeRegistry& r) {
    using C = CameraController;
    // The four mode objects are left out here, being plain members rather than components; their
    // view distances come from their defaults and SetViewConfig. cameraCollisions and
    // collisionMask belong to the controller, but the orbit mode reads them through its pointer
    // back to it. A mode set before OnEnable becomes the starting view without a handover.
    r.Register<C>("CameraController")
        .Field("mode", &C::mode)
        .Field("target", &C::target)
        .Field("followCenterOfMass", &C::followCenterOfMass)
        .Field("Spion", &C::Spion)
        .Field("CameraLooks", &C::CameraLooks)
        .Field("HudGauge", &C::HudGauge)
        .Field("cameraCollisions", &C::cameraCollisions)
        .Field("collisionMask", &C::collisionMask)
        .Operation("NextCameraMode", &C::NextCameraMode)
        .Operation("CameraSopir", &C::CameraSopir)
        .Operation("CameraFollow", &C::CameraFollow)
        .Operation("CameraOrbit", &C::CameraOrbit)
        .Operation("ResetCamera", &C::ResetCamera)
        .Operation("AdquireTarget", &C::AdquireTarget)
        .Operation("ComputeTargetOffset", &C::ComputeTargetOffset);
}

void RegisterHelpers(TypeRegistry& r) {
    // isRotating is live state that the turns set and clear. The step count and angle are class
    // constants and are not exposed, and the turn coroutines are private, so the four operations
    // are the way to start them.
    r.Register<CamRotate>("CamRotate")
        .Field("isRotating", &CamRotate::isRotating)
        .Operation("KeKanan", &CamRotate::KeKanan)
        .Operation("KeKiri", &CamRotate::KeKiri)
        .Operation("NoKanan", &CamRotate::NoKanan)
        .Operation("NoKiri", &CamRotate::NoKiri);
    r.Register<LookHold>("LookHold")
        .Field("pivot", &LookHold::pivot)
        .Field("kanan", &LookHold::kanan);
    r.Register<CamInvert>("CamInvert").Field("cam", &CamInvert::cam);
    r.Register<MirrorClip>("MirrorClip")
        .Field("cam", &MirrorClip::cam)
        .Field("margin", &MirrorClip::margin);
    r.Register<Cam360>("Cam360").Field("target", &Cam360::target);
    r.Register<LiveScreen>("LiveScreen").Field("cameras", &LiveScreen::cameras);
}

void RegisterMap(TypeRegistry& r) {
    using M = CamMapManager;
    // Start overwrites player and the three positions, so values given to them earlier do not
    // last. The city markers are only read by the class and have to be filled from outside; where
    // the chosen one is null, the position falls back to the rig's own.
    r.Register<M>("CamMapManager")
        .Field("MapCam", &M::MapCam)
        .Field("player", &M::player)
        .Field("Jakarta", &M::Jakarta)
        .Field("Bandung", &M::Bandung)
        .Field("Semarang", &M::Semarang)
        .Field("Solo", &M::Solo)
        .Field("Yogyakarta", &M::Yogyakarta)
        .Field("Surabaya", &M::Surabaya)
        .Field("Malang", &M::Malang)
        .Field("Banyuwangi", &M::Banyuwangi)
        .Field("playerPosition", &M::playerPosition)
        .Field("homePosition", &M::homePosition)
        .Field("tujuanPosition", &M::tujuanPosition)
        .Operation("KeTengah", &M::KeTengah)
        .Operation("MovePlayer", &M::MovePlayer)
        .Operation("MoveHome", &M::MoveHome)
        .Operation("MoveTujuan", &M::MoveTujuan);
    r.Register<MapZoom>("MapZoom")
        .Field("mapCamera", &MapZoom::mapCamera)
        .Field("minSize", &MapZoom::minSize)
        .Field("maxSize", &MapZoom::maxSize);
    r.Register<MiniMap>("MiniMap").Field("target", &MiniMap::target);
    r.Register<MiniMapCam>("MiniMapCam").Field("target", &MiniMapCam::target);
    r.Register<MapMarker>("MapMarker").Field("target", &MapMarker::target);
    r.Register<RoutePlan>("RoutePlan")
        .Field("asal", &RoutePlan::asal)
        .Field("tujuan", &RoutePlan::tujuan)
        .Field("points", &RoutePlan::points)
        .Field("junctionAt", &RoutePlan::junctionAt)
        .Field("junctionTurn", &RoutePlan::junctionTurn)
        .Field("junctionName", &RoutePlan::junctionName);
    r.Register<RouteGuide>("RouteGuide")
        .Field("plans", &RouteGuide::plans)
        .Field("material", &RouteGuide::material)
        .Field("Jarak", &RouteGuide::Jarak)
        .Field("Arah", &RouteGuide::Arah);
}

}  // namespace

// The helpers are local to this file, so callers use this function alone. A new camera class needs
// an entry in one of them to be registered by this call.
void RegisterCameraTypes(TypeRegistry& r) {
    RegisterController(r);
    RegisterHelpers(r);
    RegisterMap(r);
}

}  // namespace lintas
