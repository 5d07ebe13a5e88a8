/*
 * Local position, rotation and scale are the stored truth, and the world matrices are caches
 * derived from them. Setters change a local value and call MarkDirty, which invalidates the
 * subtree; the next read rebuilds the matrix from the parent chain. World setters first convert
 * into the parent's space and then use the local ones. Reparenting also keeps the parent's child
 * list, or the world's root list, in step with the parent pointer.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace bt {

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent) return true;
    // A cycle would make every walk up the parents endless, so this is refused before anything is
    // changed.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("cannot parent \"" + owner.Name() + "\" under its own descendant \"" +
                   newParent->Owner().Name() + "\"");
        return false;
    }
    // Read while the old parent is still linked, because all three are worked out through the
    // parent chain.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    // Must come before `parent` is overwritten, which tells it which list to leave. The transform
    // then goes to the end of its new parent's children.
    DetachFromParent();
    if (newParent) {
        newParent->children.push_back(this);
    } else {
        owner.GetWorld().AddRoot(owner);
    }
    parent = newParent;

    if (keepWorld) {
        Quaternion parentRotation = parent ? parent->Rotation() : Quaternion::Identity();
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        localPosition = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation = Quaternion::Inverse(parentRotation) * worldRotation;
        // World scale 6 under a parent scale of 2 gives local 3; a parent scale of 0 gives 0
        // instead of an infinity or NaN.
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                      divide(worldScale.z, parentScale.z)};
    }
    MarkDirty();
    // Needs the new parent pointer, since the active state is worked out from the parent's.
    owner.RefreshActiveInHierarchy();
    return true;
}

void Transform::DetachFromParent() {
    if (parent) {
        auto& siblings = parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        owner.GetWorld().RemoveRoot(owner);
    }
}

int Transform::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : owner.GetWorld().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // A transform missing from the list reports 0, the same as the first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : owner.GetWorld().RootTransforms();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    // The range is taken after the removal: with three siblings two remain, so index 9 becomes 2,
    // the last place, and -1 becomes 0.
    size_t clamped = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

// Consumes the path one part at a time. Empty parts and "." are skipped, so "a//b" equals "a/b"
// and an empty path returns this transform; ".." above a root ends in nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            current = current->parent;
            continue;
        }
        const Transform* next = nullptr;
        for (const Transform* child : current->children)
            if (child->owner.Name() == name) {
                // The first child of that name wins, with no going back: if two are called "a",
                // "a/b" looks only inside the first.
                next = child;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return *t;
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion value) {
    // Normalized here because Rotation() multiplies these up the chain, where a length other than
    // 1 would build up.
    localRotation = value.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkDirty();
}

Quaternion Transform::Rotation() const {
    Quaternion rotation = localRotation;
    // Ancestors multiply from the left, so the transform's own rotation applies first and the
    // root's last.
    for (const Transform* t = parent; t; t = t->parent) rotation = t->localRotation * rotation;
    return rotation;
}

// A plain product per axis that ignores rotations between the levels, so it is only approximate
// when a rotated child sits under an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
    Vector3 scale = localScale;
    for (const Transform* t = parent; t; t = t->parent) scale = Vector3::Scale(t->localScale, scale);
    return scale;
}

void Transform::SetPosition(Vector3 value) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value);
}

void Transform::SetRotation(Quaternion value) {
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * value : value);
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 forward = target - Position();
    // A target at the transform's own position gives no direction, so the rotation stays as it is.
    if (forward.SqrMagnitude() > 0.0f) SetRotation(Quaternion::LookRotation(forward, up));
}

const Matrix4x4& Transform::LocalToWorld() const {
    if (worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        // Reading the parent's matrix cleans the whole chain above first, which upholds the rule
        // MarkDirty relies on: a clean node has clean ancestors.
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        worldDirty = false;
    }
    return localToWorld;
}

const Matrix4x4& Transform::WorldToLocal() const {
    if (inverseDirty || worldDirty) {
        worldToLocal = LocalToWorld().Inverse();
        inverseDirty = false;
    }
    return worldToLocal;
}

void Transform::MarkDirty() {
    // Counted before the early return, so a move of an already dirty transform still shows. Two
    // moves of a childless transform after a read add 2 here but 1 to `version`.
    ++moveCount;
    // A clean node has clean ancestors, so a dirty one can stop the walk: its subtree is dirty too.
    if (worldDirty && inverseDirty) return;
    ++version;
    worldDirty = true;
    inverseDirty = true;
    for (Transform* child : children) child->MarkDirty();
}

}  // namespace bt
