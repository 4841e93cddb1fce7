// Transform placement, cached world values, parenting and sibling order.
#include "platform/core/transform.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace lintas {
namespace {
// One counter serves all transforms, so stamps of different transforms can be compared and the
// larger one is the later change.
std::uint64_t gChangeStamp = 0;
}

// Only this transform is stamped. Its descendants get the dirty flag, and their changeCount()
// finds the new stamp by walking up the parents.
void Transform::MarkChanged() {
    stamp_ = ++gChangeStamp;
    MarkWorldDirty();
}

// A dirty transform always has dirty children (a child is cleaned only after its parent),
// so the walk stops at the first one already dirty.
void Transform::MarkWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Transform* child : children_) child->MarkWorldDirty();
}

// A clean transform returns without looking at its parent, so every change must go through
// MarkWorldDirty. Parents are updated first, which keeps a clean child from sitting under a dirty
// parent.
void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldMatrix_ = parent_->worldMatrix_ * local;
    } else {
        worldRotation_ = localRotation_;
        worldMatrix_ = local;
    }
    // The translation column is the world position. Under an unrotated parent at x = 10 with scale
    // 2, a local x of 1 gives 2 * 1 + 10 = 12.
    worldPosition_ = {worldMatrix_(0, 3), worldMatrix_(1, 3), worldMatrix_(2, 3)};
    worldDirty_ = false;
}

// With stamps 5 here and 9 on the parent, the result is 9. Moving to a parent stamped 3 does not
// lower it, because SetParent stamps this transform anew.
std::uint64_t Transform::changeCount() const {
    std::uint64_t stamp = 0;
    for (const Transform* t = this; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
    return stamp;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
}

// Normalizing keeps rounding errors from building up when Rotate multiplies onto the stored
// rotation again and again.
void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
}

void Transform::SetLocalPositionAndRotation(Vector3 p, Quaternion r) {
    localPosition_ = p;
    localRotation_ = r.normalized();
    MarkChanged();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplied up the parent chain on each call, not cached: 3 under a parent of 2 gives 6.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return worldMatrix_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// World rotation is parent * local, so local is inverse(parent) * world; the order of the factors
// matters.
void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    if (parent_) {
        p = parent_->InverseTransformPoint(p);
        r = Quaternion::Inverse(parent_->rotation()) * r;
    }
    SetLocalPositionAndRotation(p, r);
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::TransformDirection(Vector3 d) const {
    return rotation() * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    return localToWorldMatrix().MultiplyVector(v);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return Quaternion::Inverse(rotation()) * d;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    return worldToLocalMatrix().MultiplyVector(v);
}

// Within about 1e-6 of the point there is no usable direction, so the rotation stays as it is.
void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

// A turn multiplied on the right acts about the object's own axes, one on the left about the
// world's.
void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * turn);
    else
        SetRotation(turn * rotation());
}

// Turns the offset from the point, then the object itself by the same amount. At x = 6, half a
// turn about the up axis through x = 5 leads to x = 4.
void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

// Self uses the rotation alone, so a length of 1 moves one world unit whatever the scale.
void Transform::Translate(Vector3 translation, Space relativeTo) {
    Vector3 delta = relativeTo == Space::Self ? TransformDirection(translation) : translation;
    SetPosition(position() + delta);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Leaves the transform in neither a child list nor the roots, and does not mark it changed; the
// caller must finish the move. The erase needs a match, so parent_ and the parent's children_ must
// agree.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        parent_ = nullptr;
    } else {
        gameObject().world().SetRoot(gameObject(), false);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A loop in the tree would keep the walks up the parents, as in root() and changeCount(), from
    // ending.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error(fmt::format("Cannot put '{}' under '{}': that is inside its own tree", name(),
                               parent->name()));
        return;
    }
    // Read before the links change, since these values are worked out through the current parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject& object = gameObject();
    World& world = object.world();

    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        Scene* scene = parent->gameObject().scene();
        if (scene != object.scene()) world.SetSceneOfTree(object, scene);
    } else {
        world.SetRoot(object, true);
    }
    // Under an unrotated parent at x = 10 with scale 2, world x 12 and scale 3 become local x 1
    // and scale 1.5. A parent scale of 0 on an axis gives 0 instead of a division by zero. The
    // fields are set directly, so that one MarkChanged below covers them all.
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->lossyScale();
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent->rotation()) * worldRot).normalized();
            localScale_ = {ps.x != 0.f ? worldScale.x / ps.x : 0.f,
                           ps.y != 0.f ? worldScale.y / ps.y : 0.f,
                           ps.z != 0.f ? worldScale.z / ps.z : 0.f};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkChanged();
    // Comes last, so that whatever it sets off sees the final parent, scene and placement.
    world.RefreshActive(object);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each part is matched against direct children only, and the first match is taken with no going
// back: if two children are called "a" and only the second holds "b", "a/b" gives null. An empty
// path also gives null, and "a/" finds the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->name() == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// True for the transform itself as well, and at any depth.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Without a parent the index is the place among the scene's roots, or 0 when there is no scene.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    Scene* scene = gameObject().scene();
    if (!scene) return 0;
    auto& roots = scene->rootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &gameObject()) - roots.begin());
}

namespace {
// The index counts after the item is taken out: moving A to 1 in [A, B, C] gives [B, A, C]. Larger
// values are clamped to the end, which SetAsLastSibling relies on.
template <class T>
void MoveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

// Order does not affect placement, so nothing is marked changed.
void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        MoveWithin(parent_->children_, this, index);
    } else if (Scene* scene = gameObject().scene()) {
        MoveWithin(scene->roots_, &gameObject(), index);
    }
}

}  // namespace lintas
