// Renderer materials, instances, bounds and the live renderer list.
#include "platform/render/mesh_renderer.h"

#include "platform/core/transform.h"
#include "platform/render/frustum.h"
#include "platform/render/render_lists.h"

namespace lintas {

// Keeps the global list of enabled renderers and, for each one, its materials, mesh lookup and
// cached world box. OnEnable and OnDisable enter and leave the list, and listIndex_ records the
// place so leaving takes no search. materials_ and owned_ run slot for slot and must change
// together. Visibility compares the frame given to MarkVisible with renderedFrame, where 0 means
// not seen.
uint64_t RenderLists::renderedFrame = 0;

std::vector<MeshRenderer*>& RenderLists::renderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}

void RenderLists::Add(MeshRenderer& renderer) {
    if (renderer.listIndex_ >= 0) return;
    auto& list = renderers();
    renderer.listIndex_ = int(list.size());
    list.push_back(&renderer);
}

// Fills the gap with the last entry, so list order changes: removing A from A, B, C leaves C, B
// with C at index 0. The index is reset last because the renderer may itself be the last entry. A
// second call does nothing, which lets the destructor follow OnDisable.
void RenderLists::Remove(MeshRenderer& renderer) {
    if (renderer.listIndex_ < 0) return;
    auto& list = renderers();
    MeshRenderer* last = list.back();
    list[size_t(renderer.listIndex_)] = last;
    last->listIndex_ = renderer.listIndex_;
    list.pop_back();
    renderer.listIndex_ = -1;
}

MeshRenderer::~MeshRenderer() {
    RenderLists::Remove(*this);
}

void MeshRenderer::OnEnable() {
    RenderLists::Add(*this);
}

void MeshRenderer::OnDisable() {
    RenderLists::Remove(*this);
    visibleFrame_ = 0;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

// Copies a shared material once and marks the slot, so later calls return the same copy. An empty
// slot stays null and unowned.
std::shared_ptr<Material> MeshRenderer::MakeOwn(size_t slot) {
    std::shared_ptr<Material>& m = materials_[slot];
    if (m && !owned_[slot]) {
        m = std::make_shared<Material>(*m);
        m->SetName(m->name() + " (Instance)");
        owned_[slot] = true;
    }
    return m;
}

std::shared_ptr<Material> MeshRenderer::material() {
    return materials_.empty() ? nullptr : MakeOwn(0);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

bool MeshRenderer::isVisible() const {
    return visibleFrame_ != 0 && visibleFrame_ == RenderLists::renderedFrame;
}

Mesh* MeshRenderer::mesh() const {
    MeshFilter* filter = filter_.get();
    // The cached filter is looked up again when it is gone or belongs to another object.
    if (!filter || &filter->gameObject() != &gameObject()) {
        filter = GetComponent<MeshFilter>();
        filter_ = filter;
    }
    return filter ? filter->sharedMesh().get() : nullptr;
}

Mesh* MeshRenderer::MeshAt(float distance) const {
    Mesh* near = mesh();
    if (!near) return nullptr;
    const MeshFilter& filter = *filter_.get();  // mesh() found it
    Mesh* far = filter.farMesh().get();
    return far && distance > filter.farDistance() ? far : near;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Transform& t = transform();
    const uint64_t stamp = t.changeCount();
    const uint64_t meshId = m ? m->id() : 0, meshVersion = m ? m->version() : 0;
    // Three things make the box stale: the transform's change count moved, another mesh was set,
    // or the same mesh took new data through SetData.
    if (stamp != boundsStamp_ || meshId != boundsMesh_ || meshVersion != boundsMeshVersion_) {
        bounds_ = m ? TransformBounds(m->bounds(), t.localToWorldMatrix())
                    : Bounds(t.position(), Vector3::zero());
        boundsStamp_ = stamp;
        boundsMesh_ = meshId;
        boundsMeshVersion_ = meshVersion;
    }
    return bounds_;
}

}  // namespace lintas
