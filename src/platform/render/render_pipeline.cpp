// The per-frame render order, culling, sorting and submission.
#include "platform/render/render_pipeline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/frame_profile.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_lists.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_capture.h"
#include "platform/render/shadow_map.h"
#include "platform/render/screen_cover.h"

namespace lintas {
namespace {

// Props smaller than this on screen (their bounding sphere's diameter) are not drawn.
constexpr float kSmallestPropPixels = 4.f;
// Far copies (MeshFilter.farMesh) stray about a pixel from their mesh at their distance on a
// view of 720 lines and 60 degrees: its pixels per unit of tan(angle). A camera with coarser
// pixels (the mirror, the in-cab screens) takes them as much sooner.
const float kFarCopyPixelsPerTan = 720.f / std::tan(30.f * Mathf::Deg2Rad);

uint64_t OpaqueKey(int queue, const Shader& shader, const Material& material, const Mesh& mesh) {
    return (uint64_t(std::clamp(queue, 0, 4095)) << 52) | (uint64_t(shader.index() & 0xFFF) << 40) |
           ((material.id() & 0xFFFFF) << 20) | (mesh.id() & 0xFFFFF);
}

std::vector<CameraListener*> ListenersOf(const Camera& camera) {
    std::vector<CameraListener*> out;
    for (const auto& component : camera.gameObject().components())
        if (auto* listener = dynamic_cast<CameraListener*>(component.get()))
            if (component->enabled()) out.push_back(listener);
    return out;
}

}  // namespace

RenderPipeline::RenderPipeline(RenderDevice& device) : device_(device) {}

RenderPipeline::~RenderPipeline() = default;

uint64_t RenderPipeline::frameNumber() const {
    return RenderLists::renderedFrame;
}

std::vector<Camera*> RenderPipeline::OrderedCameras(const World* world) const {
    std::vector<Camera*> cameras;
    for (Camera* camera : Camera::allCameras())
        if (!world || &camera->world() == world) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->targetTexture() != nullptr, bTarget = b->targetTexture() != nullptr;
        if (aTarget != bTarget) return aTarget;
        return a->depth() < b->depth();
    });
    return cameras;
}

// A camera drawing at a reduced rate still fills its target the first time this pipeline
// draws (a new GPU context starts with blank targets).
bool RenderPipeline::ShouldDraw(const Camera& camera) {
    const auto& target = camera.targetTexture();
    if (!target) return true;
    const bool first = filledTargets_.insert(target->id()).second;
    return first || camera.DrawsInFrame(RenderLists::renderedFrame);
}

RenderTexture* RenderPipeline::SizedTarget(std::shared_ptr<RenderTexture>& slot, int width,
                                           int height, const char* name) {
    if (!slot) slot = std::make_shared<RenderTexture>(width, height, name);
    if (slot->width() != width || slot->height() != height) slot->SetSize(width, height);
    return slot.get();
}

void RenderPipeline::Render(const World* world, int frameWidth, int frameHeight) {
    ++RenderLists::renderedFrame;
    device_.ResetStats();
    device_.SetUploadBudget(ScreenCapture::pending() ? 0 : kUploadBudgetBytes);
    stats_ = {};
    if (RenderLists::renderedFrame % 60 == 0) baking_.Trim(RenderLists::renderedFrame);
    // Null is the window's own frame: drawn straight into, with no copy. A frame with a
    // screenshot due is composed off the window, so the shot holds every pixel whatever
    // the window system does to a covered window.
    RenderTexture* frame = nullptr;
    sceneTarget_ = nullptr;
    if (device_.hasGpu()) {
        if (ScreenCapture::pending()) frame = SizedTarget(frame_, frameWidth, frameHeight, "Frame");
        const float scale = QualitySettings::current().resolutionScale;
        const int w = std::max(1, int(std::lround(float(frameWidth) * scale)));
        const int h = std::max(1, int(std::lround(float(frameHeight) * scale)));
        sceneTarget_ = scale < 1.f ? SizedTarget(scaledScene_, w, h, "ScaledScene") : frame;
    }
    // A frame with no screen camera shows black rather than last frame's leftovers.
    device_.BindTarget(sceneTarget_, frameWidth, frameHeight);
    device_.SetViewport(0, 0, sceneTarget_ ? sceneTarget_->width() : frameWidth,
                        sceneTarget_ ? sceneTarget_->height() : frameHeight);
    device_.Clear(true, true, Color::black());
    for (Camera* camera : OrderedCameras(world)) {
        if (!camera->isActiveAndEnabled()) continue;  // a listener may have switched it off
        if (!ShouldDraw(*camera)) continue;
        RenderCamera(*camera, world, frameWidth, frameHeight);
        ++stats_.cameras;
    }
    if (sceneTarget_ != frame) device_.Blit(*sceneTarget_, frame, frameWidth, frameHeight);
    device_.BindTarget(frame, frameWidth, frameHeight);
    device_.SetViewport(0, 0, frameWidth, frameHeight);
    if (overlay_)
        if (const ImDrawData* data = overlay_()) device_.DrawOverlay(*data);
    if (ScreenCapture::pending())
        ScreenCapture::Deliver(device_.ReadPixels(0, 0, frameWidth, frameHeight));
    if (frame) device_.Blit(*frame, nullptr, frameWidth, frameHeight);
    stats_.device = device_.stats();
}

void RenderPipeline::SkipFrame() {
    ++RenderLists::renderedFrame;
    stats_ = {};
}

void RenderPipeline::RenderCamera(Camera& camera, const World* world, int frameWidth,
                                  int frameHeight) {
    const std::vector<CameraListener*> listeners = ListenersOf(camera);
    for (CameraListener* listener : listeners) listener->OnPreCull(camera);
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 projection = camera.projectionMatrix();
    RenderTexture* target = camera.targetTexture() ? camera.targetTexture().get() : sceneTarget_;
    const float tw = target ? float(target->width()) : float(frameWidth);
    const float th = target ? float(target->height()) : float(frameHeight);
    const Rect r = camera.rect();
    smallPropReach_ = 0.f;
    farCopyScale_ = 1.f;
    if (!camera.orthographic()) {
        const float pixelsPerTan = r.height * th / std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
        smallPropReach_ = pixelsPerTan / kSmallestPropPixels;
        farCopyScale_ = std::max(1.f, kFarCopyPixelsPerTan / pixelsPerTan);
    }
    Cull(camera, projection * view, world);
    // Covered, the camera has sent what it sees to the GPU and draws none of it.
    if (ScreenCover::covered()) return;
    {
        ProfileScope profile(FramePart::kCulling);
        SortItems();
    }
    for (CameraListener* listener : listeners) listener->OnPreRender(camera);

    device_.BindTarget(target, frameWidth, frameHeight);
    device_.SetViewport(int(std::lround(r.x * tw)), int(std::lround(r.y * th)),
                        std::max(1, int(std::lround(r.width * tw))),
                        std::max(1, int(std::lround(r.height * th))));
    CameraUniforms uniforms = MakeUniforms(camera, view, projection);
    if (!camera.targetTexture() && !camera.orthographic()) DrawSunShadows(camera, world, uniforms);
    device_.BeginCamera(uniforms);
    Clear(camera);
    device_.SetInvertCulling(RenderState::invertCulling());
    Submit(camera);
    for (CameraListener* listener : listeners) listener->OnPostRender(camera);
    device_.SetInvertCulling(false);
}

void RenderPipeline::Cull(const Camera& camera, const Matrix4x4& viewProjection,
                          const World* world) {
    ProfileScope profile(FramePart::kCulling);
    items_.clear();
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const Vector3 eye = camera.transform().position();
    const float drawDistance = QualitySettings::current().drawDistance;
    const int mask = camera.cullingMask();
    const uint64_t frame = RenderLists::renderedFrame;
    for (MeshRenderer* renderer : RenderLists::renderers()) {
        if (world && &renderer->world() != world) continue;
        ++stats_.renderersConsidered;
        if (!(mask & (1 << (renderer->gameObject().layer() & 31)))) continue;
        const Mesh* nearest = renderer->mesh();
        const auto& materials = renderer->sharedMaterials();
        if (!nearest || nearest->subMeshCount() == 0 || materials.empty()) continue;
        const Bounds box = renderer->bounds();
        const float reach = DistanceToBox(eye, box);
        if (!frustum.Intersects(box) || !WithinReach(reach, box, drawDistance)) continue;
        const Mesh* mesh = renderer->MeshAt(reach * farCopyScale_);
        std::optional<ColourBaking::Baked> baked = baking_.For(*mesh, materials, frame);
        if (!(baked ? device_.MakeResident(*baked->mesh, materials) : device_.MakeResident(*mesh, materials))) {
            // The other copy while this one waits for its upload, rather than a hole.
            baked = baking_.For(*nearest, materials, frame);
            if (mesh == nearest || !(baked ? device_.MakeResident(*baked->mesh, materials)
                                           : device_.MakeResident(*nearest, materials))) {
                ++stats_.renderersWaiting;
                continue;
            }
            mesh = nearest;
        }
        if (!renderer->isVisible()) ++stats_.renderersVisible;  // first camera to see it
        renderer->MarkVisible(frame);
        const Matrix4x4* model = &renderer->transform().localToWorldMatrix();
        const float distance = (box.center - eye).sqrMagnitude();
        const Mesh* drawn = baked ? baked->mesh : mesh;
        const int count = baked ? drawn->subMeshCount() : std::min(mesh->subMeshCount(), int(materials.size()));
        for (int i = 0; i < count; ++i) {
            const Material* material = baked ? baked->materials[size_t(i)] : materials[size_t(i)].get();
            if (!material) continue;
            const int queue = material->renderQueue();
            const uint64_t key = queue < kFirstBlendedQueue
                                     ? OpaqueKey(queue, *material->shader(), *material, *drawn)
                                     : uint64_t(queue);
            items_.push_back({key, distance, drawn, material, model, i});
        }
    }
    CullParticles(frustum, eye, drawDistance, mask, world);
}

// Every puff is its system's mesh drawn at the puff's matrix.
void RenderPipeline::CullParticles(const Frustum& frustum, Vector3 eye, float drawDistance, int mask,
                                   const World* world) {
    for (const ParticleSystem* system : RenderLists::particleSystems()) {
        if (world && &system->world() != world) continue;
        if (system->matrices().empty() || !system->mesh || !system->material) continue;
        if (!(mask & (1 << (system->gameObject().layer() & 31)))) continue;
        const Bounds box = system->bounds();
        if (!frustum.Intersects(box) || DistanceToBox(eye, box) > drawDistance) continue;
        const Material* material = system->material.get();
        const int queue = material->renderQueue();
        const uint64_t key = queue < kFirstBlendedQueue
                                 ? OpaqueKey(queue, *material->shader(), *material, *system->mesh)
                                 : uint64_t(queue);
        const float distance = (box.center - eye).sqrMagnitude();
        for (const Matrix4x4& model : system->matrices())
            items_.push_back({key, distance, system->mesh.get(), material, &model, 0});
    }
}

bool RenderPipeline::WithinReach(float distance, const Bounds& box, float drawDistance) const {
    if (distance > drawDistance) return false;
    return smallPropReach_ <= 0.f || distance <= box.extents.magnitude() * smallPropReach_;
}

void RenderPipeline::SortItems() {
    auto blended = std::partition(items_.begin(), items_.end(), [](const DrawItem& item) {
        return item.material->renderQueue() < kFirstBlendedQueue;
    });
    std::sort(items_.begin(), blended, [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.subMesh < b.subMesh;
    });
    // Blended draws keep their queue order, then go far to near so nearer glass covers.
    std::sort(blended, items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key != b.key) return a.key < b.key;
        return a.distance > b.distance;
    });
}

// Runs of the same submesh with the same material go in one instanced draw; runs of small
// meshes in one material go together in one draw of world-space copies. Blended runs keep
// their far-to-near order: instances and batched copies are drawn in order, and a batch only
// takes runs that follow one another. The sky goes between the opaque draws and the blended
// ones, at the far plane: it only shades what nothing covers, and glass still shows it through.
void RenderPipeline::Submit(const Camera& camera) {
    bool skyDrawn = camera.clearFlags() != CameraClearFlags::kSkybox;
    for (size_t i = 0; i < items_.size();) {
        const DrawItem& first = items_[i];
        if (!skyDrawn && first.material->renderQueue() >= kFirstBlendedQueue) {
            FlushBatch();
            DrawSky();
            skyDrawn = true;
        }
        models_.clear();
        for (; i < items_.size() && items_[i].mesh == first.mesh &&
               items_[i].subMesh == first.subMesh && items_[i].material == first.material;
             ++i)
            models_.push_back(*items_[i].model);
        if (smallMeshBatching_ && SmallMeshBatch::Takes(*first.mesh, models_.size())) {
            Batch(first);
            continue;
        }
        // Opaque draws have no order to keep: a big mesh need not end its material's batch.
        if (first.material != batchMaterial_ || first.material->renderQueue() >= kFirstBlendedQueue)
            FlushBatch();
        device_.Draw(*first.mesh, first.subMesh, *first.material, models_);
    }
    FlushBatch();
    if (!skyDrawn) DrawSky();
}

// A batch's first run waits as it is: if no other joins it, it is drawn as an instanced draw
// of its own mesh, with nothing copied.
void RenderPipeline::Batch(const DrawItem& run) {
    if (batchMaterial_ && batchMaterial_ != run.material) FlushBatch();
    if (!batchMaterial_) {
        batchMaterial_ = run.material;
        waiting_ = {run.mesh, run.subMesh, models_};
        return;
    }
    if (waiting_.mesh) {
        batch_.Add(*waiting_.mesh, waiting_.mesh->subMesh(waiting_.subMesh), waiting_.models, false);
        waiting_.mesh = nullptr;
    }
    if (batch_.Add(*run.mesh, run.mesh->subMesh(run.subMesh), models_, false)) return;
    FlushBatch();  // full: this run starts the next batch
    Batch(run);
}

void RenderPipeline::FlushBatch() {
    if (waiting_.mesh)
        device_.Draw(*waiting_.mesh, waiting_.subMesh, *batchMaterial_, waiting_.models);
    else if (!batch_.empty())
        device_.DrawWorldGeometry(batch_.geometry(), *batchMaterial_, batch_.copies());
    waiting_.mesh = nullptr;
    batchMaterial_ = nullptr;
    batch_.Clear();
}

void RenderPipeline::DrawSky() {
    const std::shared_ptr<Material>& sky = RenderSettings::skybox();
    if (sky && sky->shader()->isSky()) device_.DrawSky(*sky);
}

CameraUniforms RenderPipeline::MakeUniforms(const Camera& camera, const Matrix4x4& view,
                                            const Matrix4x4& projection) const {
    CameraUniforms u;
    u.view = view;
    u.projection = projection;
    u.cameraPosition = camera.transform().position();
    if (const Light* sun = Light::sun()) {
        u.sunDirection = sun->transform().forward();
        u.sunColor = sun->color();
        u.sunIntensity = sun->intensity();
    } else {
        u.sunIntensity = 0.f;
    }
    GatherLocalLights(camera, u);
    u.ambient = RenderSettings::ambientLight();
    u.fog = RenderSettings::fog();
    u.fogMode = RenderSettings::fogMode();
    u.fogColor = RenderSettings::fogColor();
    u.fogDensity = RenderSettings::fogDensity();
    u.fogStart = RenderSettings::fogStartDistance();
    u.fogEnd = RenderSettings::fogEndDistance();
    return u;
}

void RenderPipeline::GatherLocalLights(const Camera& camera, CameraUniforms& u) const {
    struct Candidate {
        float score;
        const Light* light;
    };
    const Vector3 eye = camera.transform().position();
    std::vector<Candidate> candidates;
    for (const Light* light : Light::allLights()) {
        if (light->lightType() == LightType::kDirectional) continue;
        if (&light->world() != &camera.world()) continue;
        // Nearest reach first: a lamp whose light touches the camera beats a far bright one.
        const float score = Vector3::Distance(light->transform().position(), eye) - light->range();
        candidates.push_back({score, light});
    }
    const int count =
        std::min({int(candidates.size()), QualitySettings::current().localLights, kMaxLocalLights});
    std::partial_sort(candidates.begin(), candidates.begin() + count, candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    for (int i = 0; i < count; ++i) {
        const Light& light = *candidates[size_t(i)].light;
        LocalLight& out = u.localLights[i];
        out.position = light.transform().position();
        out.direction = light.transform().forward();
        out.color = light.color() * light.intensity();
        out.range = light.range();
        out.spotCosine = light.lightType() == LightType::kSpot
                             ? std::cos(light.spotAngle() * 0.5f * Mathf::Deg2Rad)
                             : -2.f;
    }
    u.localLightCount = count;
}

void RenderPipeline::Clear(const Camera& camera) {
    switch (camera.clearFlags()) {
        case CameraClearFlags::kSkybox:
        case CameraClearFlags::kSolidColor:
            device_.Clear(true, true, camera.backgroundColor());
            break;
        case CameraClearFlags::kDepth:
            device_.Clear(false, true, camera.backgroundColor());
            break;
        case CameraClearFlags::kNothing:
            break;
    }
}

}  // namespace lintas
