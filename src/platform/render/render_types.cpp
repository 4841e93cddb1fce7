// Field and operation declarations of the render components.
#include "platform/render/render_types.h"

#include "platform/core/registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_render_settings.h"
#include "platform/render/skybox.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/asset_field.h"

namespace lintas {

// Declares the render components to the registry under the names by which they are reached, one
// chained statement per component. A Property goes through a getter and a setter, a Field points
// straight at a public data member, and an Operation names a method to call. The difference
// matters to whoever writes a value: a setter can react to it, a field just changes. The strings
// are separate from the C++ names, so renaming a method leaves them as they were, while editing a
// string breaks whoever uses the old one.
void RegisterRenderTypes(TypeRegistry& registry) {
    // All camera values go through setters. The view and projection matrices are not offered as
    // values, only the two operations that reset them.
    registry.Register<Camera>("Camera")
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::SetFieldOfView)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::SetNearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::SetFarClipPlane)
        .Property("orthographic", &Camera::orthographic, &Camera::SetOrthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::SetOrthographicSize)
        .Property("rect", &Camera::rect, &Camera::SetRect)
        .Property("clearFlags", &Camera::clearFlags, &Camera::SetClearFlags)
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::SetBackgroundColor)
        .Property("cullingMask", &Camera::cullingMask, &Camera::SetCullingMask)
        .Property("depth", &Camera::depth, &Camera::SetDepth)
        .Property("targetTexture", &Camera::targetTexture, &Camera::SetTargetTexture)
        .Property("renderInterval", &Camera::renderInterval, &Camera::SetRenderInterval)
        .Property("renderPhase", &Camera::renderPhase, &Camera::SetRenderPhase)
        .Operation("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix)
        .Operation("ResetProjectionMatrix", &Camera::ResetProjectionMatrix);
    // farMesh and farDistance are separate properties, so they are written one at a time, each
    // through its own setter.
    registry.Register<MeshFilter>("MeshFilter")
        .Property("sharedMesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh)
        .Property("farMesh", &MeshFilter::farMesh, &MeshFilter::SetFarMesh)
        .Property("farDistance", &MeshFilter::farDistance, &MeshFilter::SetFarDistance);
    // The list and the single material are both reachable by name. Only sharedMaterial passes the
    // extra false, so keep it when reordering or copying these entries.
    registry.Register<MeshRenderer>("MeshRenderer")
        .Property("sharedMaterials", &MeshRenderer::sharedMaterials,
                  &MeshRenderer::SetSharedMaterials)
        .Property("sharedMaterial", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial,
                  false)
        .Property("castShadows", &MeshRenderer::castShadows, &MeshRenderer::SetCastShadows);
    using P = ParticleSystem;
    // The settings are plain members, so a value written by name arrives without a setter to check
    // or adjust it. Playback is driven by the three operations instead.
    registry.Register<P>("ParticleSystem")
        .Field("mesh", &P::mesh)
        .Field("material", &P::material)
        .Field("maxParticles", &P::maxParticles)
        .Field("burst", &P::burst)
        .Field("emissionRate", &P::emissionRate)
        .Field("duration", &P::duration)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("lifetime", &P::lifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("spread", &P::spread)
        .Field("rise", &P::rise)
        .Field("drag", &P::drag)
        .Field("startSize", &P::startSize)
        .Field("endSize", &P::endSize)
        .Operation("Play", &P::Play)
        .Operation("Stop", &P::Stop)
        .Operation("Clear", &P::Clear);
    // The name "type" is bound to lightType and SetLightType, the one entry here whose string
    // differs from its getter.
    registry.Register<Light>("Light")
        .Property("type", &Light::lightType, &Light::SetLightType)
        .Property("color", &Light::color, &Light::SetColor)
        .Property("intensity", &Light::intensity, &Light::SetIntensity)
        .Property("range", &Light::range, &Light::SetRange)
        .Property("spotAngle", &Light::spotAngle, &Light::SetSpotAngle)
        .Property("shadows", &Light::shadows, &Light::SetShadows);
    // Writing these fields changes the component alone. The new look reaches RenderSettings when
    // Apply runs, which is why it is registered as an operation: set fog to true by name, then
    // call Apply.
    registry.Register<SceneRenderSettings>("SceneRenderSettings")
        .Field("ambientLight", &SceneRenderSettings::ambientLight)
        .Field("fog", &SceneRenderSettings::fog)
        .Field("fogColor", &SceneRenderSettings::fogColor)
        .Field("fogMode", &SceneRenderSettings::fogMode)
        .Field("fogDensity", &SceneRenderSettings::fogDensity)
        .Field("fogStartDistance", &SceneRenderSettings::fogStartDistance)
        .Field("fogEndDistance", &SceneRenderSettings::fogEndDistance)
        .Field("sun", &SceneRenderSettings::sun)
        .Operation("Apply", &SceneRenderSettings::Apply);
    // The material is a plain member, so writing it by name runs no method of Skybox.
    registry.Register<Skybox>("Skybox").Field("material", &Skybox::material);
    // Unlike the Skybox material, these four go through setters, so TextMesh code runs on each
    // write.
    registry.Register<TextMesh>("TextMesh")
        .Property("text", &TextMesh::text, &TextMesh::SetText)
        .Property("size", &TextMesh::size, &TextMesh::SetSize)
        .Property("billboard", &TextMesh::billboard, &TextMesh::SetBillboard)
        .Property("material", &TextMesh::material, &TextMesh::SetMaterial);
}

}  // namespace lintas
