// The sun's shadow pass: the opaque casters inside the shadow frustum and big enough to see
// from the camera (a shadow is no bigger than what casts it), grouped so each mesh goes in one
// instanced draw of its opaque triangles, and the small ones all in one batch.
#include <algorithm>

#include "platform/core/frame_profile.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_lists.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_map.h"

namespace lintas {

void RenderPipeline::DrawSunShadows(const Camera& camera, const World* world,
                                    CameraUniforms& uniforms) {
    const QualityLevel& quality = QualitySettings::current();
    const Light* sun = Light::sun();
    if (!quality.shadows || !sun || !sun->shadows() || !device_.hasGpu()) return;
    const ShadowView view{camera.transform().position(), camera.transform().rotation(),
                          camera.fieldOfView(), camera.aspect()};
    const float reach = std::min(quality.shadowDistance, camera.farClipPlane());
    const SunShadow shadow =
        SunShadowMatrix(view, reach, uniforms.sunDirection, quality.shadowMapSize);
    GatherShadowCasters(Frustum::FromMatrix(shadow.matrix), camera.transform().position(), world);
    device_.BeginShadowPass(quality.shadowMapSize, shadow.matrix);
    for (size_t i = 0; i < casters_.size();) {
        const ShadowCaster& first = casters_[i];
        models_.clear();
        for (; i < casters_.size() && casters_[i].mesh == first.mesh &&
               casters_[i].range == first.range;
             ++i)
            models_.push_back(*casters_[i].model);
        // Depth has no order and no material: every small caster goes in one batch.
        if (smallMeshBatching_ && SmallMeshBatch::Takes(*first.mesh, models_.size())) {
            if (shadowBatch_.Add(*first.mesh, first.range, models_, true)) continue;
            device_.DrawShadowGeometry(shadowBatch_.geometry());
            shadowBatch_.Clear();
            shadowBatch_.Add(*first.mesh, first.range, models_, true);
            continue;
        }
        device_.DrawShadowCasters(*first.mesh, first.range, models_);
    }
    device_.DrawShadowGeometry(shadowBatch_.geometry());
    shadowBatch_.Clear();
    device_.EndShadowPass();
    uniforms.shadows = true;
    uniforms.shadowMatrix = shadow.matrix;
    uniforms.shadowDistance = reach;
    // Back faces go into the map, so a few centimetres are enough against acne.
    uniforms.shadowBias = 0.03f * shadow.depthPerMetre;
}

// A renderer's opaque submeshes, merged into one run of indices where they follow each other.
void RenderPipeline::GatherShadowCasters(const Frustum& lightFrustum, Vector3 eye,
                                         const World* world) {
    ProfileScope profile(FramePart::kCulling);
    const float drawDistance = QualitySettings::current().drawDistance;
    casters_.clear();
    for (MeshRenderer* renderer : RenderLists::renderers()) {
        if ((world && &renderer->world() != world) || !renderer->castShadows()) continue;
        const auto& materials = renderer->sharedMaterials();
        if (!renderer->mesh() || materials.empty()) continue;
        const Bounds box = renderer->bounds();
        const float reach = DistanceToBox(eye, box);
        if (!lightFrustum.Intersects(box) || !WithinReach(reach, box, drawDistance)) continue;
        const Mesh* mesh = renderer->MeshAt(reach);
        const Matrix4x4* model = &renderer->transform().localToWorldMatrix();
        // The baked copy, when the cameras draw one, so the original need not be on the GPU.
        const auto baked = baking_.For(*mesh, materials, RenderLists::renderedFrame);
        const Mesh* drawn = baked ? baked->mesh : mesh;
        if (!device_.MakeResident(*drawn, {})) continue;  // its textures do not matter here
        const int count = baked ? drawn->subMeshCount() : std::min(mesh->subMeshCount(), int(materials.size()));
        const size_t firstOfRenderer = casters_.size();
        for (int i = 0; i < count; ++i) {
            const Material* material = baked ? baked->materials[size_t(i)] : materials[size_t(i)].get();
            // Glass and other blended surfaces let the sun through.
            if (!material || material->renderQueue() >= kFirstBlendedQueue) continue;
            const SubMesh sub = drawn->subMesh(i);
            if (casters_.size() > firstOfRenderer) {
                SubMesh& last = casters_.back().range;
                if (last.indexStart + last.indexCount == sub.indexStart) {
                    last.indexCount += sub.indexCount;
                    continue;
                }
            }
            casters_.push_back({drawn, sub, model});
        }
    }
    std::sort(casters_.begin(), casters_.end(), [](const ShadowCaster& a, const ShadowCaster& b) {
        if (a.mesh != b.mesh) return a.mesh->id() < b.mesh->id();
        if (a.range.indexStart != b.range.indexStart) return a.range.indexStart < b.range.indexStart;
        return a.range.indexCount < b.range.indexCount;
    });
}

}  // namespace lintas
